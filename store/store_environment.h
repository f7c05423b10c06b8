#pragma once
// What the store needs from the platform: the data folder, the preference store and the log.
// The engine's services provide the real one; tests provide a small fake.

#include <filesystem>
#include <string>
#include <string_view>

namespace StoreManagement {

/// Platform services used by the store service. Main thread only.
struct StoreEnvironment {
    virtual ~StoreEnvironment();
    /// The app's persistent data directory.
    virtual std::filesystem::path dataDir() const = 0;
    /// Whether the preference store holds `key`.
    virtual bool hasKey(const std::string& key) const = 0;
    /// The string preference `key`; empty when absent.
    virtual std::string getString(const std::string& key) const = 0;
    /// Stores the string preference `key`.
    virtual void setString(const std::string& key, const std::string& value) = 0;
    /// Deletes every preference.
    virtual void deleteAll() = 0;
    /// Writes one engine log line.
    virtual void log(std::string_view line) = 0;
};

}  // namespace StoreManagement

#pragma once
// The key-value preference store: integers, decimals and strings in a small file in the data
// folder. Every change is written at once by the engine's atomic file writer (temporary file,
// sync, rename, folder sync), so a crash never leaves a broken file.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <tl/expected.hpp>

#include "platform/data/bounded_file.h"

namespace engine {

class FileCalls;
class Log;

/// Reads the preference file's bytes; tests put a failing reader here.
using PreferencesReader =
    std::function<tl::expected<std::string, FileReadFailure>(const std::filesystem::path&)>;

class Preferences {
  public:
    /// One stored value.
    using Value = std::variant<int, std::string, double>;

    /// Store in `file`; reads it when present. A file that is no sound preference file (damaged,
    /// a folder, a device, too large) is moved aside as "<name>.bad-<UTC time>" and the store
    /// starts empty; one the system refused to read (permissions, an I/O error) is left as it is
    /// and nothing is written over it this run. Each says so in one log line.
    explicit Preferences(std::filesystem::path file, Log* log = nullptr,
                         const PreferencesReader& reader = {});

    /// A missing key (or one holding a string) reads as `fallback`, 0 by default.
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    /// A missing key (or one holding an int) reads as `fallback`, empty by default.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    /// A stored number (an integer or a decimal), or nothing for a missing key or a string.
    std::optional<double> GetNumber(const std::string& key) const;
    void SetFloat(const std::string& key, double value);
    /// The stored string, or nothing for a missing key or a number (to name a bad value).
    std::optional<std::string> GetText(const std::string& key) const;
    /// Sets every pair, then writes once.
    void SetMany(const std::vector<std::pair<std::string, Value>>& values);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Write now; false (and logged) when the file could not be written, or when writing is off
    /// for this run because the file could not be read.
    bool Save();

    const std::filesystem::path& file() const { return file_; }
    /// Why nothing is written this run; empty while writes go ahead.
    const std::string& savingBlocked() const { return savingBlocked_; }
    /// The file was there but unusable when read, so the store started empty (for telling the
    /// player); keptAsideAs() names where it went, empty when it could not be moved.
    bool damagedAtLoad() const { return damagedAtLoad_; }
    const std::string& keptAsideAs() const { return keptAsideAs_; }
    /// Test seam: the system calls writes make (null: the real ones); must outlive this.
    void setFileCalls(FileCalls* calls) { calls_ = calls; }

  private:
    void load(const PreferencesReader& reader);
    void keepAside(const std::string& reason);

    std::filesystem::path file_;
    Log* log_;
    std::string savingBlocked_;
    bool damagedAtLoad_ = false;
    std::string keptAsideAs_;
    FileCalls* calls_ = nullptr;
    std::map<std::string, Value> values_;
};

}  // namespace engine

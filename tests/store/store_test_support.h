#pragma once
// A throwaway data folder and a preference store and log held in memory.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "store/store_environment.h"
#include "support/temp_folder.h"

namespace StoreTesting {

/// A fresh folder under the system's temporary directory, removed with everything in it.
using TempDir = test_support::TempFolder;

/// A folder in memory (/dev/shm) when the system has one, else the temporary directory: for
/// tests that make many thousands of files, which a journaled disk makes slow.
inline std::filesystem::path inMemoryTempBase() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    if (std::filesystem::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0) return shm;
    return std::filesystem::temp_directory_path();
}

inline std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// Names of the files in `folder`, sorted.
inline std::vector<std::string> fileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Preferences in a map and log lines in a list.
class FakeStoreEnvironment : public StoreManagement::StoreEnvironment {
  public:
    explicit FakeStoreEnvironment(std::filesystem::path dir) : dir_(std::move(dir)) {}

    std::filesystem::path dataDir() const override { return dir_; }
    bool hasKey(const std::string& key) const override { return prefs.count(key) > 0; }
    std::string getString(const std::string& key) const override {
        auto found = prefs.find(key);
        return found == prefs.end() ? std::string() : found->second;
    }
    void setString(const std::string& key, const std::string& value) override {
        prefs[key] = value;
    }
    void deleteAll() override { prefs.clear(); }
    void log(std::string_view line) override { lines.emplace_back(line); }

    /// Whether any log line contains `part`.
    bool logged(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    }
    /// How many log lines equal `line`.
    long countLines(const std::string& line) const {
        return std::count(lines.begin(), lines.end(), line);
    }

    std::map<std::string, std::string> prefs;
    std::vector<std::string> lines;

  private:
    std::filesystem::path dir_;
};

}  // namespace StoreTesting

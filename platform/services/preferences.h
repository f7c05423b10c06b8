#pragma once
// The key-value preference store: integers and strings in a small file in the data folder.
// Every change is written at once by the engine's atomic file writer (temporary file, sync,
// rename, folder sync), so a crash never leaves a broken file.

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class FileCalls;
class Log;

class Preferences {
  public:
    /// Store in `file`; reads it when present (a damaged file is logged and treated as empty).
    explicit Preferences(std::filesystem::path file, Log* log = nullptr);

    /// A missing key (or one holding a string) reads as `fallback`, 0 by default.
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    /// A missing key (or one holding an int) reads as `fallback`, empty by default.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Write now; false (and logged) when the file could not be written.
    bool Save();

    const std::filesystem::path& file() const { return file_; }
    /// Test seam: the system calls writes make (null: the real ones); must outlive this.
    void setFileCalls(FileCalls* calls) { calls_ = calls; }

  private:
    void load();

    std::filesystem::path file_;
    Log* log_;
    FileCalls* calls_ = nullptr;
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace engine

#pragma once
// The key-value preference store: integers, decimals and strings in a small file in the data
// folder. Every change is written at once by the engine's atomic file writer (temporary file,
// sync, rename, folder sync), so a crash never leaves a broken file.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class FileCalls;
class Log;

class Preferences {
  public:
    /// One stored value.
    using Value = std::variant<int, std::string, double>;

    /// Store in `file`; reads it when present (a damaged file is logged and treated as empty).
    explicit Preferences(std::filesystem::path file, Log* log = nullptr);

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
    std::map<std::string, Value> values_;
};

}  // namespace engine

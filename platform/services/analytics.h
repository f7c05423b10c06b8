#pragma once
// Custom analytics events: one JSON line per event in the data folder, and a line in the log.

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Log;
struct Time;

class Analytics {
  public:
    using Value = std::variant<int, float, std::string, bool>;
    using Parameters = std::map<std::string, Value>;

    Analytics(std::filesystem::path file, Log& log, const Time& time);

    /// Record `name` with optional parameters.
    void CustomEvent(const std::string& name, const Parameters& parameters = {});
    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    Log& log_;
    const Time& time_;
    bool writeFailureLogged_ = false;
};

}  // namespace engine

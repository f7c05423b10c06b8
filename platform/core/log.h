#pragma once
// The engine log: plain literal lines to standard error and, optionally, a file.
// Game lines are written exactly as given; no levels, no prefixes.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes whole lines. Main thread only.
class Log {
  public:
    Log();
    ~Log();

    /// Write one line (a line break inside `text` is written as a line break).
    void write(std::string_view text);
    /// Also append every line to `path` (created if missing). False when it cannot be opened.
    bool openFile(const std::filesystem::path& path);
    /// Silence standard error (tests that check the log through a listener).
    void setStderrEnabled(bool enabled) { toStderr_ = enabled; }
    /// Called with every line written; returns an id for removeListener.
    int addListener(std::function<void(std::string_view)> listener);
    void removeListener(int id);

  private:
    bool toStderr_ = true;
    std::FILE* file_ = nullptr;
    int nextListener_ = 1;
    std::vector<std::pair<int, std::function<void(std::string_view)>>> listeners_;
};

/// Shortest text that reads back to the same float, e.g. 60.000004.
std::string floatText(float value);

}  // namespace engine

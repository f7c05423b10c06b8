#pragma once
// Runs an automation script against the real game, one frame at a time, exactly as a person's
// input would arrive.

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/script/script.h"

namespace orbitkick {

class GameApp;

/// Exit statuses of a script run.
inline constexpr int kScriptOk = 0;
inline constexpr int kScriptFailed = 1;
inline constexpr int kScriptMalformed = 2;

class ScriptRunner {
  public:
    /// A command added by a module (e.g. "ads"): returns empty on success, else why it failed.
    using Extension = std::function<std::string(const ScriptCommand&, std::ostream& answers)>;

    ScriptRunner(GameApp& app, std::ostream& answers, std::ostream& errors);

    void addExtension(std::string name, Extension handler) {
        extensions_[std::move(name)] = std::move(handler);
    }
    /// Parse `text` (named `source` in messages) and run it; returns the exit status.
    int run(const std::string& text, const std::string& source);

  private:
    std::string execute(const ScriptCommand& command, bool& quit);
    std::string pointer(const ScriptCommand& command);
    std::string tap(const ScriptCommand& command);
    std::string call(const ScriptCommand& command);
    std::string expect(const ScriptCommand& command);

    GameApp& app_;
    std::ostream& answers_;
    std::ostream& errors_;
    std::map<std::string, Extension> extensions_;
};

}  // namespace orbitkick

#pragma once
// Automation scripts: one command per line, parsed in full before anything runs, so a malformed
// script changes nothing.

#include <cstddef>
#include <string>
#include <vector>

#include <tl/expected.hpp>

namespace orbitkick {

/// One command of a script, split into words (double quotes keep spaces).
struct ScriptCommand {
    std::size_t line = 0;
    std::string name;
    std::vector<std::string> args;
};

/// A malformed script: the line and what is wrong with it.
struct ScriptError {
    std::size_t line = 0;
    std::string message;
};

/// Split one line into words; '#' outside quotes starts a comment. An unclosed quote fails.
tl::expected<std::vector<std::string>, std::string> splitScriptLine(const std::string& text);

/// Parse and check a whole script (command names, argument counts and number formats).
tl::expected<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text);

}  // namespace orbitkick

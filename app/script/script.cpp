/*
 * Turns script text into a list of checked commands, or into the first error with its line number.
 * Each line is split into words, then its name is looked up in a table that gives the argument
 * count and the numeric positions, and last come the rules particular to single commands. The
 * runner relies on these checks: it indexes arguments and converts numbers without testing them
 * again.
 */
#include "app/script/script.h"

#include "app/whole_number.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace orbitkick {

namespace {

// Both bounds are inclusive. The positions in numbers must lie below minArgs, because parseScript
// indexes them after checking nothing but the count.
struct Shape {
    std::size_t minArgs;
    std::size_t maxArgs;  // SIZE_MAX: any number
    /// Which arguments must be numbers.
    std::vector<std::size_t> numbers;
};

// A command absent from this table is refused at parsing, so a new one needs an entry here as well
// as its handling in the runner, even when an extension supplies it. The table is built on the
// first call and shared afterwards.
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"frames", {1, 1, {0}}},
        {"wait", {1, 1, {0}}},
        {"press", {2, 2, {0, 1}}},
        {"move", {2, 2, {0, 1}}},
        {"release", {2, 2, {0, 1}}},
        {"press-world", {2, 2, {0, 1}}},
        {"move-world", {2, 2, {0, 1}}},
        {"release-world", {2, 2, {0, 1}}},
        {"tap", {1, 1, {}}},
        {"key", {2, 2, {}}},
        {"pad", {2, 2, {}}},
        {"pad-axis", {2, 2, {1}}},
        {"focus", {1, 1, {}}},
        {"call", {2, SIZE_MAX, {}}},
        {"inspect", {1, 1, {}}},
        {"find", {1, 1, {}}},
        {"expect", {4, 4, {}}},
        {"screenshot", {1, 1, {}}},
        {"ads", {1, 2, {}}},
        {"quit", {0, 0, {}}},
    };
    return table;
}

// from_chars also accepts "inf" and "nan", which is why wait and pad-axis test for finite values
// later. It refuses a leading '+' and surrounding spaces.
bool isNumber(const std::string& text) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

}  // namespace

// Walks the line once with two flags. inWord is kept apart from current so that "" still yields an
// empty word. Quotes may open in the middle of a word: Menu/"New Game" becomes the single word
// Menu/New Game.
tl::expected<std::vector<std::string>, std::string> splitScriptLine(const std::string& text) {
    std::vector<std::string> words;
    std::string current;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (quoted) {
            if (ch == '"') {
                // A backslash escapes just a quote or another backslash, and only inside quotes.
                // Before other characters it stays as written, so "a\b" keeps its backslash while
                // "a\"b" becomes a"b.
                quoted = false;
            } else if (ch == '\\' && i + 1 < text.size() &&
                       (text[i + 1] == '"' || text[i + 1] == '\\')) {
                current += text[++i];
            } else {
                current += ch;
            }
            continue;
        }
        // This also cuts a word short: a#b gives a. Text that needs a '#' has to be quoted.
        if (ch == '#') break;
        if (ch == '"') {
            quoted = true;
            inWord = true;
            continue;
        }
        // Treating '\r' as a space lets scripts with Windows line ends work, since getline leaves
        // it at the end of the line.
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (inWord) words.push_back(std::exchange(current, {}));
            inWord = false;
            continue;
        }
        current += ch;
        inWord = true;
    }
    if (quoted) return tl::unexpected(std::string("unclosed double quote"));
    // The last word has no separator after it to push it.
    if (inWord) words.push_back(current);
    return words;
}

// Stops at the first error and returns no commands then, so a caller never gets part of a script.
tl::expected<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string lineText;
    std::size_t line = 0;
    while (std::getline(in, lineText)) {
        // Counted before blank and comment lines are skipped, so reported numbers match the source
        // text.
        ++line;
        auto words = splitScriptLine(lineText);
        if (!words) return tl::unexpected(ScriptError{line, words.error()});
        if (words->empty()) continue;
        // Relies on the empty check above, as front and begin() + 1 need at least one word.
        ScriptCommand command{line, words->front(), {words->begin() + 1, words->end()}};
        auto shape = shapes().find(command.name);
        if (shape == shapes().end())
            return tl::unexpected(ScriptError{line, "unknown command '" + command.name + "'"});
        const Shape& s = shape->second;
        if (command.args.size() < s.minArgs || command.args.size() > s.maxArgs) {
            // The wording follows the bounds: "2" for press, "at least 2" for call, "1 to 2" for
            // ads.
            std::string expected = s.minArgs == s.maxArgs  ? std::to_string(s.minArgs)
                                   : s.maxArgs == SIZE_MAX ? "at least " + std::to_string(s.minArgs)
                                                           : std::to_string(s.minArgs) + " to " +
                                                                 std::to_string(s.maxArgs);
            return tl::unexpected(ScriptError{line, "'" + command.name + "' takes " + expected +
                                                        " argument(s), got " +
                                                        std::to_string(command.args.size())});
        }
        for (std::size_t index : s.numbers)
            if (!isNumber(command.args[index]))
                return tl::unexpected(ScriptError{
                    line,
                    "'" + command.name + "' expects a number, got '" + command.args[index] + "'"});
        // The number check has let 1.5 and -1 through by now; this one narrows the count to whole
        // numbers.
        if (command.name == "frames" && !parseWholeNumber(command.args[0]))
            return tl::unexpected(ScriptError{
                line,
                "'frames' expects a whole count of zero or more, got '" + command.args[0] + "'"});
        // A wait of nan, inf or below zero would silently run nothing, or never end.
        if (command.name == "wait" &&
            !(std::isfinite(std::stod(command.args[0])) && std::stod(command.args[0]) >= 0))
            return tl::unexpected(ScriptError{
                line, "'wait' expects seconds of zero or more, got '" + command.args[0] + "'"});
        if (command.name == "key" && command.args[1] != "down" && command.args[1] != "up")
            return tl::unexpected(
                ScriptError{line, "'key' expects down or up, got '" + command.args[1] + "'"});
        if (command.name == "pad" && command.args[1] != "down" && command.args[1] != "up")
            return tl::unexpected(
                ScriptError{line, "'pad' expects down or up, got '" + command.args[1] + "'"});
        // stod throws on text that is no number, so this test has to stay behind the loop over
        // s.numbers.
        if (command.name == "pad-axis" && !(std::isfinite(std::stod(command.args[1])) &&
                                            std::abs(std::stod(command.args[1])) <= 1.0))
            return tl::unexpected(ScriptError{
                line, "'pad-axis' expects a value from -1 to 1, got '" + command.args[1] + "'"});
        if (command.name == "focus" && command.args[0] != "lost" && command.args[0] != "gained")
            return tl::unexpected(
                ScriptError{line, "'focus' expects lost or gained, got '" + command.args[0] + "'"});
        if (command.name == "expect") {
            static const char* kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};
            bool known = false;
            for (const char* op : kOps) known = known || command.args[2] == op;
            if (!known)
                return tl::unexpected(
                    ScriptError{line, "unknown comparison '" + command.args[2] + "'"});
            // The runner splits this word at its last dot into type and field, so a dot must be
            // present. The same holds for call below.
            if (command.args[1].find('.') == std::string::npos)
                return tl::unexpected(
                    ScriptError{line, "'expect' names a field as Component.field"});
        }
        if (command.name == "call" && command.args[1].find('.') == std::string::npos)
            return tl::unexpected(
                ScriptError{line, "'call' names an operation as Component.Operation"});
        // The command is moved from here, so checks that read it belong above.
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace orbitkick

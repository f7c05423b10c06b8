/*
 * Turns argv into Options, or into an exit code once the help, version or usage text has been
 * printed. CLI11 splits the words and writes the plain options straight into the result, while
 * numbers, size and data folder go through helpers that throw CLI11's own ValidationError, so
 * their failures end in the same branch as a parse error. Callers must look at exitCode first,
 * because the options may be half filled when it is set.
 */
#include "app/options.h"

#include "app/whole_number.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace orbitkick {

namespace {
constexpr const char* kVersion = "0.1.0";

const char* kScriptHelp = R"(
How to play: hold the mouse button (or a finger) to aim, let go to kick.
Keys in a level: Space or Enter starts aiming; Left/Right (A/D) turn the aim around the foot, with
Shift for fine steps; Space or Enter again kicks; R retries; Esc goes back.
Gamepad: the left stick aims, A kicks, B goes back, Start pauses, the D-pad turns the aim.
Menus and result screens: arrows or Tab (Shift+Tab back) move the focus ring, Enter or the pad's A
activates, Left/Right move a focused slider. F11 toggles fullscreen, F3 shows the physics overlay.

Automation scripts (--script FILE, '-' for standard input) hold one command per line; '#' starts
a comment. Commands: frames N, wait S, press X Y, move X Y, release X Y (screen pixels, origin top
left), press-world X Y, move-world X Y, release-world X Y, tap PATH, key NAME down|up,
pad BUTTON down|up, pad-axis AXIS VALUE, focus lost|gained, call PATH Type.Operation [ARGS...], inspect PATH, find TYPE,
expect PATH Type.field OP VALUE (OP: == != < <= > >= contains), screenshot FILE, ads ..., quit.
Exit status: 0 all commands succeeded, 1 an expect failed or a command could not run, 2 the script
is malformed. See the README for an example.)";
/// "1280x720" into its two numbers; false for anything else.
bool parseSize(std::string_view text, int& width, int& height) {
    // Splits at the first 'x', so "1x2x3" leaves "2x3" for the height, where the number stops
    // early and the text is refused.
    auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    // The end pointer must reach the end of the part, or "720p" would pass as 720. A minus sign is
    // accepted here: "-5x100" parses and is turned down by the range check in parseOptions. A
    // number too big for int fails through ec.
    auto number = [](std::string_view part, int& out) {
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && ec == std::errc{} && ptr == part.data() + part.size();
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

/// A whole-number option, or a usage error naming it.
std::uint64_t wholeNumberOption(const std::string& name, const std::string& text,
                                std::uint64_t least) {
    auto value = parseWholeNumber(text);
    // Text that is no whole number and a number below the minimum share one message, which prints
    // the permitted range.
    if (!value || *value < least)
        throw CLI::ValidationError(name, "expected a whole number from " + std::to_string(least) +
                                             " to 18446744073709551615, got '" + text + "'");
    return *value;
}

/// The data folder must be one: an empty text would put the save at the filesystem root, and
/// a file in its place would only fail later, at every save.
void checkDataDir(const std::filesystem::path& dir) {
    if (dir.empty()) throw CLI::ValidationError("--data-dir", "needs a folder, got an empty text");
    std::error_code error;
    // The error_code overload does not throw. A path that does not exist yet is accepted, as is
    // one whose status cannot be read; an existing non-folder is refused.
    auto status = std::filesystem::status(dir, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        throw CLI::ValidationError("--data-dir", dir.string() + " exists and is not a folder");
}
}  // namespace

ParsedOptions parseOptions(int argc, char** argv) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    CLI::App app{"Orbit Kick: aim, kick a planet, ricochet it into the targets."};
    app.footer(kScriptHelp);
    app.set_version_flag("--version", std::string("orbitkick ") + kVersion);
    app.add_flag("--headless", o.headless, "No window and no audio device; fixed 1/60 s frames");
    app.add_flag("--fixed-step", o.fixedStep,
                 "Window: fixed 1/60 s frames whatever the clock says, so a slow machine plays "
                 "the same");
    // Numbers are read as text and checked here: CLI11 would wrap a negative seed and clamp a
    // count past 64 bits without a word.
    std::string frames;
    // These strings, like the fields of o, are bound by reference and filled during parse, so they
    // have to live until it returns.
    std::string seed;
    app.add_option("--frames", frames, "Stop after N frames");
    app.add_option("--data-dir", o.dataDir, "Folder for the save file, preferences and analytics");
    app.add_option("--seed", seed, "Seed for the random numbers");
    std::string size;
    app.add_option("--size", size, "Window or headless frame size, WxH (default 1280x720)");
    app.add_option("--scene", o.scene, "Registered scene to open (default: game)");
    app.add_option("--script", o.script,
                   "Run an automation script ('-' for standard input), then exit");
    try {
        app.parse(argc, argv);
        // Tests whether the option was given, not whether its text is empty, so an empty value
        // still reaches the check and is refused. Zero frames is an error, while zero is a valid
        // seed.
        if (app.count("--frames") > 0) o.frames = wholeNumberOption("--frames", frames, 1);
        if (app.count("--seed") > 0) o.seed = wholeNumberOption("--seed", seed, 0);
        if (o.dataDir) checkDataDir(*o.dataDir);
        // An empty size counts as not given and keeps the default 1280x720.
        if (!size.empty()) {
            if (!parseSize(size, o.width, o.height))
                throw CLI::ValidationError("--size", "expected WxH, e.g. 1280x720");
            if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
                throw CLI::ValidationError("--size", "each side must be 64 to 8192 pixels");
        }
    } catch (const CLI::CallForHelp& e) {
        // Help and version derive from ParseError in CLI11, so they must be caught before it or
        // they would be reported as usage errors with status 2.
        parsed.exitCode = app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        parsed.exitCode = app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "orbitkick: %s\n%s", e.what(), app.help().c_str());
        parsed.exitCode = 2;
    }
    return parsed;
}

}  // namespace orbitkick

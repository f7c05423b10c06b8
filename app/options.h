#pragma once
// The game's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orbitkick {

struct Options {
    bool headless = false;
    /// A window runs fixed 1/60 s frames instead of following the clock (headless always does).
    bool fixedStep = false;
    std::optional<std::uint64_t> frames;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    int width = 1280;
    int height = 720;
    std::string scene = "game";
    /// Script file, "-" for standard input, empty for none.
    std::string script;
};

/// Outcome of parsing: run with the options, or exit at once with `exitCode` (help, version,
/// usage errors print their text before returning).
struct ParsedOptions {
    Options options;
    std::optional<int> exitCode;
};

ParsedOptions parseOptions(int argc, char** argv);

}  // namespace orbitkick

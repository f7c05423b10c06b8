#pragma once
// Runs the real orbitkick binary headless with a script, for end-to-end tests.

#include <filesystem>
#include <string>
#include <vector>

struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// A fresh data folder under the build tree, removed by the caller's fixture when done.
std::filesystem::path freshDataDir(const std::string& name);

/// Run orbitkick with exactly `args` (no script, no --headless added).
GameRun runBinary(const std::vector<std::string>& args);

/// Run orbitkick with `args` and `script` on standard input ("--script -").
GameRun runGame(const std::vector<std::string>& args, const std::string& script);

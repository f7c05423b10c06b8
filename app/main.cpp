// Orbit Kick: parse the command line, start the game, run it (or a script), exit.

#include <cstdio>
#include <exception>

#include "app/ads_bridge.h"
#include "app/game_app.h"
#include "app/options.h"
#include "app/script/script_runner.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {
/// Run the script named by --script ("-" for standard input) and return its exit status.
int runScript(orbitkick::GameApp& app, const std::string& source) {
    std::stringstream text;
    if (source == "-") {
        text << std::cin.rdbuf();
    } else {
        // A folder opens as a stream that reads nothing, which would run an empty script.
        std::error_code error;
        if (std::filesystem::is_directory(source, error)) {
            std::fprintf(stderr, "orbitkick: cannot read script %s: it is a folder\n",
                         source.c_str());
            return orbitkick::kScriptMalformed;
        }
        std::ifstream file(source, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "orbitkick: cannot read script %s\n", source.c_str());
            return orbitkick::kScriptMalformed;
        }
        text << file.rdbuf();
    }
    orbitkick::ScriptRunner runner(app, std::cout, std::cerr);
    runner.addExtension("ads", orbitkick::adsScriptCommand());
    return runner.run(text.str(), source == "-" ? "stdin" : source);
}
}  // namespace

int main(int argc, char** argv) {
    auto parsed = orbitkick::parseOptions(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    try {
        orbitkick::GameApp app(parsed.options);
        if (int status = app.start(); status != 0) return status;
        int status =
            parsed.options.script.empty() ? app.run() : runScript(app, parsed.options.script);
        // Stopped by SIGTERM or SIGINT: the shell's convention, so callers see why it ended.
        if (int signo = app.stopSignal(); signo != 0) return 128 + signo;
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orbitkick: %s\n", e.what());
        return 1;
    }
}

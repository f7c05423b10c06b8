// Orbit Kick: parse the command line, start the game, run it (or a script), exit.

#include <cstdio>
#include <exception>

#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    auto parsed = orbitkick::parseOptions(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    try {
        orbitkick::GameApp app(parsed.options);
        if (int status = app.start(); status != 0) return status;
        return app.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orbitkick: %s\n", e.what());
        return 1;
    }
}

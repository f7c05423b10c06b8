#include "platform/app/sdl_session.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {
constexpr const char* kNoDisplay = "no display available; use --headless to run without a window";
}

SdlSession::~SdlSession() {
    if (started_) SDL_Quit();
}

std::string SdlSession::start(bool headless) {
    if (headless) {
        // Headless runs the same drawing code on a software surface; no device is opened.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
#ifdef __linux__
    // Without X11 or Wayland SDL would fall back to a console or off-screen driver: a window
    // nobody sees. Say so plainly instead (an explicit SDL_VIDEODRIVER is the user's choice).
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER"))
        return kNoDisplay;
#endif
    // The loop handles SIGINT and SIGTERM itself, the same way with and without a window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return std::string("no display available (") + SDL_GetError() +
               "); use --headless to run without a window";
    started_ = true;
    // Gamepads are a comfort: without the subsystem the game still plays by mouse and keys.
    if (!headless) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    return {};
}

double SdlSession::clockSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

}  // namespace engine

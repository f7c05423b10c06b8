#include "platform/app/window_events.h"

#include <SDL.h>

#include <optional>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/video.h"
#include "platform/services/application.h"

namespace engine {

namespace {
std::optional<Key> gameKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_F3:
            return Key::F3;
        case SDLK_RETURN:
            return Key::Enter;
        default:
            return std::nullopt;
    }
}

bool isMouseLeft(const SDL_MouseButtonEvent& button) {
    return button.button == SDL_BUTTON_LEFT && button.which != SDL_TOUCH_MOUSEID;
}

void deliver(const SDL_Event& event, World& world, Video& video, Input& input, Application& app) {
    switch (event.type) {
        case SDL_QUIT:
            app.Quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (isMouseLeft(event.button))
                input.pointerDown(
                    video.windowToOutput({float(event.button.x), float(event.button.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (isMouseLeft(event.button))
                input.pointerUp(
                    video.windowToOutput({float(event.button.x), float(event.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.pointerMove(
                    video.windowToOutput({float(event.motion.x), float(event.motion.y)}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Touch positions come normalised to the window.
            auto size = video.outputSize();
            Vector2 p{event.tfinger.x * float(size.width), event.tfinger.y * float(size.height)};
            if (event.type == SDL_FINGERDOWN) input.pointerDown(p);
            if (event.type == SDL_FINGERUP) input.pointerUp(p);
            if (event.type == SDL_FINGERMOTION) input.pointerMove(p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) break;
            std::optional<Key> key = gameKey(event.key.keysym.sym);
            if (!key) break;
            if (event.type == SDL_KEYDOWN)
                input.keyDown(*key);
            else
                input.keyUp(*key);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && app.isFocused()) {
                app.setFocused(false);
                world.setApplicationFocus(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !app.isFocused()) {
                app.setFocused(true);
                world.setApplicationFocus(true);
            }
            break;
        default:
            break;
    }
}
}  // namespace

void deliverWindowEvents(World& world, Video& video, Input& input, Application& app) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The device's own keys first (F11 fullscreen).
        if (video.handleEvent(event)) continue;
        deliver(event, world, video, input, app);
    }
}

}  // namespace engine

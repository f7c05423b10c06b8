/*
 * Empties SDL's event queue and turns each event into a call on the engine's input, application or
 * world. The video device sees an event first and may consume it; the rest are sorted by type.
 * Left mouse button and touch both become one pointer in output coordinates, while keys and
 * gamepad controls go through lookup functions that drop whatever the game does not use. Nothing
 * is stored here between calls.
 */
#include "platform/app/window_events.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/video.h"
#include "platform/services/application.h"

namespace engine {

namespace {
// Works on keycodes, so the letters follow the user's keyboard layout rather than the key's
// position. Both Enter keys and both Shift keys each count as one.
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
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_r:
            return Key::R;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

// Buttons not listed, such as the guide button and stick clicks, give nullopt and are ignored.
std::optional<PadButton> padButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

std::optional<PadAxis> padAxis(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::TriggerRight;
        default:
            return std::nullopt;
    }
}

/// Pads come and go while the game runs; SDL also announces the ones present at start-up.
void deliverController(const SDL_Event& event, World& world, Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends button and axis events only for an opened controller. Here `which` is a
            // device index, while in the removal event it is an instance id, so the two need
            // different lookups.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
                world.log().write(
                    std::string("Gamepad connected: ") +
                    (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed"));
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The handle was not kept when the pad was opened; SDL finds it again by instance id.
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which))
                SDL_GameControllerClose(pad);
            // The player can no longer let go of a button on a pad that is gone. No pad id is
            // passed to the input, so all pads act as one.
            input.padReleaseAll();
            world.log().write("Gamepad disconnected");
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (std::optional<PadButton> button = padButton(event.cbutton.button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN)
                    input.padButtonDown(*button);
                else
                    input.padButtonUp(*button);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL axis values are signed 16-bit: 32767 becomes 1.0, 16384 about 0.5, and -32768
            // lands just below -1. Triggers start at 0 and do not go negative. No dead zone is
            // applied at this point.
            if (std::optional<PadAxis> axis = padAxis(event.caxis.axis))
                input.padAxis(*axis, float(event.caxis.value) / 32767.0f);
            break;
        default:
            break;
    }
}

// SDL also makes mouse events out of touches. Those are skipped because the finger events already
// deliver them, and a tap would otherwise press twice.
bool isMouseLeft(const SDL_MouseButtonEvent& button) {
    return button.button == SDL_BUTTON_LEFT && button.which != SDL_TOUCH_MOUSEID;
}

void deliver(const SDL_Event& event, World& world, Video& video, Input& input, Application& app) {
    switch (event.type) {
        case SDL_QUIT:
            // The frame loop checks for a quit between frames, so the events still queued and the
            // current frame are processed first.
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
            // Scaled straight to output pixels, without the window conversion the mouse needs:
            // (0.5, 0.25) on a 1920x1080 output is (960, 270).
            Vector2 p{event.tfinger.x * float(size.width), event.tfinger.y * float(size.height)};
            if (event.type == SDL_FINGERDOWN) input.pointerDown(p);
            if (event.type == SDL_FINGERUP) input.pointerUp(p);
            if (event.type == SDL_FINGERMOTION) input.pointerMove(p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key keeps sending key-down events marked as repeats; only the first press
            // counts.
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
            // Acts only when the focus really changes, so a repeated event is not reported twice.
            // The application's flag is set before the world is told, so code the world runs in
            // response reads the new state.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && app.isFocused()) {
                app.setFocused(false);
                world.setApplicationFocus(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !app.isFocused()) {
                app.setFocused(true);
                world.setApplicationFocus(true);
            }
            break;
        // Keep this list in step with the switch in deliverController: a type handled only there
        // would end in the default case here.
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            deliverController(event, world, input);
            break;
        default:
            break;
    }
}
}  // namespace

// The frame loop calls this before the world's tick, so the tick sees the input of the same frame.
// SDL requires polling on the thread that started its video.
void deliverWindowEvents(World& world, Video& video, Input& input, Application& app) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The device's own keys first (F11 fullscreen).
        if (video.handleEvent(event)) continue;
        deliver(event, world, video, input, app);
    }
}

}  // namespace engine

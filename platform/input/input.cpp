#include "platform/input/input.h"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<std::string_view, Key>, 11> kKeyNames = {{{"Space", Key::Space},
                                                                         {"Left", Key::Left},
                                                                         {"Right", Key::Right},
                                                                         {"Up", Key::Up},
                                                                         {"Down", Key::Down},
                                                                         {"A", Key::A},
                                                                         {"D", Key::D},
                                                                         {"Escape", Key::Escape},
                                                                         {"F3", Key::F3},
                                                                         {"F11", Key::F11},
                                                                         {"Enter", Key::Enter}}};
}  // namespace

bool keyFromName(std::string_view name, Key& out) {
    for (const auto& [text, key] : kKeyNames) {
        if (text == name) {
            out = key;
            return true;
        }
    }
    return false;
}

float Input::GetAxisRaw(std::string_view axis) const {
    if (axis != "Horizontal") return 0.0f;
    float value = 0.0f;
    if (GetKey(Key::Left) || GetKey(Key::A)) value -= 1.0f;
    if (GetKey(Key::Right) || GetKey(Key::D)) value += 1.0f;
    return value;
}

void Input::pointerDown(Vector2 screen) {
    position_ = screen;
    if (!held_) pressedThisFrame_ = true;
    held_ = true;
}

void Input::pointerUp(Vector2 screen) {
    position_ = screen;
    if (held_) releasedThisFrame_ = true;
    held_ = false;
}

void Input::keyDown(Key key) {
    if (keysHeld_.insert(key).second) keysDown_.insert(key);
}

void Input::keyUp(Key key) {
    if (keysHeld_.erase(key)) keysUp_.insert(key);
}

void Input::endFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    keysDown_.clear();
    keysUp_.clear();
}

}  // namespace engine

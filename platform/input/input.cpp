/*
 * Keeps the pointer, key and gamepad state that the game polls. Feeding calls update two kinds of
 * record: what is held, which lasts until release, and what changed this frame, which endFrame
 * clears. A press and release within one frame therefore still shows as both down and up, though
 * nothing is held any more. Pad buttons stay in their own sets and are translated to keys only
 * when a key is queried.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

namespace {
// The array size is written out, so a new row needs the count raised too.
constexpr std::array<std::pair<std::string_view, Key>, 14> kKeyNames = {{{"Space", Key::Space},
                                                                         {"Left", Key::Left},
                                                                         {"Right", Key::Right},
                                                                         {"Up", Key::Up},
                                                                         {"Down", Key::Down},
                                                                         {"A", Key::A},
                                                                         {"D", Key::D},
                                                                         {"Escape", Key::Escape},
                                                                         {"F3", Key::F3},
                                                                         {"F11", Key::F11},
                                                                         {"Enter", Key::Enter},
                                                                         {"Shift", Key::Shift},
                                                                         {"R", Key::R},
                                                                         {"Tab", Key::Tab}}};

constexpr std::array<std::pair<std::string_view, PadButton>, 12> kPadButtonNames = {{
    {"a", PadButton::A},
    {"b", PadButton::B},
    {"x", PadButton::X},
    {"y", PadButton::Y},
    {"back", PadButton::Back},
    {"start", PadButton::Start},
    {"leftshoulder", PadButton::LeftShoulder},
    {"rightshoulder", PadButton::RightShoulder},
    {"dpup", PadButton::DPadUp},
    {"dpdown", PadButton::DPadDown},
    {"dpleft", PadButton::DPadLeft},
    {"dpright", PadButton::DPadRight},
}};

constexpr std::array<std::pair<std::string_view, PadAxis>, 6> kPadAxisNames = {{
    {"leftx", PadAxis::LeftX},
    {"lefty", PadAxis::LeftY},
    {"rightx", PadAxis::RightX},
    {"righty", PadAxis::RightY},
    {"lefttrigger", PadAxis::TriggerLeft},
    {"righttrigger", PadAxis::TriggerRight},
}};

// Linear search with an exact, case-sensitive match. On a miss `out` keeps its previous value, so
// callers must check the result before using it.
template <class T, std::size_t N>
bool byName(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view name,
            T& out) {
    for (const auto& [text, value] : table) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    return false;
}

/// The key a pad button stands for, if any.
std::optional<Key> keyOf(PadButton button) {
    switch (button) {
        case PadButton::A:
            return Key::Enter;
        case PadButton::B:
            return Key::Escape;
        case PadButton::DPadUp:
            return Key::Up;
        case PadButton::DPadDown:
            return Key::Down;
        case PadButton::DPadLeft:
            return Key::Left;
        case PadButton::DPadRight:
            return Key::Right;
        // Buttons without a key equivalent, such as the shoulders, can only be read through the
        // pad queries.
        default:
            return std::nullopt;
    }
}

// Passing the held, down or up set lets the three key queries share one translation. An empty
// optional never equals a key, so unmapped buttons don't match.
bool anyStandsFor(const std::set<PadButton>& buttons, Key key) {
    return std::any_of(buttons.begin(), buttons.end(),
                       [key](PadButton b) { return keyOf(b) == key; });
}
}  // namespace

bool keyFromName(std::string_view name, Key& out) {
    return byName(kKeyNames, name, out);
}

bool padButtonFromName(std::string_view name, PadButton& out) {
    return byName(kPadButtonNames, name, out);
}

bool padAxisFromName(std::string_view name, PadAxis& out) {
    return byName(kPadAxisNames, name, out);
}

bool Input::GetKey(Key key) const {
    return keysHeld_.count(key) != 0 || anyStandsFor(padHeld_, key);
}

bool Input::GetKeyDown(Key key) const {
    return keysDown_.count(key) != 0 || anyStandsFor(padDown_, key);
}

bool Input::GetKeyUp(Key key) const {
    return keysUp_.count(key) != 0 || anyStandsFor(padUp_, key);
}

float Input::GetAxisRaw(std::string_view axis) const {
    if (axis != "Horizontal") return 0.0f;
    float value = 0.0f;
    // Each direction is a single test, so Left and A together still give -1, while Left and D
    // together cancel to 0.
    if (GetKey(Key::Left) || GetKey(Key::A)) value -= 1.0f;
    if (GetKey(Key::Right) || GetKey(Key::D)) value += 1.0f;
    return value;
}

float Input::GetPadAxis(PadAxis axis) const {
    // The enum value is the index, TriggerRight being 5, so a new axis needs a larger axes_ array.
    return axes_[static_cast<int>(axis)];
}

void Input::pointerDown(Vector2 screen) {
    position_ = screen;
    // A second down while already held moves the pointer but is not a new press; pointerUp
    // likewise ignores a release with no press before it.
    if (!held_) pressedThisFrame_ = true;
    held_ = true;
}

void Input::pointerUp(Vector2 screen) {
    position_ = screen;
    if (held_) releasedThisFrame_ = true;
    held_ = false;
}

void Input::keyDown(Key key) {
    // insert reports whether the key was new, so repeated downs of a held key don't make
    // GetKeyDown true again.
    if (keysHeld_.insert(key).second) keysDown_.insert(key);
}

void Input::keyUp(Key key) {
    // Only a key that was held produces an up event; a stray release changes nothing.
    if (keysHeld_.erase(key)) keysUp_.insert(key);
}

void Input::padButtonDown(PadButton button) {
    if (padHeld_.insert(button).second) padDown_.insert(button);
}

void Input::padButtonUp(PadButton button) {
    if (padHeld_.erase(button)) padUp_.insert(button);
}

// Infinities also become 0 rather than the nearest limit, while a finite 1.5 becomes 1.
void Input::padAxis(PadAxis axis, float value) {
    // A value that is not a number would turn the aim into nonsense; it counts as centred.
    axes_[static_cast<int>(axis)] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

// Releasing through padButtonUp makes each held button report an up this frame, as a real release
// would. Each call erases the first element, which is what ends the loop.
void Input::padReleaseAll() {
    while (!padHeld_.empty()) padButtonUp(*padHeld_.begin());
    for (float& value : axes_) value = 0.0f;
}

// Held sets, pointer position and axes carry over. Run this after the game has read the frame, or
// new presses would be lost.
void Input::endFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    keysDown_.clear();
    keysUp_.clear();
    padDown_.clear();
    padUp_.clear();
}

}  // namespace engine

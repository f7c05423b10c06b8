#pragma once
// The primary pointer (mouse or first finger), keys, a gamepad and the "Horizontal" axis, as the
// game reads them each frame. The window's events and automation scripts feed the same calls, so
// scripted play drives the game exactly as a person does.
//
// A gamepad's face and direction buttons also count as the keys they stand for (A is Enter, B is
// Escape, the D-pad the arrows), so everything that answers a key answers the pad the same way.

#include <set>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace engine {

/// Keys the game and the engine use.
enum class Key { Space, Left, Right, Up, Down, A, D, Escape, F3, F11, Enter, Shift, R, Tab };

/// Key by its script name ("Space", "Left", "Right", "Escape", "F3", "Shift", "R", "Tab", ...).
bool keyFromName(std::string_view name, Key& out);

/// Gamepad buttons, named as SDL's game controller names them.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight
};

/// Gamepad axes, -1..1 (sticks: right and down positive; triggers 0..1).
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };

/// Button by its name ("a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder",
/// "dpup", "dpdown", "dpleft", "dpright").
bool padButtonFromName(std::string_view name, PadButton& out);
/// Axis by its name ("leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger").
bool padAxisFromName(std::string_view name, PadAxis& out);

class Input {
  public:
    // ---- what the game reads ----
    /// The pointer went down during this frame.
    bool GetMouseButtonDown() const { return pressedThisFrame_; }
    /// The pointer went up during this frame.
    bool GetMouseButtonUp() const { return releasedThisFrame_; }
    /// The pointer is held.
    bool GetMouseButton() const { return held_; }
    /// Pointer position in screen pixels, origin top left.
    Vector2 mousePosition() const { return position_; }
    /// A key held, or a pad button standing for it.
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    /// "Horizontal" without smoothing: -1, 0 or 1 from the arrows and A/D (and the D-pad).
    float GetAxisRaw(std::string_view axis) const;
    bool GetPadButton(PadButton button) const { return padHeld_.count(button) != 0; }
    bool GetPadButtonDown(PadButton button) const { return padDown_.count(button) != 0; }
    /// The axis' last value, 0 when no pad ever moved it.
    float GetPadAxis(PadAxis axis) const;

    // ---- what the window and scripts feed ----
    void pointerDown(Vector2 screen);
    void pointerMove(Vector2 screen) { position_ = screen; }
    void pointerUp(Vector2 screen);
    void keyDown(Key key);
    void keyUp(Key key);
    void padButtonDown(PadButton button);
    void padButtonUp(PadButton button);
    /// `value` is clamped to -1..1.
    void padAxis(PadAxis axis, float value);
    /// A pad went away: nothing it held stays held.
    void padReleaseAll();
    /// Called by the loop after each frame: "this frame" flags end.
    void endFrame();

  private:
    Vector2 position_{};
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    std::set<Key> keysHeld_;
    std::set<Key> keysDown_;
    std::set<Key> keysUp_;
    std::set<PadButton> padHeld_;
    std::set<PadButton> padDown_;
    std::set<PadButton> padUp_;
    float axes_[6] = {};
};

}  // namespace engine

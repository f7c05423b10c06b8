#pragma once
// The primary pointer (mouse or first finger), keys and the "Horizontal" axis, as the game reads
// them each frame. The window's events and automation scripts feed the same calls, so scripted
// play drives the game exactly as a person does.

#include <set>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace engine {

/// Keys the game and the engine use.
enum class Key { Space, Left, Right, Up, Down, A, D, Escape, F3, F11, Enter };

/// Key by its script name ("Space", "Left", "Right", "Escape", "F3", ...).
bool keyFromName(std::string_view name, Key& out);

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
    bool GetKey(Key key) const { return keysHeld_.count(key) != 0; }
    bool GetKeyDown(Key key) const { return keysDown_.count(key) != 0; }
    bool GetKeyUp(Key key) const { return keysUp_.count(key) != 0; }
    /// Takes this frame's press of `key`: GetKeyDown reads false for it for the rest of the frame
    /// (a full-screen ad closed by Esc leaves nothing else to answer the press).
    void useKeyDown(Key key) { keysDown_.erase(key); }
    /// "Horizontal" without smoothing: -1, 0 or 1 from the arrows and A/D.
    float GetAxisRaw(std::string_view axis) const;

    // ---- what the window and scripts feed ----
    void pointerDown(Vector2 screen);
    void pointerMove(Vector2 screen) { position_ = screen; }
    void pointerUp(Vector2 screen);
    void keyDown(Key key);
    void keyUp(Key key);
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
};

}  // namespace engine

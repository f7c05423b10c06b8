#pragma once
// Menus worked without a pointer: a focus ring over one widget, moved by the keyboard's arrows
// and Tab (and a pad's D-pad, which the input counts as the arrows) between the buttons, toggles
// and sliders a tap could reach right now (so only the panel on top), and Enter (a pad's A)
// working the widget as a tap would. The ring shows from the first such key until the pointer is
// pressed again, so mouse and touch players never see it.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class GameObject;
class Input;
class Renderer2D;
class UiSystem;
class World;

class FocusNavigation {
  public:
    /// The ring's look: a bright cyan line over a dark halo, so it reads on every panel.
    static constexpr float kRingWidthPx = 4.0f;
    static constexpr float kRingGapPx = 6.0f;
    static constexpr float kRingCornerPx = 14.0f;
    static Color ringColor() { return Color::hex(0x5ee7ff); }
    /// Part of a slider's range one Left or Right moves it.
    static constexpr float kSliderStep = 0.1f;

    FocusNavigation(World& world, UiSystem& ui) : world_(world), ui_(ui) {}

    /// Something else reads the keys during this frame (a level being aimed by keys): no moving,
    /// no activating, no ring.
    void yieldKeysThisFrame();
    bool keysYielded() const;

    /// Reads this frame's keys; runs once per frame, after the pointer was routed.
    void process(const Input& input);
    /// Draws the ring in canvas space when it is shown.
    void draw(Renderer2D& renderer) const;

    /// The widget with the focus, or nullptr.
    GameObject* focused() const { return focused_.get(); }
    /// The ring is on screen.
    bool ringShown() const;
    /// The widgets the focus can reach now, in reading order (rows top to bottom, each left to
    /// right).
    std::vector<GameObject*> candidates() const;

  private:
    void move(Vector2 direction, const std::vector<GameObject*>& all);
    void step(int by, const std::vector<GameObject*>& all);
    void activate();
    bool reachable(const GameObject& object) const;

    World& world_;
    UiSystem& ui_;
    Ref<GameObject> focused_;
    bool shown_ = false;
    std::uint64_t yieldedFrame_ = ~std::uint64_t{0};
    std::uint64_t processedFrame_ = ~std::uint64_t{0};
};

}  // namespace engine

#pragma once
// A switch and its gate. The first hit on the switch in an attempt flips the gate: a gate that
// started closed opens (its collider goes, it is drawn as a dim outline), one that started open
// closes (a solid slab again). Later hits on the same switch only bounce the ball. Both come
// back to their starting state each time the layout is shown, which is how a retry and a new
// level start. The switch's rim and lamp show whether it has been hit.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"
#include "platform/ui/sprite.h"

class LevelGate : public engine::Component {
  public:
    /// Open at the start of every attempt.
    bool startsOpen = false;
    engine::Color closedFill = engine::Color::hex(0x2a1a08);
    engine::Color closedRim = engine::Color::hex(0xffb347);
    engine::Color closedGlow = engine::Color::hex(0xffa030, 0.4f);
    engine::Color openFill = engine::Color::hex(0x2a1a08, 0.0f);
    engine::Color openRim = engine::Color::hex(0xffb347, 0.35f);
    engine::Color openGlow = engine::Color::hex(0xffa030, 0.0f);

    bool isOpen() const { return open_; }
    /// Opens or closes it; the gate's sound plays when that changes it.
    void setOpen(bool open);
    /// Opens a closed gate, closes an open one.
    void Toggle() { setOpen(!open_); }

    /// Back to its starting state, silently.
    void OnEnable() override;

  private:
    void apply();

    bool open_ = false;
};

class LevelSwitch : public engine::Component {
  public:
    /// The gate it works.
    engine::Ref<LevelGate> gate;
    engine::Color readyFill = engine::Color::hex(0x0d2a1e);
    engine::Color readyRim = engine::Color::hex(0x5dffa8);
    engine::Color readyGlow = engine::Color::hex(0x3dff90, 0.45f);
    engine::Color usedFill = engine::Color::hex(0x14161f);
    engine::Color usedRim = engine::Color::hex(0x8a93b0);
    engine::Color usedGlow = engine::Color::hex(0x8a93b0, 0.15f);
    /// The child "Lamp"'s sprite before and after the hit.
    engine::Sprite readyLamp;
    engine::Sprite usedLamp;

    /// Whether it has been hit since the layout was last shown.
    bool used() const { return used_; }
    /// What a hit does: the first flips the gate and plays the click.
    void Press();

    /// Ready again.
    void OnEnable() override;
    /// Any ball that strikes it presses it.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    void apply();

    bool used_ = false;
};

/// Registers LevelGate and LevelSwitch with `registry`.
void registerSwitchAndGate(engine::TypeRegistry& registry);

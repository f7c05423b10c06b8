#pragma once
// A small HUD effect: the element rises, pops in and fades out, then removes its object. The
// floating reward ("+9") and the emoji alert are made of it.

#include "platform/core/component.h"
#include "platform/core/math.h"

/// Rises by `rise` canvas pixels over `duration` seconds, fading out over the last part.
class FloatAway : public engine::Component {
  public:
    /// Seconds from showing to removal.
    float duration = 0.9f;
    /// Canvas pixels risen over the whole time.
    float rise = 70.0f;
    /// Scale at the first frame; eases to 1 over the first fifth (a small pop).
    float popScale = 0.6f;
    /// Fraction of `duration` after which the element fades to nothing.
    float fadeFrom = 0.5f;

    /// Seconds played.
    float elapsed() const { return elapsed_; }

    /// Records the start placement.
    void OnEnable() override;
    /// Moves, scales and fades; removes the object at the end.
    void Update() override;

  private:
    void apply();

    engine::Vector2 start_{};
    engine::Vector3 scale_{1, 1, 1};
    float elapsed_ = 0.0f;
    bool done_ = false;
};

/// Registers FloatAway (idempotent through the caller's guard).
void registerFloatAway();

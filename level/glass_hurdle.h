#pragma once
// A glass hurdle: a pane the ball bounces off once. The hit that bounces shatters it (shards and
// their sound), and from then on it has no collider and is not drawn, so the guide line and
// later shots pass where it stood. It is whole again each time its layout is shown, which is
// how a retry and a new level start.

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/data/template_ref.h"

class GlassHurdle : public engine::Component {
  public:
    /// The shards and shatter sound, spawned where the pane breaks.
    engine::TemplateRef shatterFx;

    /// Whether it broke since its layout was last shown.
    bool broken() const { return broken_; }
    /// Breaks it where the ball struck `at`: the collider and drawing go, the shards come.
    void Shatter(engine::Vector2 at);

    /// Whole again: collider and drawing back.
    void OnEnable() override;
    /// The first hit breaks it (after the physics has bounced the ball off it).
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    /// Turns the object's colliders and drawing on or off.
    void setWhole(bool whole);

    bool broken_ = false;
};

/// Registers GlassHurdle with `registry`.
void registerGlassHurdle(engine::TypeRegistry& registry);

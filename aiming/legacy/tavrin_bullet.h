#pragma once
// The legacy shooter's projectile: launched like the game's bullet, it splats on anything on
// layer "Enemy", knocks hurdles down, and vanishes at its first trigger contact. It keeps no
// score and plays its sounds on its own audio source.

#include "platform/audio/components/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/data/template_ref.h"
#include "platform/physics/components/rigidbody2d.h"
#include "play/shooter_parts.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace Tavrin {

/// The component on the legacy bullet template "Weapons/Demo 1/Bullets/Bullet 1".
class Bullet : public engine::Component, public orbitkick::ShotFlight {
  public:
    /// Effect spawned where the bullet meets an enemy.
    engine::TemplateRef splatParticleFx;
    /// Played when the bullet strikes a hurdle.
    engine::AudioClipRef hitSound;
    /// Played when the bullet meets an enemy.
    engine::AudioClipRef splatSound;
    /// The source both sounds play on.
    engine::Ref<engine::AudioSource> audioSource;

    /// Launches the bullet along `dir` (a unit vector, or zero for no impulse).
    void Fire(engine::Vector2 dir);
    /// The same with the direction as two numbers, for calls by name.
    void FireAt(float x, float y) { Fire({x, y}); }
    /// Plays `hitSound` once, over whatever the source plays.
    void hitFX();
    /// Plays `splatSound` once, over whatever the source plays.
    void splatFx();

    /// A splat on an enemy; the bullet vanishes whatever it touched.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// Hurdles fall.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace Tavrin

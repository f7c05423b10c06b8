#pragma once
// The gun's projectile: one impulse and a spin, then 2D physics carries it. It scores against a
// target character only when its type is the target's planet type, makes the target laugh and
// runs the failure test otherwise, knocks hurdles down, and vanishes at its first trigger
// contact of any kind or at the end of its lifetime. Every end runs the failure test.

#include <cstdint>

#include "level/target_type.h"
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

/// The component on a bullet template "Weapons/<weapon>/Bullets/<planet>".
class Bullet : public engine::Component, public orbitkick::ShotFlight {
  public:
    /// The planet type this bullet scores against.
    StoreManagement::TargetType typeOfBullet = StoreManagement::TargetType::Mercury;
    /// Effect spawned where the bullet meets a target.
    engine::TemplateRef splatParticleFx;
    /// Played (through the audio controller) when the bullet strikes a hurdle.
    engine::AudioClipRef hitSound;
    /// Played (through the audio controller) when the bullet meets a target.
    engine::AudioClipRef splatSound;

    /// Launches the bullet along `dir` (a unit vector, or zero for no impulse).
    void Fire(engine::Vector2 dir);
    /// The same with the direction as two numbers, for calls by name.
    void FireAt(float x, float y) { Fire({x, y}); }
    /// The hurdle sound.
    void hitFX();
    /// The target sound.
    void splatFx();

    /// Every end of a launched bullet runs the controller's failure test.
    void OnDisable() override;
    /// Targets, borders and everything else: the bullet vanishes.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// Hurdles fall.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    /// Whether reports of this bullet still count (its attempt is the current, open one).
    bool counts() const;

    /// The attempt this bullet was fired in; 0 before the launch.
    std::uint64_t attempt_ = 0;
    bool fired_ = false;
};

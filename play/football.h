#pragma once
// The kicked ball (a planet): one impulse, then 2D physics moves and bounces it. It rolls as it
// goes, reports targets, enemies and borders to the level controller, asks the HUD for the reward
// popup, and destroys itself: at once on an enemy or a border, half a second after landing on a
// target, or at the end of its lifetime. Every end runs the controller's failure test.

#include <cstdint>

#include "platform/audio/components/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/data/template_ref.h"
#include "platform/physics/components/rigidbody2d.h"
#include "play/shooter_parts.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

/// The component on a ball template "Footballs/<planet>/<planet>".
class football : public engine::Component, public orbitkick::ShotFlight {
  public:
    /// The sphere shown as the ball (a child that turns with it); nothing reads it.
    engine::Ref<engine::GameObject> sphere3D;
    /// Radius used for the rolling look.
    float ballRadius = 1.0f;
    /// Circumference, 2 pi x `ballRadius`, set at the kick.
    float c = 0.0f;
    /// Current rolling axis.
    engine::Vector3 axis{};
    /// Current rolling speed, degrees per second.
    float angle = 0.0f;
    /// Effect spawned where the ball meets an enemy.
    engine::TemplateRef explosionFx;
    /// Effect spawned on a target the ball meets.
    engine::TemplateRef saveFx;
    /// Played when the ball strikes a hurdle.
    engine::AudioClipRef hitSound;

    /// Launches the ball along `dir` (a unit vector, or zero for no impulse).
    void Kick(engine::Vector2 dir);
    /// The same with the direction as two numbers, for calls by name.
    void KickAt(float x, float y) { Kick({x, y}); }
    /// The hurdle sound, through the audio controller.
    void hitFX();

    /// `rb` <- the ball's own body.
    void OnEnable() override;
    /// Every end of a ball runs the controller's failure test.
    void OnDisable() override;
    /// The rolling look.
    void Update() override;
    /// Target, enemy and border handling.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// The hurdle sound.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    /// Destroys the ball after `seconds`.
    engine::Task endAfter(float seconds);
    /// Whether reports of this ball still count (its attempt is the current, open one).
    bool counts() const;

    /// The attempt this ball was kicked in; 0 before the kick.
    std::uint64_t attempt_ = 0;
    bool kicked_ = false;
};

#pragma once
// What every projectile does alike when it meets something: where the HUD floats its reward or
// alert, how much a hit pays, and how its sounds reach the audio controller.

#include "platform/audio/components/audio_source.h"
#include "platform/core/math.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace orbitkick {

/// The main camera; a scene without one is missing data, which stops the calling operation.
engine::Camera& mainCamera(const engine::World& world);

/// The normalised screen point for the HUD's effects at a hit object: its viewport position,
/// 0.1 higher; (0, 0) without a main camera.
engine::Vector2 hitPopupSpot(const engine::World& world, engine::Vector3 hitPosition);

/// A hit's currency reward: 5 to 14, drawn from the world's random numbers.
int drawHitReward(engine::World& world);

/// Plays `clip` through the scene's audio controller (`FxController::bulletFx`); nothing without
/// one.
void playProjectileSound(const engine::World& world, const engine::AudioClipRef& clip);

}  // namespace orbitkick

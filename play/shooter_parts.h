#pragma once
// The members every shooter has under the same names: the reflecting aim line (the kicking
// player and both gun characters) and the flight of a shot (the ball and both bullets). Each
// component takes them by inheriting the part; play/shooter_fields.h registers them once.

#include <cstdint>
#include <vector>

#include "platform/audio/components/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/data/layer_mask.h"
#include "platform/physics/components/rigidbody2d.h"
#include "platform/render/components/line_renderer.h"
#include "platform/render/components/material.h"

namespace orbitkick {

/// The aim line a shooter eases toward the finger and traces through the level.
struct AimLine {
    /// Rate per second at which the smoothed aim follows the finger.
    float sensitivity = 2.0f;
    /// Last pointer position, screen pixels.
    engine::Vector2 aimPoint{};
    /// Length of the line when the first ray meets nothing.
    std::int32_t Infinity = 999;
    /// Bound on the bounces drawn; the kicking player rewrites it on every traced frame.
    std::int32_t maxReflections = 100;
    /// Bounces counted during the current trace.
    std::int32_t currentReflections = 0;
    /// First point of the line.
    engine::Vector2 startPoint{};
    /// The direction the arm's angle is taken from (reversed when facing left).
    engine::Vector2 Armdirection{};
    /// From the shooter to the finger's world point: the goal of the smoothed aim.
    engine::Vector2 AimDirection{};
    /// The line's vertices (z = 0), rebuilt on every traced frame.
    std::vector<engine::Vector3> Points;
    /// Length of the first ray (the kicking player's reflected rays use half of it).
    std::int32_t defaultRayDistance = 100;
    /// The line.
    engine::Ref<engine::LineRenderer> lr;
    /// The layers the line's rays test.
    engine::LayerMask CollideLayer;
    /// The line is shown.
    bool canShow = false;
    /// The smoothed aim direction, not normalised; the line and the shot follow it.
    engine::Vector2 lerpDir{};
    /// The character faces left.
    bool revertAngle = false;
    /// The line's material.
    engine::MaterialRef lineMaterial;
    /// Played at each shot.
    engine::AudioClipRef FireSound;
    /// Plays `FireSound`.
    engine::Ref<engine::AudioSource> audioSource;
};

/// How a shot flies once launched.
struct ShotFlight {
    /// Launch impulse per unit of direction.
    float speed = 5.0f;
    /// When false the shot's gravity scale is set to 0 at launch.
    bool useGravity = false;
    /// Nothing reads it.
    float pushForce = 2.0f;
    /// Lifetime in seconds after launch.
    float destroyTime = 2.0f;
    /// The launch direction.
    engine::Vector2 myDirection{};
    /// The shot's own body.
    engine::Ref<engine::Rigidbody2D> rb;
};

}  // namespace orbitkick

#pragma once
// Results and options of the world's ray casts and point queries.
//
// Ray rules: the direction need not be unit length; a zero, tiny or non-finite direction, a
// non-finite origin, or a length that is NaN, zero or negative gives no hit. A length that is
// infinite or above kMaxRayLength is cast kMaxRayLength long. A collider that contains the start
// point, or has it on its boundary, is never reported (distance 0 hits are skipped), so a ray that
// starts on or just off a surface and points away does not see that surface.

#include <cstdint>

#include "platform/core/math.h"
#include "platform/physics/physics_ids.h"

namespace engine {

/// The finite stand-in for an unlimited ray length, far larger than any level.
inline constexpr float kMaxRayLength = 1.0e4f;

/// Options shared by ray casts and point queries.
struct RayCastOptions {
    /// Report trigger colliders too (the usual default for queries).
    bool hitTriggers = true;
};

/// The first collider met by a ray.
struct RayHit {
    ColliderId collider;
    BodyId body;
    std::uint64_t userValue = 0;
    Vector2 point{};
    /// Unit surface normal at `point`, facing the ray.
    Vector2 normal{};
    /// Distance from the origin to `point`.
    float distance = 0.0f;
    /// distance / the length cast (after clamping to kMaxRayLength).
    float fraction = 0.0f;
};

/// A collider containing a queried point.
struct PointHit {
    ColliderId collider;
    BodyId body;
    std::uint64_t userValue = 0;
    Vector2 point{};
    /// The depth of the collider's body (see BodyDef::depth).
    float depth = 0.0f;
};

}  // namespace engine

#pragma once
// The answer of a 2D ray cast or ray intersection: a plain record that evaluates false when the
// ray met nothing. Its references read as empty once the hit object is freed.

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/components/collider2d.h"
#include "platform/physics/components/rigidbody2d.h"

namespace engine {

/// The nearest collider met by a ray, or nothing.
struct RaycastHit2D {
    /// The collider met (empty when nothing was met).
    Ref<Collider2D> collider;
    /// Its body (empty for a collider on a static body of its own).
    Ref<Rigidbody2D> rigidbody;
    /// The collider's transform.
    Ref<Transform> transform;
    /// World-space point where the ray met the collider.
    Vector2 point{};
    /// Unit surface normal at `point`, facing the ray (zero for ray intersections).
    Vector2 normal{};
    /// Distance along the ray from its origin to `point`.
    float distance = 0.0f;
    /// `distance` as a share of the length cast (an unlimited ray is cast kMaxRayLength long).
    float fraction = 0.0f;

    /// True when a collider was met.
    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine

#pragma once
// Where a collider's shape sits in the frame of the body that carries it. Only the 2D part of a
// placement counts (position x/y, rotation about z, scale x/y), so an object that also turns
// about an in-plane axis (a rolling ball) keeps its collider.

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_def.h"

namespace engine {

/// A 2D placement: position and rotation about z in degrees.
struct Pose2D {
    Vector2 position{};
    float angleDeg = 0.0f;

    /// The world-space 2D placement of `t`.
    static Pose2D of(const Transform& t) { return {t.position().xy(), t.angleZ()}; }
};

/// Maps a collider's local points (before scale) into a body's frame: scale, turn, move.
struct ShapeFrame {
    Vector2 origin{};
    float angleDeg = 0.0f;
    Vector2 scale{1.0f, 1.0f};

    /// `local` in the body's frame.
    Vector2 apply(Vector2 local) const {
        Vector2 s{local.x * scale.x, local.y * scale.y};
        float r = angleDeg * kDegToRad;
        float c = std::cos(r), n = std::sin(r);
        return {origin.x + c * s.x - n * s.y, origin.y + n * s.x + c * s.y};
    }
    /// The larger absolute scale factor (circles stay round).
    float radiusScale() const { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }
    /// True when both frames match within float noise.
    bool sameAs(const ShapeFrame& o) const;

    /// The frame of `collider` relative to the body placed at `body`.
    static ShapeFrame relative(const Transform& collider, Pose2D body);
    /// The frame of `collider` in world space.
    static ShapeFrame world(const Transform& collider);
};

/// The axis-aligned extent (lower-left, upper-right) of a shape in its own frame.
struct ShapeExtent {
    Vector2 lower{};
    Vector2 upper{};
};

/// The extent of `shape`; an empty shape gives a zero extent at the origin.
ShapeExtent extentOf(const ColliderShape& shape);

}  // namespace engine

#pragma once
// Collider shapes and their material, layer and trigger settings. Shapes are in the body's local
// frame (units, degrees). validateShape() tells what is wrong with a shape before it reaches the
// physics engine, whose own checks abort the process.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <tl/expected.hpp>

#include "platform/core/math.h"

namespace engine {

/// Most vertices a convex polygon collider may have.
inline constexpr int kMaxPolygonVertices = 8;
/// Smallest box side or circle radius accepted, in units.
inline constexpr float kMinColliderExtent = 0.001f;
/// Smallest distance between two vertices of a polygon or between neighbours of a chain.
inline constexpr float kMinVertexSpacing = 0.005f;

/// An oriented rectangle.
struct BoxShape {
    Vector2 size{1.0f, 1.0f};
    Vector2 offset{};
    float angleDeg = 0.0f;
};

/// A circle around `offset`.
struct CircleShape {
    float radius = 0.5f;
    Vector2 offset{};
};

/// A convex polygon of 3..8 vertices in either winding; concave outlines belong in an
/// EdgeChainShape.
struct PolygonShape {
    std::vector<Vector2> vertices;
};

/// A polyline of segments, open or closed into a loop; balls glide over its inner vertices
/// without catching. Solid from both sides unless `oneSided`: a one-sided chain collides only
/// from the right of its vertex order (the outside of a counter-clockwise loop). Ray casts and
/// point queries treat both kinds alike (edges contain no points).
struct EdgeChainShape {
    std::vector<Vector2> vertices;
    bool loop = false;
    bool oneSided = false;
};

/// Any collider shape.
using ColliderShape = std::variant<BoxShape, CircleShape, PolygonShape, EdgeChainShape>;

/// Material, filtering and identity of a collider.
struct ColliderDef {
    /// A trigger (sensor) reports overlaps but never pushes anything.
    bool isTrigger = false;
    float friction = 0.4f;
    /// Restitution: 0 stops dead, 1 bounces back at the same speed.
    float bounciness = 0.0f;
    /// Mass per square unit; the body's mass is the sum over its colliders.
    float density = 1.0f;
    /// Layer 0..31, filtered by the world's LayerMatrix and the masks of queries.
    int layer = 0;
    /// Free value for the owner, usually the id of the scene object holding the collider.
    std::uint64_t userValue = 0;
};

/// Empty on success, else a message saying which value is wrong and why.
tl::expected<void, std::string> validateShape(const ColliderShape& shape);

/// Empty on success, else a message naming the bad material or layer value.
tl::expected<void, std::string> validateColliderDef(const ColliderDef& def);

}  // namespace engine

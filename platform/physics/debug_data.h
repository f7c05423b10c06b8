#pragma once
// What an overlay needs to draw the physics world: every collider's outline in world space and the
// most recent ray casts (recorded only while debug recording is on).

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics_ids.h"

namespace engine {

/// The outline kind of a collider.
enum class DebugShapeKind : std::uint8_t { Polygon, Circle, Chain };

/// One collider's outline in world space.
struct DebugShape {
    ColliderId collider;
    DebugShapeKind kind = DebugShapeKind::Polygon;
    /// Polygon corners (counter-clockwise) or chain vertices, world space.
    std::vector<Vector2> points;
    /// Circle centre, world space.
    Vector2 center{};
    float radius = 0.0f;
    /// Polygons and looped chains are closed.
    bool closed = false;
    bool isTrigger = false;
    int layer = 0;
    BodyType bodyType = BodyType::Static;
    bool awake = false;
};

/// One recorded ray cast.
struct DebugRay {
    Vector2 origin{};
    /// Where the ray stopped: the hit point, or the end of its length.
    Vector2 end{};
    bool hit = false;
    Vector2 normal{};
};

/// A snapshot for drawing; transient, rebuilt on each call.
struct PhysicsDebugData {
    std::vector<DebugShape> shapes;
    /// Oldest first.
    std::vector<DebugRay> rays;
};

}  // namespace engine

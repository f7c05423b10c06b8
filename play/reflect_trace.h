#pragma once
// The bounce part of every reflecting guide line: from a ray's hit, append the contact point,
// reflect about the surface normal and cast again from just off the surface, until a ray meets
// nothing (a last free stretch is appended) or the bounce limit is passed. The kicking player
// casts its bounce rays at half its ray length; the gun characters at the full length.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/components/physics_system.h"
#include "platform/physics/components/raycast_hit2d.h"

namespace orbitkick {

/// The two lengths of a line's bounces.
struct BounceLengths {
    /// Length of each reflected ray.
    float ray = 100.0f;
    /// Length of the free stretch after the last contact.
    float freeEnd = 100.0f;
};

/// Bounce rays start this far off the surface so that they do not report the surface they leave.
inline constexpr float kBounceSurfaceOffset = 0.0001f;

/// One bounce at `hit` of a ray that came from `origin`, and every bounce after it: appends to
/// `points` (z = 0) and counts in `currentReflections`; stops once that count exceeds
/// `maxReflections` (so at most maxReflections + 1 contacts) or at a ray that meets nothing.
inline void traceReflections(engine::PhysicsSystem& physics, std::uint32_t layerMask,
                             BounceLengths lengths, std::int32_t maxReflections,
                             std::int32_t& currentReflections, std::vector<engine::Vector3>& points,
                             engine::Vector2 origin, const engine::RaycastHit2D& hit) {
    if (currentReflections > maxReflections) return;
    engine::Vector2 contact = hit.point;
    points.push_back({contact.x, contact.y, 0.0f});
    currentReflections += 1;
    engine::Vector2 reflected =
        engine::Vector2::reflect((contact - origin).normalized(), hit.normal);
    engine::RaycastHit2D next = physics.Raycast(contact + reflected * kBounceSurfaceOffset,
                                                reflected, lengths.ray, layerMask);
    if (next) {
        // The next incoming direction starts at the contact itself, not at the shifted start.
        traceReflections(physics, layerMask, lengths, maxReflections, currentReflections, points,
                         contact, next);
    } else {
        engine::Vector2 end = contact + reflected * lengths.freeEnd;
        points.push_back({end.x, end.y, 0.0f});
    }
}

/// A whole line that bounces off whatever its first ray meets: `points` restarts at `start` and
/// `currentReflections` at 0; the first ray runs `rayLength` along `direction` (normalised) and
/// its hit goes to `reflectFurther(start, hit)`; with no hit the line ends `missLength` away. The
/// lines that give no warning colours (the gun characters', the marker preview's) are this.
template <typename ReflectFurther>
void traceBouncingLine(engine::PhysicsSystem& physics, std::uint32_t layerMask,
                       engine::Vector2 start, engine::Vector2 direction, float rayLength,
                       float missLength, std::int32_t& currentReflections,
                       std::vector<engine::Vector3>& points, ReflectFurther&& reflectFurther) {
    engine::RaycastHit2D hit = physics.Raycast(start, direction, rayLength, layerMask);
    currentReflections = 0;
    points.clear();
    points.push_back({start.x, start.y, 0.0f});
    if (hit) {
        reflectFurther(start, hit);
    } else {
        engine::Vector2 end = start + direction * missLength;
        points.push_back({end.x, end.y, 0.0f});
    }
}

}  // namespace orbitkick

#pragma once
// A contact that began during a physics step, handed out after the step by
// PhysicsWorld::takeContactEvents(). It holds handles and copies, never pointers, so handlers may
// destroy bodies while working through the list: later events then name handles that read as
// destroyed, while their user values still say which objects were involved.

#include <array>
#include <cstdint>

#include "platform/core/math.h"
#include "platform/physics/physics_ids.h"

namespace engine {

/// Two colliders started touching (collision) or overlapping (trigger).
struct ContactEvent {
    ColliderId colliderA;
    ColliderId colliderB;
    BodyId bodyA;
    BodyId bodyB;
    std::uint64_t userValueA = 0;
    std::uint64_t userValueB = 0;
    /// Either collider is a trigger; such contacts carry no points, normal or velocity.
    bool isTrigger = false;
    /// Number of valid entries in `points` (collisions: 1 or 2).
    int pointCount = 0;
    std::array<Vector2, 2> points{};
    /// Unit normal in world space, pointing from A towards B.
    Vector2 normal{};
    /// Velocity of B's body minus A's body at the first contact point, before the bounce.
    Vector2 relativeVelocity{};
};

}  // namespace engine

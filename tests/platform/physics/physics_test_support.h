#pragma once
// Small builders shared by the physics tests: static walls and dynamic balls in a PhysicsWorld.

#include <gtest/gtest.h>

#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"

namespace engine::physics_test {

/// A static body at `center` carrying one collider; fails the test on error.
inline ColliderId addStatic(PhysicsWorld& world, Vector2 center, const ColliderShape& shape,
                            ColliderDef def = {}) {
    auto body = world.createBody({.type = BodyType::Static, .position = center});
    EXPECT_TRUE(body.has_value());
    auto collider = world.createCollider(*body, shape, def);
    EXPECT_TRUE(collider.has_value()) << (collider ? "" : collider.error());
    return collider.value_or(ColliderId{});
}

/// A static axis-aligned box given by its lower-left and upper-right corners.
inline ColliderId addWall(PhysicsWorld& world, Vector2 lower, Vector2 upper, ColliderDef def = {}) {
    return addStatic(world, (lower + upper) * 0.5f, BoxShape{.size = upper - lower}, def);
}

/// A dynamic circle; returns its body.
inline BodyId addBall(PhysicsWorld& world, Vector2 position, float radius, BodyDef body = {},
                      ColliderDef def = {}) {
    body.type = BodyType::Dynamic;
    body.position = position;
    auto id = world.createBody(body);
    EXPECT_TRUE(id.has_value());
    auto collider = world.createCollider(*id, CircleShape{.radius = radius}, def);
    EXPECT_TRUE(collider.has_value()) << (collider ? "" : collider.error());
    return id.value_or(BodyId{});
}

/// Steps `count` fixed 0.02 s steps.
inline void stepMany(PhysicsWorld& world, int count) {
    for (int i = 0; i < count; ++i) world.step(0.02f);
}

inline void expectNear(Vector2 actual, Vector2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace engine::physics_test

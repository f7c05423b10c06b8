#pragma once
// Creation parameters of a rigid body, meant for designated initialisers:
//   world.createBody({.type = BodyType::Dynamic, .position = {1, 2}, .userValue = objectId});

#include <cstdint>

#include "platform/core/math.h"
#include "platform/physics/physics_ids.h"

namespace engine {

/// Everything a body starts with; defaults follow the usual 2D rigid-body defaults of scenes.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vector2 position{};
    float angleDeg = 0.0f;
    Vector2 linearVelocity{};
    float angularVelocityDeg = 0.0f;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
    /// Continuous collision against other dynamic bodies too (fast projectiles).
    bool bullet = false;
    /// Depth along the view axis (the object's z); orders point queries, smaller is nearer.
    float depth = 0.0f;
    /// Free value for the owner, usually the id of the scene object holding the body.
    std::uint64_t userValue = 0;
};

}  // namespace engine

#pragma once
// Private: turns a validated ColliderShape into Box2D fixtures on a body.

#include <box2d/box2d.h>

#include "platform/physics/collider_def.h"
#include "platform/physics/world_impl.h"

namespace engine::physics_detail {

/// Creates the fixtures of `shape` (already validated) on `body` from `base` (material, sensor,
/// user data) and fills `record`'s fixtures and outline.
void buildFixtures(b2Body& body, const ColliderShape& shape, const b2FixtureDef& base,
                   ColliderRecord& record);

}  // namespace engine::physics_detail

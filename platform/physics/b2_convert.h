/*
 * Translates vectors, body types and collider handles between the engine and Box2D. Handles travel
 * through Box2D as plain integers, so encode and decodeCollider must stay exact inverses.
 */
#pragma once
// Private: conversions between engine values and Box2D's, and the handle encoding kept in Box2D's
// fixture user data (a number, never a pointer).

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

#include "platform/core/math.h"
#include "platform/physics/physics_ids.h"

namespace engine::physics_detail {

inline b2Vec2 toB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 fromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

inline bool isFinite(float f) {
    return std::isfinite(f);
}
inline bool isFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Generation fills the high 32 bits and index the low 32: index 5, generation 2 gives 0x200000005.
// Widening comes before the shift because shifting a 32-bit value by 32 is undefined.
inline std::uint64_t encode(ColliderId id) {
    return (std::uint64_t{id.generation} << 32) | id.index;
}
inline ColliderId decodeCollider(std::uint64_t bits) {
    return {static_cast<std::uint32_t>(bits & 0xffffffffu), static_cast<std::uint32_t>(bits >> 32)};
}

inline b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    // Reached only by a value outside the enum, which is treated as an immovable body.
    return b2_staticBody;
}
inline BodyType fromB2(b2BodyType t) {
    switch (t) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            return BodyType::Dynamic;
    }
    return BodyType::Static;
}

}  // namespace engine::physics_detail

#pragma once
// Enumerations of the 2D physics components, with the member names scenes write.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/field_codec.h"
#include "platform/physics/physics_ids.h"

namespace engine {

/// How a Rigidbody2D moves: by forces, only by its velocity, or never.
ENGINE_NAMED_ENUM(RigidbodyType2D, std::uint8_t, Dynamic, Kinematic, Static)

/// How AddForce and AddTorque apply: spread over the next physics step, or at once.
ENGINE_NAMED_ENUM(ForceMode2D, std::uint8_t, Force, Impulse)

/// Discrete tests contacts at the end of each step; continuous also sweeps fast bodies.
ENGINE_NAMED_ENUM(CollisionDetectionMode2D, std::uint8_t, Discrete, Continuous)

/// The physics world's body type for a component's.
constexpr BodyType toBodyType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return BodyType::Kinematic;
        case RigidbodyType2D::Static:
            return BodyType::Static;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return BodyType::Dynamic;
}

}  // namespace engine

#pragma once
// Enumerations of the 2D physics components, with the member names scenes write.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/field_codec.h"
#include "platform/physics/physics_ids.h"

namespace engine {

/// How a Rigidbody2D moves: by forces, only by its velocity, or never.
enum class RigidbodyType2D : std::uint8_t { Dynamic, Kinematic, Static };

/// How AddForce and AddTorque apply: spread over the next physics step, or at once.
enum class ForceMode2D : std::uint8_t { Force, Impulse };

/// Discrete tests contacts at the end of each step; continuous also sweeps fast bodies.
enum class CollisionDetectionMode2D : std::uint8_t { Discrete, Continuous };

/// Scene names of RigidbodyType2D.
template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::array<std::string_view, 3> names{"Dynamic", "Kinematic", "Static"};
};

/// Scene names of ForceMode2D.
template <>
struct EnumNames<ForceMode2D> {
    static constexpr std::array<std::string_view, 2> names{"Force", "Impulse"};
};

/// Scene names of CollisionDetectionMode2D.
template <>
struct EnumNames<CollisionDetectionMode2D> {
    static constexpr std::array<std::string_view, 2> names{"Discrete", "Continuous"};
};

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

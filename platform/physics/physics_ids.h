#pragma once
// Opaque handles to bodies and colliders of a PhysicsWorld. A handle names a slot and the
// generation of that slot; once the body or collider is destroyed the slot's generation moves on,
// so an old handle reads as destroyed instead of reaching a reused slot.

#include <cstdint>

namespace engine {

/// Handle of a rigid body; the default value is the null handle (generation 0 is never issued).
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    /// True for the default-constructed handle that never named a body.
    constexpr bool isNull() const { return generation == 0; }
    constexpr bool operator==(const BodyId&) const = default;
};

/// Handle of a collider (one shape with its material, layer and trigger flag) on a body.
struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    /// True for the default-constructed handle that never named a collider.
    constexpr bool isNull() const { return generation == 0; }
    constexpr bool operator==(const ColliderId&) const = default;
};

/// How a body moves: static never moves, kinematic moves by its velocity only, dynamic by forces.
enum class BodyType : std::uint8_t { Static, Kinematic, Dynamic };

}  // namespace engine

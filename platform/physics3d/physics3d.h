#pragma once
// The 3D physics of one World: the global 3D gravity and the Rigidbody components it moves at
// the fixed physics step. Bodies are point masses with no shapes: there are no 3D collisions or
// contacts, and 3D bodies never meet the 2D colliders.
//
//   engine::installPhysics3D(world);   // a service and a frame system of `world`
//
// Each physics step (after every FixedUpdate, like the 2D physics), every enabled, active,
// non-kinematic body takes v += (gravity if useGravity + force / mass) * dt, then p += v * dt
// (semi-implicit Euler), and its object's transform moves to p.

#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/physics3d/rigidbody.h"

namespace engine {

/// The usual 3D gravity, units per second squared.
inline constexpr Vector3 kDefaultGravity3D{0.0f, -9.81f, 0.0f};

/// Steps the 3D bodies of a world.
class Physics3D final : public WorldSystem {
  public:
    /// Serves `world` (which must outlive it) and adopts the bodies it already holds.
    explicit Physics3D(World& world, Vector3 gravity = kDefaultGravity3D);
    Physics3D(const Physics3D&) = delete;
    Physics3D& operator=(const Physics3D&) = delete;

    /// The global 3D gravity.
    Vector3 gravity() const { return gravity_; }
    /// Sets the global 3D gravity; non-finite values are ignored.
    void setGravity(Vector3 value);

    /// Number of bodies taking part (enabled and active ones).
    std::size_t bodyCount() const;

    /// Moves every body by one step of `dtSec` (called by the world after every FixedUpdate).
    void fixedStep(float dtSec) override;

  private:
    friend class Rigidbody;
    void add(Rigidbody& body);
    void remove(Rigidbody& body);

    World& world_;
    Vector3 gravity_;
    std::vector<Ref<Rigidbody>> bodies_;
};

/// The world's Physics3D, made and added as a frame system (at `systemOrder`, before the 2D
/// physics' usual order is fine) on first call; later calls return the same one.
Physics3D& installPhysics3D(World& world, int systemOrder = -190);

/// The world's Physics3D (a clear error when none was installed).
inline Physics3D& physics3D(const World& world) {
    return world.requireService<Physics3D>();
}

/// The world's global 3D gravity; the default when it has no Physics3D.
Vector3 gravity3D(const World& world);

}  // namespace engine

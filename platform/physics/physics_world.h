#pragma once
// The 2D rigid-body simulation of one scene. It owns bodies and colliders and hands out opaque,
// generation-checked handles: a call on a destroyed (or null) handle does nothing and reads back
// the documented default (zero vectors, 0, false, 0 user value). Single-threaded.
//
// Timing: step() runs the solver; contacts that begin during the step are collected and handed
// out afterwards by takeContactEvents(), so handlers may destroy bodies safely. A body destroyed
// while the solver runs is removed when the step ends.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "platform/core/math.h"
#include "platform/physics/body_def.h"
#include "platform/physics/collider_def.h"
#include "platform/physics/contact_event.h"
#include "platform/physics/debug_data.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_ids.h"
#include "platform/physics/ray_cast.h"

namespace engine {

namespace physics_detail {
struct WorldState;
}

/// The usual gravity of a scene, units per second squared.
inline constexpr Vector2 kDefaultGravity{0.0f, -9.81f};
/// Solver iterations of every step.
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;

/// One physics world: bodies, colliders, contacts and queries.
class PhysicsWorld {
  public:
    /// An empty world with the given gravity.
    explicit PhysicsWorld(Vector2 gravity = kDefaultGravity);
    /// Destroys every body and collider; outstanding handles simply stop resolving.
    ~PhysicsWorld();
    /// Not copyable: handles belong to one world.
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Global gravity.
    Vector2 gravity() const;
    /// Sets global gravity; non-finite values are ignored.
    void setGravity(Vector2 gravity);

    /// Advances the world by `dtSec` (8 velocity, 3 position iterations); dt <= 0 or non-finite
    /// does nothing.
    void step(float dtSec);
    /// The contacts that began since the last call, in the order the solver found them.
    std::vector<ContactEvent> takeContactEvents();

    // Bodies.

    /// A new body, or an error naming the non-finite value of `def`.
    tl::expected<BodyId, std::string> createBody(const BodyDef& def);
    /// Destroys the body and its colliders; no-op for a stale handle.
    void destroyBody(BodyId body);
    /// True while `body` names a live body.
    bool isValid(BodyId body) const;
    /// Number of live bodies.
    std::size_t bodyCount() const;

    /// Static for a stale handle.
    BodyType bodyType(BodyId body) const;
    /// Changes how the body moves (a hurdle that starts to fall becomes dynamic).
    void setBodyType(BodyId body, BodyType type);
    /// A disabled body takes no part in the simulation or in queries (a hidden object).
    bool isEnabled(BodyId body) const;
    /// Takes the body out of (or back into) the simulation and queries.
    void setEnabled(BodyId body, bool enabled);
    /// World position of the body's origin.
    Vector2 position(BodyId body) const;
    /// Moves the body at once (teleport); wakes it.
    void setPosition(BodyId body, Vector2 position);
    /// Rotation in degrees, not wrapped.
    float angle(BodyId body) const;
    /// Turns the body at once; wakes it.
    void setAngle(BodyId body, float degrees);
    /// Units per second.
    Vector2 linearVelocity(BodyId body) const;
    /// Sets the velocity; non-finite values are ignored.
    void setLinearVelocity(BodyId body, Vector2 velocity);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity(BodyId body) const;
    /// Sets the spin; non-finite values are ignored.
    void setAngularVelocity(BodyId body, float degreesPerSec);
    /// Multiplier of global gravity for this body (0 floats).
    float gravityScale(BodyId body) const;
    /// Sets the multiplier and wakes the body so it takes effect.
    void setGravityScale(BodyId body, float scale);
    /// Sum of the colliders' area × density; 0 for static and kinematic bodies.
    float mass(BodyId body) const;
    /// Instant change of momentum at the centre of mass; wakes the body.
    void applyLinearImpulse(BodyId body, Vector2 impulse);
    /// Instant change of momentum at a world point (adds spin); wakes the body.
    void applyLinearImpulseAtPoint(BodyId body, Vector2 impulse, Vector2 worldPoint);
    /// Instant change of angular momentum (kg·m²/s, radian based); wakes the body.
    void applyAngularImpulse(BodyId body, float impulse);
    /// False while the body sleeps (or for a stale handle).
    bool isAwake(BodyId body) const;
    /// Wakes a sleeping body.
    void wake(BodyId body);
    /// The body's depth for point queries (see BodyDef::depth).
    float depth(BodyId body) const;
    /// Sets the depth; non-finite values are ignored.
    void setDepth(BodyId body, float depth);
    /// The owner's value; 0 for a stale handle.
    std::uint64_t userValue(BodyId body) const;
    /// Replaces the owner's value.
    void setUserValue(BodyId body, std::uint64_t value);
    /// The body's live colliders, in creation order.
    std::vector<ColliderId> colliders(BodyId body) const;

    // Colliders.

    /// Adds a collider to `body`, or an error saying what is wrong (stale body, bad shape or def).
    tl::expected<ColliderId, std::string> createCollider(BodyId body, const ColliderShape& shape,
                                                         const ColliderDef& def = {});
    /// Removes the collider; no-op for a stale handle.
    void destroyCollider(ColliderId collider);
    /// True while `collider` names a live collider.
    bool isValid(ColliderId collider) const;
    /// The body the collider belongs to (null handle for a stale collider).
    BodyId body(ColliderId collider) const;
    /// Layer 0..31 (0 for a stale handle).
    int layer(ColliderId collider) const;
    /// Moves the collider to `layer` (0..31) for the next query and step; false when out of range.
    bool setLayer(ColliderId collider, int layer);
    /// True for a trigger (sensor).
    bool isTrigger(ColliderId collider) const;
    /// Makes the collider a trigger or a solid; a pair already touching keeps its event.
    void setTrigger(ColliderId collider, bool isTrigger);
    /// Friction coefficient (pairs mix as the square root of the product).
    float friction(ColliderId collider) const;
    /// Sets friction; negative or non-finite values are ignored.
    void setFriction(ColliderId collider, float friction);
    /// Restitution (pairs take the larger of the two).
    float bounciness(ColliderId collider) const;
    /// Sets restitution; negative or non-finite values are ignored.
    void setBounciness(ColliderId collider, float bounciness);
    /// Mass per square unit.
    float density(ColliderId collider) const;
    /// Sets density and recomputes the body's mass.
    void setDensity(ColliderId collider, float density);
    /// The owner's value; 0 for a stale handle.
    std::uint64_t userValue(ColliderId collider) const;
    /// Replaces the owner's value.
    void setUserValue(ColliderId collider, std::uint64_t value);

    // Filtering.

    /// The matrix in force.
    const LayerMatrix& layerMatrix() const;
    /// Replaces the matrix; existing contacts are re-filtered before the next step.
    void setLayerMatrix(const LayerMatrix& matrix);
    /// Sets one symmetric pair of the matrix; false when a layer is out of range.
    bool setLayerCollision(int layerA, int layerB, bool collide);

    // Queries (see ray_cast.h for the rules).

    /// The nearest collider on a layer in `layerMask` along the ray.
    std::optional<RayHit> rayCast(Vector2 origin, Vector2 direction, float length,
                                  std::uint32_t layerMask, RayCastOptions options = {}) const;
    /// Every collider on the ray (each once, at its nearest point), nearest first.
    std::vector<RayHit> rayCastAll(Vector2 origin, Vector2 direction, float length,
                                   std::uint32_t layerMask, RayCastOptions options = {}) const;
    /// The collider containing `point` that is nearest the viewer: smallest body depth, then the
    /// most recently created. Edge chains contain no points.
    std::optional<PointHit> overlapPoint(Vector2 point, std::uint32_t layerMask,
                                         RayCastOptions options = {}) const;
    /// Every collider containing `point`, in overlapPoint's order.
    std::vector<PointHit> overlapPointAll(Vector2 point, std::uint32_t layerMask,
                                          RayCastOptions options = {}) const;

    // Debug drawing.

    /// Records ray casts (at most `maxRays`, oldest dropped) while on; off clears the record.
    void setDebugRecording(bool on, std::size_t maxRays = 256);
    /// True while ray casts are recorded.
    bool debugRecording() const;
    /// Outlines of every collider of enabled bodies and the recorded rays.
    PhysicsDebugData debugData() const;

  private:
    std::unique_ptr<physics_detail::WorldState> impl_;
};

}  // namespace engine

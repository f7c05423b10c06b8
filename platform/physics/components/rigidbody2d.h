#pragma once
// A 2D rigid body component. While enabled and active it is a body in the world's PhysicsSystem
// that carries the colliders of its object and of its descendants (those without a nearer body).
// Dynamic bodies move their object's transform after each physics step (position and z
// rotation); moving the transform from game code teleports the body.

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/components/physics_enums.h"
#include "platform/physics/physics_ids.h"

namespace engine {

class PhysicsSystem;

class Rigidbody2D final : public Component {
  public:
    /// Dynamic (default), Kinematic or Static.
    RigidbodyType2D bodyType() const { return bodyType_; }
    /// Changes how the body moves, at once.
    void setBodyType(RigidbodyType2D value);
    /// True for a kinematic body.
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    /// true makes the body kinematic, false makes a kinematic body dynamic (a static one stays).
    void setIsKinematic(bool value);
    /// False takes the body and its colliders out of the simulation and of queries.
    bool simulated() const { return simulated_; }
    /// Turns simulation of this body on or off.
    void setSimulated(bool value);

    /// Linear velocity, units per second.
    Vector2 velocity() const;
    /// Sets the linear velocity (non-finite values are ignored).
    void setVelocity(Vector2 value);
    /// Angular velocity, degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    /// Sets the angular velocity (non-finite values are ignored).
    void setAngularVelocity(float degreesPerSec);
    /// Multiplier of the world's gravity (0 floats).
    float gravityScale() const { return gravityScale_; }
    /// Sets the multiplier (non-finite values are ignored).
    void setGravityScale(float value);

    /// When true the mass follows the colliders' areas and densities; else `mass` is used.
    bool useAutoMass() const { return useAutoMass_; }
    /// Switches between automatic and set mass.
    void setUseAutoMass(bool value);
    /// The body's mass (kg); with automatic mass, the sum over its colliders.
    float mass() const;
    /// Sets the mass (used while useAutoMass is false); values below 0.0001 become 0.0001.
    void setMass(float value);
    /// Linear damping.
    float drag() const { return drag_; }
    /// Sets linear damping (negative or non-finite values are ignored).
    void setDrag(float value);
    /// Angular damping.
    float angularDrag() const { return angularDrag_; }
    /// Sets angular damping (negative or non-finite values are ignored).
    void setAngularDrag(float value);
    /// True when the body never turns.
    bool freezeRotation() const { return freezeRotation_; }
    /// Locks or frees the rotation.
    void setFreezeRotation(bool value);
    /// Discrete or Continuous (fast bodies swept against every other body).
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
    /// Sets the collision detection mode.
    void setCollisionDetectionMode(CollisionDetectionMode2D value);

    /// World position of the body (the object's x, y).
    Vector2 position() const;
    /// Moves body and object there at once (a teleport).
    void setPosition(Vector2 value);
    /// Rotation about z in degrees.
    float rotation() const;
    /// Turns body and object at once.
    void setRotation(float degrees);

    /// Pushes the body: Force acts over the next physics step, Impulse changes momentum at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Turns the body: torque in N·m (Force) or angular impulse in kg·m²/s (Impulse).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to `position` during the next physics step, sweeping through the way (at
    /// most 2 units per step, the solver's speed limit).
    void MovePosition(Vector2 position);
    /// Turns the body to `angleDeg` during the next physics step.
    void MoveRotation(float angleDeg);
    /// False while the body sleeps.
    bool IsAwake() const;
    /// Wakes a sleeping body.
    void WakeUp();
    /// True while the body exists in the physics world.
    bool isAttached() const { return !body_.isNull(); }

    /// Creates the body (a clear error when the world has no PhysicsSystem).
    void OnEnable() override;
    /// Removes the body; colliders still enabled get a static body of their own.
    void OnDisable() override;

  private:
    friend class PhysicsSystem;

    PhysicsSystem* system() const;
    /// Settings that only a new body can take (damping, rotation lock, continuous sweeps).
    void recreate();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    Vector2 velocity_{};
    float angularVelocity_ = 0.0f;
    float gravityScale_ = 1.0f;
    bool useAutoMass_ = false;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;

    // Physics state, kept by the PhysicsSystem.
    BodyId body_;
    std::uint64_t syncedVersion_ = 0;
    Vector2 syncedPosition_{};
    float syncedAngleZ_ = 0.0f;
    Vector2 bodyPosition_{};
    float bodyAngle_ = 0.0f;
    Vector2 pendingForce_{};
    float pendingTorque_ = 0.0f;
    std::optional<Vector2> pendingMove_;
    std::optional<float> pendingTurn_;
    std::optional<Vector2> restoreVelocity_;
    std::optional<float> restoreSpin_;
};

}  // namespace engine

#pragma once
// A 3D rigid body: a point mass at its object's position that the world's Physics3D moves every
// physics step (semi-implicit Euler under the global 3D gravity). There are no 3D colliders: a
// body never meets anything, it only flies.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Physics3D;

/// A 3D body whose position is its object's world position.
class Rigidbody final : public Component {
  public:
    /// Linear velocity, units per second.
    Vector3 velocity{};
    /// Whether the global 3D gravity accelerates this body.
    bool useGravity = true;
    /// Mass in kg; forces are divided by it (values below 0.0001 count as 0.0001).
    float mass = 1.0f;
    /// A kinematic body is never moved by the physics (neither by velocity, gravity nor forces);
    /// game code moves its transform.
    bool isKinematic = false;

    /// The body's position: its object's world position.
    Vector3 position() const;
    /// Moves the body (and its object) to world position `value`.
    void setPosition(Vector3 value);
    /// Adds a force (newtons) acting through the next physics step only.
    void AddForce(Vector3 force);
    /// The force gathered for the next step.
    Vector3 pendingForce() const { return pendingForce_; }

    /// Joins the world's Physics3D (when it has one).
    void OnEnable() override;
    /// Leaves the world's Physics3D.
    void OnDisable() override;

  private:
    friend class Physics3D;
    Vector3 pendingForce_{};
    bool listed_ = false;  // in its Physics3D's body list
};

}  // namespace engine

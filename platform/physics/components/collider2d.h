#pragma once
// The base of every 2D collider component. While enabled and active, a collider is a shape in the
// PhysicsSystem of its world: on the nearest enabled Rigidbody2D of its object or an ancestor, or
// on a static body of its own when there is none. Its layer is its object's layer; its transform's
// scale applies to the shape.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/collider_def.h"
#include "platform/physics/components/bounds.h"
#include "platform/physics/components/shape_frame.h"
#include "platform/physics/physics_ids.h"

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
  public:
    /// A trigger reports overlaps (OnTriggerEnter2D) and never pushes anything.
    bool isTrigger() const { return isTrigger_; }
    /// Makes the collider a trigger or a solid at once.
    void setIsTrigger(bool value);
    /// Shift of the shape in the object's local space (scaled with it).
    Vector2 offset() const { return offset_; }
    /// Moves the shape; rebuilds it when attached.
    void setOffset(Vector2 value);
    /// Friction coefficient (default 0.4).
    float friction() const { return friction_; }
    /// Sets friction; negative or non-finite values are ignored.
    void setFriction(float value);
    /// Restitution: 0 stops dead, 1 bounces back at the same speed.
    float bounciness() const { return bounciness_; }
    /// Sets restitution; negative or non-finite values are ignored.
    void setBounciness(float value);
    /// Mass per square unit; counts when the body uses automatic mass.
    float density() const { return density_; }
    /// Sets density; negative or non-finite values are ignored.
    void setDensity(float value);

    /// The body this collider is attached to, or nullptr (none, or a static body of its own).
    Rigidbody2D* attachedRigidbody() const;
    /// World-space extent of the shape as placed now (computed from the transform).
    Bounds bounds() const;
    /// True while the collider is a live shape in the physics world.
    bool isAttached() const { return !collider_.isNull(); }
    /// True when the world point lies inside this collider's shape (edges contain none).
    bool OverlapPoint(Vector2 point) const;

    /// Creates the shape in the world's PhysicsSystem (a clear error when there is none).
    void OnEnable() final;
    /// Removes the shape from the physics world.
    void OnDisable() final;

    /// The shape in `frame` (the body's frame, or world space for bounds).
    virtual ColliderShape shapeIn(const ShapeFrame& frame) const = 0;

  protected:
    Collider2D() = default;
    /// A shape setting changed: rebuild the shape when attached.
    void shapeChanged();

  private:
    friend class PhysicsSystem;

    PhysicsSystem* system() const;

    bool isTrigger_ = false;
    Vector2 offset_{};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;

    // Physics state, kept by the PhysicsSystem.
    ColliderId collider_;
    BodyId ownBody_;
    Ref<Rigidbody2D> attachedTo_;
    ShapeFrame frame_;
    Pose2D ownPose_;
    std::uint64_t syncedVersion_ = 0;
};

}  // namespace engine

#pragma once
// What OnCollisionEnter2D receives: the other side of the contact and where it touched. Seen from
// the receiving object: `collider`, `rigidbody`, `gameObject` and `transform` are the OTHER
// object's; `otherCollider` and `otherRigidbody` are the receiver's own. The references read as
// empty once their objects are freed, so a copy kept past the frame is safe.

#include <cstddef>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/components/collider2d.h"
#include "platform/physics/components/rigidbody2d.h"

namespace engine {

/// One point where two colliders touch.
struct ContactPoint2D {
    /// World-space contact point.
    Vector2 point{};
    /// Unit normal pointing from the other collider into the receiver (the push it gets).
    Vector2 normal{};
    /// Velocity of the other body relative to the receiver's, before the bounce.
    Vector2 relativeVelocity{};
};

/// A collision that began during the last physics step.
struct Collision2D {
    /// The other object's collider.
    Ref<Collider2D> collider;
    /// The receiver's own collider.
    Ref<Collider2D> otherCollider;
    /// The other object's body (empty for a collider on a static body of its own).
    Ref<Rigidbody2D> rigidbody;
    /// The receiver's own body.
    Ref<Rigidbody2D> otherRigidbody;
    /// The other collider's object.
    Ref<GameObject> gameObject;
    /// The other collider's transform.
    Ref<Transform> transform;
    /// One or two contact points.
    std::vector<ContactPoint2D> contacts;
    /// Velocity of the other body relative to the receiver's at the first point, before the bounce.
    Vector2 relativeVelocity{};

    /// Number of contact points.
    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// Contact point `index` (0 .. contactCount() - 1).
    const ContactPoint2D& GetContact(int index) const {
        return contacts.at(static_cast<std::size_t>(index));
    }
};

}  // namespace engine

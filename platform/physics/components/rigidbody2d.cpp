/*
 * Keeps a body's settings in fields and, while the body is attached, hands changes on to the
 * PhysicsSystem. Settings a live body can take are passed on directly, while damping, rotation
 * lock and detection mode go through recreate. Getters for velocity and pose ask the live body and
 * fall back to the field or the transform when there is none. Impulses act at once, but forces and
 * MovePosition or MoveRotation targets wait in pending fields for the physics step.
 */
#include "platform/physics/components/rigidbody2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/components/physics_system.h"

namespace engine {

namespace {
bool finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool usable(float value) {
    return std::isfinite(value) && value >= 0.0f;
}
}  // namespace

PhysicsSystem* Rigidbody2D::system() const {
    return world().service<PhysicsSystem>();
}

void Rigidbody2D::OnEnable() {
    world().requireService<PhysicsSystem>().attachBody(*this);
}

// A missing system is accepted here, unlike in OnEnable, so disabling still works in a world that
// has none. Passing true asks for the colliders to be given a new home.
void Rigidbody2D::OnDisable() {
    if (PhysicsSystem* s = system()) s->detachBody(*this, true);
}

// Swaps the body for a new one. Passing false skips rehoming the colliders, because a new body
// follows at once. With no body attached there is nothing to swap, and the changed field simply
// stays stored.
void Rigidbody2D::recreate() {
    PhysicsSystem* s = system();
    if (!s || !isAttached()) return;
    s->detachBody(*this, false);
    s->attachBody(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D value) {
    if (value == bodyType_) return;
    bodyType_ = value;
    PhysicsSystem* s = system();
    if (!s || !isAttached()) return;
    s->physics_.setBodyType(body_, toBodyType(value));
    s->applyMass(*this);
}

void Rigidbody2D::setIsKinematic(bool value) {
    if (value) {
        setBodyType(RigidbodyType2D::Kinematic);
    } else if (bodyType_ == RigidbodyType2D::Kinematic) {
        setBodyType(RigidbodyType2D::Dynamic);
    }
}

void Rigidbody2D::setSimulated(bool value) {
    simulated_ = value;
    if (PhysicsSystem* s = system(); s && isAttached()) s->physics_.setEnabled(body_, value);
}

Vector2 Rigidbody2D::velocity() const {
    PhysicsSystem* s = system();
    return s && isAttached() ? s->physics_.linearVelocity(body_) : velocity_;
}

void Rigidbody2D::setVelocity(Vector2 value) {
    if (!finite(value)) return;
    // While attached, the getter reads the body, so this field can differ from the real speed.
    velocity_ = value;
    if (PhysicsSystem* s = system(); s && isAttached()) s->physics_.setLinearVelocity(body_, value);
}

float Rigidbody2D::angularVelocity() const {
    PhysicsSystem* s = system();
    return s && isAttached() ? s->physics_.angularVelocity(body_) : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSec) {
    if (!std::isfinite(degreesPerSec)) return;
    // A body whose rotation is frozen has no inertia to spin down: it must not start spinning.
    if (freezeRotation_) degreesPerSec = 0.0f;
    angularVelocity_ = degreesPerSec;
    if (PhysicsSystem* s = system(); s && isAttached())
        s->physics_.setAngularVelocity(body_, degreesPerSec);
}

void Rigidbody2D::setGravityScale(float value) {
    if (!std::isfinite(value)) return;
    gravityScale_ = value;
    if (PhysicsSystem* s = system(); s && isAttached()) s->physics_.setGravityScale(body_, value);
}

void Rigidbody2D::setUseAutoMass(bool value) {
    if (value == useAutoMass_) return;
    useAutoMass_ = value;
    if (PhysicsSystem* s = system(); s && isAttached()) s->applyMass(*this);
}

float Rigidbody2D::mass() const {
    PhysicsSystem* s = system();
    // Automatic mass is known only to a live body; before attachment the set value is returned
    // instead, 1 by default.
    if (useAutoMass_ && s && isAttached()) return s->physics_.mass(body_);
    return mass_;
}

void Rigidbody2D::setMass(float value) {
    if (!std::isfinite(value)) return;
    mass_ = std::max(value, 0.0001f);
    if (PhysicsSystem* s = system(); s && isAttached()) s->applyMass(*this);
}

void Rigidbody2D::setDrag(float value) {
    // Here and in the next three setters an unchanged value returns early, which spares replacing
    // the body for nothing.
    if (!usable(value) || value == drag_) return;
    drag_ = value;
    recreate();
}

void Rigidbody2D::setAngularDrag(float value) {
    if (!usable(value) || value == angularDrag_) return;
    angularDrag_ = value;
    recreate();
}

void Rigidbody2D::setFreezeRotation(bool value) {
    if (value == freezeRotation_) return;
    freezeRotation_ = value;
    recreate();
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D value) {
    if (value == collisionDetection_) return;
    collisionDetection_ = value;
    recreate();
}

Vector2 Rigidbody2D::position() const {
    PhysicsSystem* s = system();
    return s && isAttached() ? s->physics_.position(body_) : transform().position().xy();
}

void Rigidbody2D::setPosition(Vector2 value) {
    if (!finite(value)) return;
    Transform& t = transform();
    // The transform is written first because pushPose is given no target of its own. The object's
    // z is kept.
    t.setPosition({value.x, value.y, t.position().z});
    if (PhysicsSystem* s = system(); s && isAttached()) s->pushPose(*this);
}

float Rigidbody2D::rotation() const {
    PhysicsSystem* s = system();
    return s && isAttached() ? s->physics_.angle(body_) : transform().angleZ();
}

void Rigidbody2D::setRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    Transform& t = transform();
    // Applies just the missing turn about z, in front of the current rotation, so tilt about other
    // axes is not reset. At 30 degrees with 90 asked for, the turn is 60.
    t.setRotation(Quaternion::fromZ(degrees - t.angleZ()) * t.rotation());
    if (PhysicsSystem* s = system(); s && isAttached()) s->pushPose(*this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    PhysicsSystem* s = system();
    if (!finite(force) || !s || !isAttached()) return;
    if (mode == ForceMode2D::Impulse) {
        s->physics_.applyLinearImpulse(body_, force);
    } else {
        // Forces add up until the step: (1, 0) and then (2, 0) leave (3, 0) pending. Without a
        // body the call returns earlier, so nothing builds up.
        pendingForce_ += force;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    PhysicsSystem* s = system();
    if (!std::isfinite(torque) || !s || !isAttached()) return;
    if (mode == ForceMode2D::Impulse) {
        s->physics_.applyAngularImpulse(body_, torque);
    } else {
        pendingTorque_ += torque;
    }
}

void Rigidbody2D::MovePosition(Vector2 position) {
    // A later call replaces the earlier target instead of adding to it, and no attached body is
    // needed to store one.
    if (finite(position)) pendingMove_ = position;
}

void Rigidbody2D::MoveRotation(float angleDeg) {
    if (std::isfinite(angleDeg)) pendingTurn_ = angleDeg;
}

bool Rigidbody2D::IsAwake() const {
    PhysicsSystem* s = system();
    return s && isAttached() && s->physics_.isAwake(body_);
}

void Rigidbody2D::WakeUp() {
    if (PhysicsSystem* s = system(); s && isAttached()) s->physics_.wake(body_);
}

}  // namespace engine

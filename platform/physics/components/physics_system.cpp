// The physics step of a World: sync moved transforms in, step, write moving bodies back out.

#include "platform/physics/components/physics_system.h"

#include <chrono>
#include <cmath>

#include "platform/core/frame_times.h"
#include "platform/core/game_object.h"

namespace engine {

namespace {

// Turn a transform to `angleDeg` about z. A rotation about z only is set exactly (no drift over
// many steps); one that also turns about in-plane axes (a rolling ball) keeps those and is turned
// by the change alone.
void turnAboutZ(Transform& t, float angleDeg, float deltaDeg) {
    Quaternion q = t.rotation();
    if (std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f) {
        t.setRotation(Quaternion::fromZ(angleDeg));
    } else {
        t.setRotation(Quaternion::fromZ(deltaDeg) * q);
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world, Vector2 gravity) : world_(world), physics_(gravity) {
}

PhysicsSystem::~PhysicsSystem() {
    for (auto& ref : rigidbodies_) {
        if (Rigidbody2D* rb = ref.get()) rb->body_ = {};
    }
    for (auto& ref : colliders_) {
        if (Collider2D* c = ref.get()) {
            c->collider_ = {};
            c->ownBody_ = {};
            c->attachedTo_.reset();
        }
    }
}

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    physics_.setLayerCollision(layerA, layerB, !ignore);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !physics_.layerMatrix().collides(layerA, layerB);
}

Collider2D* PhysicsSystem::colliderOf(std::uint64_t userValue) const {
    auto it = colliderByValue_.find(userValue);
    return it == colliderByValue_.end() ? nullptr : it->second.get();
}

// ---- sync in ----

void PhysicsSystem::pushPose(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    std::uint64_t version = t.version();
    if (version == rb.syncedVersion_) return;
    rb.syncedVersion_ = version;
    Vector3 p = t.position();
    float angle = t.angleZ();
    if (p.xy() != rb.syncedPosition_) {
        physics_.setPosition(rb.body_, p.xy());
        rb.bodyPosition_ = p.xy();
    }
    if (angle != rb.syncedAngleZ_) {
        physics_.setAngle(rb.body_, angle);
        rb.bodyAngle_ = angle;
    }
    physics_.setDepth(rb.body_, p.z);
    rb.syncedPosition_ = p.xy();
    rb.syncedAngleZ_ = angle;
}

void PhysicsSystem::pushOwnPose(Collider2D& c) {
    const Transform& t = c.transform();
    Pose2D pose = Pose2D::of(t);
    if (pose.position != c.ownPose_.position) physics_.setPosition(c.ownBody_, pose.position);
    if (pose.angleDeg != c.ownPose_.angleDeg) physics_.setAngle(c.ownBody_, pose.angleDeg);
    physics_.setDepth(c.ownBody_, t.position().z);
    c.ownPose_ = pose;
}

PhysicsSystem::SyncStamps PhysicsSystem::stamps() const {
    return {Transform::changeStamp(), world_.activityStamp(), attachments_};
}

bool PhysicsSystem::inSync() const {
    for (const auto& ref : rigidbodies_) {
        const Rigidbody2D* rb = ref.get();
        if (!rb || !rb->isActiveAndEnabled() || rb->transform().version() != rb->syncedVersion_)
            return false;
    }
    for (const auto& ref : colliders_) {
        const Collider2D* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || c->transform().version() != c->syncedVersion_)
            return false;
    }
    return true;
}

void PhysicsSystem::syncTransforms() {
    // The aim line casts a hundred rays a frame and nothing moves between two of them: the
    // stamps say so without looking at any body, so a ray costs the same however many there are.
    const SyncStamps now = stamps();
    if (now == syncedAt_) return;
    // Taken before the work: if the sync itself attaches or detaches, the next call looks again.
    syncedAt_ = now;
    if (inSync()) return;
    // Bodies first: a collider's shape is placed relative to its body's transform.
    for (auto& ref : std::vector(rigidbodies_)) {
        Rigidbody2D* rb = ref.get();
        if (!rb || !rb->isAttached()) continue;
        if (!rb->isActiveAndEnabled()) {
            // Destroyed this frame: it leaves the world now, not when it is freed.
            detachBody(*rb, true);
            continue;
        }
        pushPose(*rb);
    }
    for (auto& ref : std::vector(colliders_)) {
        Collider2D* c = ref.get();
        if (!c || !c->isAttached()) continue;
        if (!c->isActiveAndEnabled()) {
            detachCollider(*c);
            continue;
        }
        const Transform& t = c->transform();
        std::uint64_t version = t.version();
        if (version == c->syncedVersion_) continue;
        c->syncedVersion_ = version;
        // Re-parented under (or away from) a body, moved relative to its body, or rescaled.
        Rigidbody2D* rb = bodyFor(*c);
        ShapeFrame frame = rb ? ShapeFrame::relative(t, Pose2D::of(rb->transform()))
                              : ShapeFrame{{}, 0.0f, t.lossyScale().xy()};
        if (rb != c->attachedTo_.get() || !frame.sameAs(c->frame_)) {
            rebuildCollider(*c);
        } else if (!rb) {
            pushOwnPose(*c);
        }
    }
}

// ---- the step ----

void PhysicsSystem::applyPending(float dtSec) {
    for (auto& ref : rigidbodies_) {
        Rigidbody2D* rb = ref.get();
        if (!rb || !rb->isAttached()) continue;
        BodyId body = rb->body_;
        if (rb->pendingForce_ != Vector2{}) {
            // A force acting for one step is the impulse force x dt.
            physics_.applyLinearImpulse(body, rb->pendingForce_ * dtSec);
            rb->pendingForce_ = {};
        }
        if (rb->pendingTorque_ != 0.0f) {
            physics_.applyAngularImpulse(body, rb->pendingTorque_ * dtSec);
            rb->pendingTorque_ = 0.0f;
        }
        // A move is a velocity that reaches the target in this step; the old one returns after.
        if (rb->pendingMove_) {
            rb->restoreVelocity_ = physics_.linearVelocity(body);
            physics_.setLinearVelocity(body, (*rb->pendingMove_ - physics_.position(body)) / dtSec);
            rb->pendingMove_.reset();
        }
        if (rb->pendingTurn_) {
            rb->restoreSpin_ = physics_.angularVelocity(body);
            physics_.setAngularVelocity(body, (*rb->pendingTurn_ - physics_.angle(body)) / dtSec);
            rb->pendingTurn_.reset();
        }
    }
}

void PhysicsSystem::writeBack() {
    for (auto& ref : std::vector(rigidbodies_)) {
        Rigidbody2D* rb = ref.get();
        if (!rb || !rb->isAttached()) continue;
        BodyId body = rb->body_;
        if (rb->restoreVelocity_) {
            physics_.setLinearVelocity(body, *rb->restoreVelocity_);
            rb->restoreVelocity_.reset();
        }
        if (rb->restoreSpin_) {
            physics_.setAngularVelocity(body, *rb->restoreSpin_);
            rb->restoreSpin_.reset();
        }
        if (rb->bodyType_ == RigidbodyType2D::Static) continue;
        Vector2 position = physics_.position(body);
        float angle = physics_.angle(body);
        bool moved = position != rb->bodyPosition_;
        float turn = angle - rb->bodyAngle_;
        if (!moved && turn == 0.0f) continue;
        Transform& t = rb->transform();
        if (moved) t.setPosition({position.x, position.y, t.position().z});
        if (turn != 0.0f) turnAboutZ(t, angle, turn);
        rb->bodyPosition_ = position;
        rb->bodyAngle_ = angle;
        rb->syncedVersion_ = t.version();
        rb->syncedPosition_ = t.position().xy();
        rb->syncedAngleZ_ = t.angleZ();
    }
}

void PhysicsSystem::fixedStep(float dtSec) {
    const auto start = std::chrono::steady_clock::now();
    syncTransforms();
    applyPending(dtSec);
    physics_.step(dtSec);
    writeBack();
    deliverContacts(physics_.takeContactEvents());
    // For the F3 readout; the contact callbacks above are the game's, but they are part of what
    // a step costs.
    if (auto* times = world_.service<FrameTimes>()) times->addPhysics(secondsSince(start));
}

void PhysicsSystem::layerChanged(GameObject& object) {
    for (Collider2D* c : object.GetComponents<Collider2D>()) {
        if (!c->isAttached()) continue;
        if (!physics_.setLayer(c->collider_, object.layer())) {
            logProblem(*c, "layer " + std::to_string(object.layer()) +
                               " is outside 0..31; the collider stays on layer " +
                               std::to_string(physics_.layer(c->collider_)));
        }
    }
}

}  // namespace engine

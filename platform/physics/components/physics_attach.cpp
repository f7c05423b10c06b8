// How Rigidbody2D and Collider2D components become bodies and shapes of the physics world, and
// stop being them.

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/physics/components/physics_system.h"

namespace engine {

namespace {

// Also drops references whose object has been freed, so the lists don't collect dead entries.
template <class T>
void eraseRef(std::vector<Ref<T>>& list, const T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}

}  // namespace

void PhysicsSystem::logProblem(const Component& c, const std::string& what) {
    world_.log().write("Physics: " + c.typeName() + " on '" + c.gameObject().path() + "': " + what);
}

// Walks from the collider's own object up through its parents, so the nearest enabled body wins.
// The body found need not be attached yet; attachCollider handles that case.
Rigidbody2D* PhysicsSystem::bodyFor(const Collider2D& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (Rigidbody2D* rb : t->gameObject().GetComponents<Rigidbody2D>())
            if (rb->enabled()) return rb;
    return nullptr;
}

BodyDef PhysicsSystem::bodyDefOf(const Rigidbody2D& rb) const {
    const Transform& t = rb.transform();
    Vector3 p = t.position();
    return {.type = toBodyType(rb.bodyType_),
            .position = p.xy(),
            .angleDeg = t.angleZ(),
            .linearVelocity = rb.velocity_,
            .angularVelocityDeg = rb.freezeRotation_ ? 0.0f : rb.angularVelocity_,
            .gravityScale = rb.gravityScale_,
            .linearDamping = rb.drag_,
            .angularDamping = rb.angularDrag_,
            .fixedRotation = rb.freezeRotation_,
            .bullet = rb.collisionDetection_ == CollisionDetectionMode2D::Continuous,
            .depth = p.z,
            .userValue = rb.instanceId()};
}

// Creates the body, records the pose it was made from, then gathers the colliders that belong to
// it. If creation fails, the problem is logged and the component stays unattached.
void PhysicsSystem::attachBody(Rigidbody2D& rb) {
    if (rb.isAttached()) return;
    auto made = physics_.createBody(bodyDefOf(rb));
    if (!made) {
        logProblem(rb, made.error());
        return;
    }
    rb.body_ = *made;
    // Part of the stamps that syncTransforms compares, so the next sync looks at the bodies again.
    ++attachments_;
    const Transform& t = rb.transform();
    // The synced values tell pushPose that this pose is already in the physics world; the body
    // values below are what writeBack compares with to see whether the body moved.
    rb.syncedVersion_ = t.version();
    rb.syncedPosition_ = t.position().xy();
    rb.syncedAngleZ_ = t.angleZ();
    rb.bodyPosition_ = rb.syncedPosition_;
    rb.bodyAngle_ = rb.syncedAngleZ_;
    if (!rb.simulated_) physics_.setEnabled(rb.body_, false);
    rigidbodies_.emplace_back(&rb);

    // Take over the colliders below that have no nearer body, also those that had a static body
    // of their own until now.
    std::vector<Ref<Collider2D>> below;
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
        below.emplace_back(c);
    for (auto& ref : below) {
        Collider2D* c = ref.get();
        // A collider under a nearer enabled body belongs to that one, so it is left alone.
        if (!c || !c->isActiveAndEnabled() || bodyFor(*c) != &rb) continue;
        if (c->isAttached()) {
            if (c->attachedTo_.get() == &rb) continue;
            // attachCollider returns early for an attached collider, so the old shape and any
            // static body of its own must go first.
            detachCollider(*c);
        }
        attachCollider(*c);
    }
    applyMass(rb);
}

// Saves the velocities, destroys the body and clears the state of its colliders by hand. With
// `rehomeColliders` set, those still active are then attached again wherever bodyFor places them.
void PhysicsSystem::detachBody(Rigidbody2D& rb, bool rehomeColliders) {
    if (!rb.isAttached()) return;
    ++attachments_;
    // Kept so that the body goes on as it was when it comes back.
    rb.velocity_ = physics_.linearVelocity(rb.body_);
    rb.angularVelocity_ = physics_.angularVelocity(rb.body_);
    // Collected before the body goes, since attachedTo_ is the link used to find them and is reset
    // below.
    std::vector<Ref<Collider2D>> carried;
    for (auto& ref : colliders_)
        if (ref && ref->attachedTo_.get() == &rb) carried.push_back(ref);
    // Destroying the body takes its shapes with it.
    physics_.destroyBody(rb.body_);
    for (auto& ref : carried) {
        Collider2D& c = *ref;
        c.collider_ = {};
        c.attachedTo_.reset();
        eraseRef(colliders_, c);
        colliderByValue_.erase(c.instanceId());
    }
    rb.body_ = {};
    // Forces and moves still waiting are dropped, so they can't act on a body created later.
    rb.pendingForce_ = {};
    rb.pendingTorque_ = 0.0f;
    rb.pendingMove_.reset();
    rb.pendingTurn_.reset();
    rb.restoreVelocity_.reset();
    rb.restoreSpin_.reset();
    eraseRef(rigidbodies_, rb);
    if (!rehomeColliders) return;
    for (auto& ref : carried)
        if (Collider2D* c = ref.get(); c && c->isActiveAndEnabled()) attachCollider(*c);
}

// Places the collider on the body bodyFor finds, or on a new static body at its own pose. The
// collider's state is written only once the shape exists, so a failure leaves it detached.
void PhysicsSystem::attachCollider(Collider2D& c) {
    if (c.isAttached()) return;
    Rigidbody2D* rb = bodyFor(c);
    if (rb && !rb->isAttached()) {
        // The body's own OnEnable may not have run yet (objects built from data); it takes this
        // collider over as it starts.
        attachBody(*rb);
        // Either attachBody has already attached this collider, or the body could not be created
        // and there is nothing to attach to.
        if (c.isAttached() || !rb->isAttached()) return;
    }

    const Transform& t = c.transform();
    BodyId body;
    ShapeFrame frame;
    if (rb) {
        body = rb->body_;
        // The shape is expressed relative to the body's pose, so a collider on a child object
        // keeps its place as the body moves.
        frame = ShapeFrame::relative(t, Pose2D::of(rb->transform()));
    } else {
        Pose2D pose = Pose2D::of(t);
        auto own = physics_.createBody({.type = BodyType::Static,
                                        .position = pose.position,
                                        .angleDeg = pose.angleDeg,
                                        .depth = t.position().z,
                                        .userValue = c.instanceId()});
        if (!own) {
            logProblem(c, own.error());
            return;
        }
        body = *own;
        // The static body already carries position and angle, so the frame holds only the scale;
        // repeating the pose here would apply it twice.
        frame = {{}, 0.0f, t.lossyScale().xy()};
        c.ownPose_ = pose;
    }

    ColliderDef def{.isTrigger = c.isTrigger_,
                    .friction = c.friction_,
                    .bounciness = c.bounciness_,
                    .density = c.density_,
                    .layer = c.gameObject().layer(),
                    .userValue = c.instanceId()};
    auto made = physics_.createCollider(body, c.shapeIn(frame), def);
    if (!made) {
        // Only the static body made above is removed; a Rigidbody2D's body may carry other shapes.
        if (!rb) physics_.destroyBody(body);
        logProblem(c, made.error());
        return;
    }
    c.collider_ = *made;
    ++attachments_;
    // Exactly one of ownBody_ and attachedTo_ is set while attached. detachCollider relies on this
    // to choose between destroying a body and destroying one shape.
    c.ownBody_ = rb ? BodyId{} : body;
    c.attachedTo_.reset(rb);
    c.frame_ = frame;
    c.syncedVersion_ = t.version();
    colliders_.emplace_back(&c);
    // Lets colliderOf turn the user value in hits and contact events back into the component.
    colliderByValue_[c.instanceId()] = Ref<Collider2D>(&c);
    if (rb) applyMass(*rb);
}

void PhysicsSystem::detachCollider(Collider2D& c) {
    if (!c.isAttached()) return;
    ++attachments_;
    // Read before the reset below, because the body's mass must be spread again once this shape is
    // gone.
    Rigidbody2D* rb = c.attachedTo_.get();
    if (!c.ownBody_.isNull()) {
        physics_.destroyBody(c.ownBody_);
    } else {
        physics_.destroyCollider(c.collider_);
    }
    c.collider_ = {};
    c.ownBody_ = {};
    c.attachedTo_.reset();
    eraseRef(colliders_, c);
    colliderByValue_.erase(c.instanceId());
    if (rb) applyMass(*rb);
}

// Attaching afresh asks bodyFor again, so this serves re-parenting as well as a changed shape. An
// inactive collider is only detached.
void PhysicsSystem::rebuildCollider(Collider2D& c) {
    detachCollider(c);
    if (c.isActiveAndEnabled()) attachCollider(c);
}

void PhysicsSystem::applyMass(Rigidbody2D& rb) {
    if (!rb.isAttached()) return;
    std::vector<std::pair<ColliderId, float>> shapes;
    for (ColliderId id : physics_.colliders(rb.body_))
        if (Collider2D* c = colliderOf(physics_.userValue(id)))
            shapes.emplace_back(id, c->density_);
    // With automatic mass, or on a body that isn't dynamic, each collider simply keeps its own
    // density.
    if (rb.useAutoMass_ || rb.bodyType_ != RigidbodyType2D::Dynamic) {
        for (auto [id, density] : shapes) physics_.setDensity(id, density);
        return;
    }
    // A set mass is spread over the colliders by area: with density 1 the mass is the area.
    for (auto [id, density] : shapes) physics_.setDensity(id, 1.0f);
    float area = physics_.mass(rb.body_);
    // Written as a negated test so that NaN is refused along with zero; the densities then stay at
    // 1.
    if (!(area > 0.0f)) return;
    // For example, areas 1 and 3 with a mass of 8 give density 8 / 4 = 2, so the shapes weigh 2
    // and 6.
    for (auto [id, density] : shapes) physics_.setDensity(id, rb.mass_ / area);
}

}  // namespace engine

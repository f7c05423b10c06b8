/*
 * Holds the settings that the collider shapes share and passes changes on to the PhysicsSystem.
 * Enabling attaches the collider and disabling detaches it; the setters store an accepted value
 * first, so one set while detached is used at the next attach. Trigger flag, friction and
 * bounciness go straight to the live shape, while geometry changes go through shapeChanged(),
 * which rebuilds it.
 */
#include "platform/physics/components/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/components/physics_system.h"
#include "platform/physics/components/rigidbody2d.h"

namespace engine {

namespace {
bool usable(float value) {
    return std::isfinite(value) && value >= 0.0f;
}
}  // namespace

PhysicsSystem* Collider2D::system() const {
    return world().service<PhysicsSystem>();
}

void Collider2D::OnEnable() {
    world().requireService<PhysicsSystem>().attachCollider(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsSystem* s = system()) s->detachCollider(*this);
}

void Collider2D::setIsTrigger(bool value) {
    isTrigger_ = value;
    if (PhysicsSystem* s = system(); s && isAttached()) s->physics_.setTrigger(collider_, value);
}

void Collider2D::setOffset(Vector2 value) {
    if (value == offset_) return;
    offset_ = value;
    shapeChanged();
}

void Collider2D::setFriction(float value) {
    if (!usable(value)) return;
    friction_ = value;
    if (PhysicsSystem* s = system(); s && isAttached()) s->physics_.setFriction(collider_, value);
}

void Collider2D::setBounciness(float value) {
    if (!usable(value)) return;
    bounciness_ = value;
    if (PhysicsSystem* s = system(); s && isAttached()) s->physics_.setBounciness(collider_, value);
}

void Collider2D::setDensity(float value) {
    if (!usable(value)) return;
    density_ = value;
    PhysicsSystem* s = system();
    if (!s || !isAttached()) return;
    // On a Rigidbody2D the density can't be set alone: with a set mass, applyMass derives one
    // density for all the body's shapes.
    if (Rigidbody2D* rb = attachedTo_.get()) {
        s->applyMass(*rb);
    } else {
        s->physics_.setDensity(collider_, value);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return attachedTo_.get();
}

Bounds Collider2D::bounds() const {
    // Uses the world frame, not the stored one, so this also works while detached.
    ShapeExtent e = extentOf(shapeIn(ShapeFrame::world(transform())));
    float z = transform().position().z;
    return Bounds::fromMinMax({e.lower.x, e.lower.y, z}, {e.upper.x, e.upper.y, z});
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    PhysicsSystem* s = system();
    if (!s || !isAttached()) return false;
    s->syncTransforms();
    // The sync may have detached or rebuilt this collider, so the earlier check no longer holds.
    if (!isAttached()) return false;
    auto hits = s->physics_.overlapPointAll(point, kAllLayers, {.hitTriggers = true});
    return std::any_of(hits.begin(), hits.end(),
                       [this](const PointHit& h) { return h.collider == collider_; });
}

void Collider2D::shapeChanged() {
    if (!isAttached()) return;
    if (PhysicsSystem* s = system()) s->rebuildCollider(*this);
}

}  // namespace engine

// Bodies, colliders, filtering and stepping of PhysicsWorld. Queries, contacts and debug data
// live in their own files.

#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/physics/shape_build.h"
#include "platform/physics/world_impl.h"

namespace engine {

using physics_detail::BodyRecord;
using physics_detail::ColliderRecord;
using physics_detail::encode;
using physics_detail::fromB2;
using physics_detail::isFinite;
using physics_detail::toB2;
using physics_detail::WorldState;

namespace physics_detail {

// Non-finite gravity falls back to the default here, whereas setGravity keeps the value in force.
// Box2D stores plain pointers to the listener and the filter, so both must live as long as the
// world and must not move; PhysicsWorld keeps the whole state behind one heap allocation.
WorldState::WorldState(Vector2 gravity)
    : collector(*this), filter(*this), world(toB2(isFinite(gravity) ? gravity : kDefaultGravity)) {
    world.SetContactListener(&collector);
    world.SetContactFilter(&filter);
}

// Drops the bookkeeping only. The fixtures themselves go when Box2D destroys the body, so this
// belongs with a body's removal, not with the removal of a single collider.
void WorldState::eraseColliderRecords(const std::vector<ColliderId>& ids) {
    for (ColliderId id : ids) colliders.erase(id.index, id.generation);
}

// Must run with the world unlocked, hence after Step returns. A body is queued at most once,
// because destroyBody erases its record in the same call and a second call with that handle
// returns early.
void WorldState::flushPendingDestroys() {
    for (b2Body* b : pendingDestroy) world.DestroyBody(b);
    pendingDestroy.clear();
}

// Replaces Box2D's own category and group filtering with the layer matrix. A fixture without a
// collider record collides with nothing, which covers bodies destroyed mid-step: their records are
// gone while their fixtures remain until the step ends.
bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderRecord* ca = impl_.colliderOf(a);
    const ColliderRecord* cb = impl_.colliderOf(b);
    return ca && cb && impl_.matrix.collides(ca->layer, cb->layer);
}

}  // namespace physics_detail

PhysicsWorld::PhysicsWorld(Vector2 gravity) : impl_(std::make_unique<WorldState>(gravity)) {
}

PhysicsWorld::~PhysicsWorld() = default;

Vector2 PhysicsWorld::gravity() const {
    return fromB2(impl_->world.GetGravity());
}

void PhysicsWorld::setGravity(Vector2 gravity) {
    if (isFinite(gravity)) impl_->world.SetGravity(toB2(gravity));
}

void PhysicsWorld::step(float dtSec) {
    // A rejected dt leaves everything as it was, including contact events not yet taken.
    if (!isFinite(dtSec) || dtSec <= 0.0f) return;
    impl_->forgetSeparatedPairs();
    impl_->world.Step(dtSec, kVelocityIterations, kPositionIterations);
    impl_->flushPendingDestroys();
}

std::vector<ContactEvent> PhysicsWorld::takeContactEvents() {
    std::vector<ContactEvent> out;
    // The swap leaves the stored list empty, so each event is handed out once and a second call
    // without a step in between returns nothing. The caller owns its list, and events gathered by
    // later steps cannot disturb it.
    out.swap(impl_->events);
    return out;
}

// Bodies.

tl::expected<BodyId, std::string> PhysicsWorld::createBody(const BodyDef& def) {
    if (impl_->world.IsLocked()) {
        return tl::make_unexpected(std::string("body: cannot be created while the world steps"));
    }
    // Box2D does not recover from NaN or infinity once it enters the solver, so bad values are
    // stopped before a body exists. The gravity scale may be negative, which makes the body rise
    // under normal gravity; damping below 0 is refused because it would add speed.
    if (!isFinite(def.position) || !isFinite(def.angleDeg) || !isFinite(def.linearVelocity) ||
        !isFinite(def.angularVelocityDeg) || !isFinite(def.gravityScale) || !isFinite(def.depth)) {
        return tl::make_unexpected(std::string(
            "body: position, angle, velocities, gravity scale and depth must be finite numbers"));
    }
    if (!isFinite(def.linearDamping) || !isFinite(def.angularDamping) || def.linearDamping < 0 ||
        def.angularDamping < 0) {
        return tl::make_unexpected(fmt::format("body: damping ({}, {}) must be finite numbers >= 0",
                                               def.linearDamping, def.angularDamping));
    }
    b2BodyDef bd;
    bd.type = toB2(def.type);
    bd.position = toB2(def.position);
    // Angles are degrees on this side and radians in Box2D: 90 becomes about 1.571. The getters
    // convert back.
    bd.angle = def.angleDeg * kDegToRad;
    bd.linearVelocity = toB2(def.linearVelocity);
    bd.angularVelocity = def.angularVelocityDeg * kDegToRad;
    bd.linearDamping = def.linearDamping;
    bd.angularDamping = def.angularDamping;
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.gravityScale = def.gravityScale;
    b2Body* body = impl_->world.CreateBody(&bd);
    // The record holds what Box2D is not given: user value, depth and the collider list, which
    // starts empty. The slot and generation chosen by the insert become the public handle.
    auto key = impl_->bodies.insert(BodyRecord{body, def.userValue, def.depth, {}});
    return BodyId{key.index, key.generation};
}

void PhysicsWorld::destroyBody(BodyId id) {
    BodyRecord* rec = impl_->bodyRecord(id);
    if (!rec) return;
    b2Body* body = rec->body;
    // The body pointer and the collider list are taken out first, because they are still needed
    // after the record's contents are given up. In both branches the handles stop resolving before
    // this method returns, so bodyCount drops at once even if the Box2D body lingers until the
    // step ends.
    std::vector<ColliderId> owned = std::move(rec->colliders);
    if (impl_->world.IsLocked()) {
        // Box2D forbids removal mid-step; the handles go stale now, the body after the step.
        impl_->pendingDestroy.push_back(body);
    } else {
        // Box2D ends the body's contacts here, while its fixtures still name their colliders.
        impl_->world.DestroyBody(body);
    }
    impl_->eraseColliderRecords(owned);
    impl_->bodies.erase(id.index, id.generation);
}

bool PhysicsWorld::isValid(BodyId body) const {
    return impl_->bodyRecord(body) != nullptr;
}

std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

BodyType PhysicsWorld::bodyType(BodyId body) const {
    b2Body* b = impl_->b2(body);
    // A stale handle reads the same as a real static body; isValid tells them apart.
    return b ? physics_detail::fromB2(b->GetType()) : BodyType::Static;
}

void PhysicsWorld::setBodyType(BodyId body, BodyType type) {
    // Box2D recomputes the mass, drops the body's current contacts and wakes it. Turning it static
    // also clears its velocities.
    if (b2Body* b = impl_->mutableB2(body)) b->SetType(toB2(type));
}

bool PhysicsWorld::isEnabled(BodyId body) const {
    b2Body* b = impl_->b2(body);
    return b && b->IsEnabled();
}

void PhysicsWorld::setEnabled(BodyId body, bool enabled) {
    if (b2Body* b = impl_->mutableB2(body)) b->SetEnabled(enabled);
}

Vector2 PhysicsWorld::position(BodyId body) const {
    b2Body* b = impl_->b2(body);
    return b ? fromB2(b->GetPosition()) : Vector2{};
}

void PhysicsWorld::setPosition(BodyId body, Vector2 position) {
    b2Body* b = impl_->mutableB2(body);
    if (!b || !isFinite(position)) return;
    // SetTransform sets position and angle together, so the current angle is passed back
    // unchanged. It does not wake the body, and a sleeping one moved into empty space would hang
    // there without the wake that follows.
    b->SetTransform(toB2(position), b->GetAngle());
    b->SetAwake(true);
}

float PhysicsWorld::angle(BodyId body) const {
    b2Body* b = impl_->b2(body);
    return b ? b->GetAngle() * kRadToDeg : 0.0f;
}

void PhysicsWorld::setAngle(BodyId body, float degrees) {
    b2Body* b = impl_->mutableB2(body);
    if (!b || !isFinite(degrees)) return;
    b->SetTransform(b->GetPosition(), degrees * kDegToRad);
    b->SetAwake(true);
}

Vector2 PhysicsWorld::linearVelocity(BodyId body) const {
    b2Body* b = impl_->b2(body);
    return b ? fromB2(b->GetLinearVelocity()) : Vector2{};
}

void PhysicsWorld::setLinearVelocity(BodyId body, Vector2 velocity) {
    b2Body* b = impl_->b2(body);
    // Box2D ignores this for static bodies and wakes a sleeping body only when the new velocity is
    // not zero.
    if (b && isFinite(velocity)) b->SetLinearVelocity(toB2(velocity));
}

float PhysicsWorld::angularVelocity(BodyId body) const {
    b2Body* b = impl_->b2(body);
    return b ? b->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void PhysicsWorld::setAngularVelocity(BodyId body, float degreesPerSec) {
    b2Body* b = impl_->b2(body);
    if (b && isFinite(degreesPerSec)) b->SetAngularVelocity(degreesPerSec * kDegToRad);
}

float PhysicsWorld::gravityScale(BodyId body) const {
    b2Body* b = impl_->b2(body);
    return b ? b->GetGravityScale() : 0.0f;
}

void PhysicsWorld::setGravityScale(BodyId body, float scale) {
    b2Body* b = impl_->b2(body);
    if (b && isFinite(scale)) {
        b->SetGravityScale(scale);
        // A sleeping body would otherwise ignore gravity it just gained.
        b->SetAwake(true);
    }
}

float PhysicsWorld::mass(BodyId body) const {
    b2Body* b = impl_->b2(body);
    return b ? b->GetMass() : 0.0f;
}

void PhysicsWorld::applyLinearImpulse(BodyId body, Vector2 impulse) {
    b2Body* b = impl_->b2(body);
    // The velocity changes by impulse / mass, so an impulse of 6 on a mass of 2 adds 3 units per
    // second. Only dynamic bodies respond; the flag asks Box2D to wake the body.
    if (b && isFinite(impulse)) b->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

void PhysicsWorld::applyLinearImpulseAtPoint(BodyId body, Vector2 impulse, Vector2 worldPoint) {
    b2Body* b = impl_->b2(body);
    if (b && isFinite(impulse) && isFinite(worldPoint)) {
        // The offset from the centre of mass decides the spin: an upward impulse to the right of
        // the centre turns the body counter-clockwise, and one through the centre adds none.
        b->ApplyLinearImpulse(toB2(impulse), toB2(worldPoint), true);
    }
}

void PhysicsWorld::applyAngularImpulse(BodyId body, float impulse) {
    b2Body* b = impl_->b2(body);
    // Not converted from degrees, unlike setAngularVelocity. An impulse of 2 on a rotational
    // inertia of 4 adds 0.5 rad/s, which angularVelocity reports as about 28.6.
    if (b && isFinite(impulse)) b->ApplyAngularImpulse(impulse, true);
}

bool PhysicsWorld::isAwake(BodyId body) const {
    b2Body* b = impl_->b2(body);
    return b && b->IsAwake();
}

void PhysicsWorld::wake(BodyId body) {
    if (b2Body* b = impl_->b2(body)) b->SetAwake(true);
}

float PhysicsWorld::depth(BodyId body) const {
    const BodyRecord* r = impl_->bodyRecord(body);
    return r ? r->depth : 0.0f;
}

void PhysicsWorld::setDepth(BodyId body, float depth) {
    BodyRecord* r = impl_->bodyRecord(body);
    if (r && isFinite(depth)) r->depth = depth;
}

std::uint64_t PhysicsWorld::userValue(BodyId body) const {
    const BodyRecord* r = impl_->bodyRecord(body);
    return r ? r->userValue : 0;
}

void PhysicsWorld::setUserValue(BodyId body, std::uint64_t value) {
    if (BodyRecord* r = impl_->bodyRecord(body)) r->userValue = value;
}

std::vector<ColliderId> PhysicsWorld::colliders(BodyId body) const {
    const BodyRecord* r = impl_->bodyRecord(body);
    // Returned by value, so a caller can destroy colliders while looping over the result.
    return r ? r->colliders : std::vector<ColliderId>{};
}

// Colliders.

tl::expected<ColliderId, std::string> PhysicsWorld::createCollider(BodyId body,
                                                                   const ColliderShape& shape,
                                                                   const ColliderDef& def) {
    BodyRecord* owner = impl_->bodyRecord(body);
    if (!owner) return tl::make_unexpected(std::string("collider: the body is destroyed"));
    if (impl_->world.IsLocked()) {
        return tl::make_unexpected(
            std::string("collider: cannot be created while the world steps"));
    }
    // Both checks run before anything is stored, so a refused shape or definition leaves no record
    // behind and uses up no serial.
    if (auto ok = validateShape(shape); !ok) return tl::make_unexpected(ok.error());
    if (auto ok = validateColliderDef(def); !ok) return tl::make_unexpected(ok.error());

    ColliderRecord rec;
    rec.body = body;
    rec.layer = def.layer;
    rec.isTrigger = def.isTrigger;
    rec.userValue = def.userValue;
    // Serials grow with each collider created, giving a creation order that slot indices cannot,
    // since slots are reused.
    rec.serial = impl_->nextSerial++;
    // The record goes in before the fixtures are built because each fixture carries the collider's
    // encoded handle, and that handle is known only after the insert. The stored record is then
    // looked up again, so buildFixtures works on the copy in the table and not on the moved-from
    // local.
    auto key = impl_->colliders.insert(std::move(rec));
    ColliderId id{key.index, key.generation};
    ColliderRecord& stored = *impl_->colliderRecord(id);

    b2FixtureDef base;
    base.friction = def.friction;
    base.restitution = def.bounciness;
    base.density = def.density;
    base.isSensor = def.isTrigger;
    base.userData.pointer = static_cast<uintptr_t>(encode(id));
    physics_detail::buildFixtures(*owner->body, shape, base, stored);
    owner->colliders.push_back(id);
    return id;
}

void PhysicsWorld::destroyCollider(ColliderId collider) {
    ColliderRecord* rec = impl_->colliderRecord(collider);
    if (!rec) return;
    BodyRecord* owner = impl_->bodyRecord(rec->body);
    // While the world steps this does nothing and the handle stays live, whereas destroyBody
    // defers the removal.
    if (!owner || impl_->world.IsLocked()) return;
    // One collider may own several fixtures. They go while the record still exists, so contacts
    // that end here can still be traced to their collider, and Box2D recomputes the body's mass as
    // each one is removed.
    for (b2Fixture* f : rec->fixtures) owner->body->DestroyFixture(f);
    std::erase(owner->colliders, collider);
    impl_->colliders.erase(collider.index, collider.generation);
}

bool PhysicsWorld::isValid(ColliderId collider) const {
    return impl_->colliderRecord(collider) != nullptr;
}

BodyId PhysicsWorld::body(ColliderId collider) const {
    const ColliderRecord* r = impl_->colliderRecord(collider);
    return r ? r->body : BodyId{};
}

int PhysicsWorld::layer(ColliderId collider) const {
    const ColliderRecord* r = impl_->colliderRecord(collider);
    return r ? r->layer : 0;
}

bool PhysicsWorld::setLayer(ColliderId collider, int layer) {
    ColliderRecord* r = impl_->colliderRecord(collider);
    if (!r || layer < 0 || layer > 31) return false;
    // Already on that layer counts as success and skips the refiltering.
    if (r->layer == layer) return true;
    r->layer = layer;
    // Existing contacts are filtered again and new pairs found before the next step.
    for (b2Fixture* f : r->fixtures) f->Refilter();
    return true;
}

bool PhysicsWorld::isTrigger(ColliderId collider) const {
    const ColliderRecord* r = impl_->colliderRecord(collider);
    return r && r->isTrigger;
}

void PhysicsWorld::setTrigger(ColliderId collider, bool isTrigger) {
    ColliderRecord* r = impl_->colliderRecord(collider);
    if (!r) return;
    r->isTrigger = isTrigger;
    // Fixtures and record must agree: isTrigger reads the record, while Box2D goes by the fixture
    // flag.
    for (b2Fixture* f : r->fixtures) f->SetSensor(isTrigger);
}

float PhysicsWorld::friction(ColliderId collider) const {
    const ColliderRecord* r = impl_->colliderRecord(collider);
    // The setters write the same value to all fixtures of a collider, so the first one speaks for
    // the rest. The same holds for bounciness and density.
    return r ? r->fixtures.front()->GetFriction() : 0.0f;
}

void PhysicsWorld::setFriction(ColliderId collider, float friction) {
    ColliderRecord* r = impl_->colliderRecord(collider);
    if (!r || !isFinite(friction) || friction < 0.0f) return;
    for (b2Fixture* f : r->fixtures) f->SetFriction(friction);
}

float PhysicsWorld::bounciness(ColliderId collider) const {
    const ColliderRecord* r = impl_->colliderRecord(collider);
    return r ? r->fixtures.front()->GetRestitution() : 0.0f;
}

void PhysicsWorld::setBounciness(ColliderId collider, float bounciness) {
    ColliderRecord* r = impl_->colliderRecord(collider);
    if (!r || !isFinite(bounciness) || bounciness < 0.0f) return;
    for (b2Fixture* f : r->fixtures) f->SetRestitution(bounciness);
}

float PhysicsWorld::density(ColliderId collider) const {
    const ColliderRecord* r = impl_->colliderRecord(collider);
    return r ? r->fixtures.front()->GetDensity() : 0.0f;
}

void PhysicsWorld::setDensity(ColliderId collider, float density) {
    ColliderRecord* r = impl_->colliderRecord(collider);
    if (!r || !isFinite(density) || density < 0.0f || impl_->world.IsLocked()) return;
    for (b2Fixture* f : r->fixtures) f->SetDensity(density);
    // SetDensity alone leaves the body's mass unchanged. One recompute after the loop covers all
    // the fixtures: a 2 by 1 box set to density 3 gives a dynamic body 6 from this collider.
    if (b2Body* b = impl_->b2(r->body)) b->ResetMassData();
}

std::uint64_t PhysicsWorld::userValue(ColliderId collider) const {
    const ColliderRecord* r = impl_->colliderRecord(collider);
    return r ? r->userValue : 0;
}

void PhysicsWorld::setUserValue(ColliderId collider, std::uint64_t value) {
    if (ColliderRecord* r = impl_->colliderRecord(collider)) r->userValue = value;
}

// Filtering.

const LayerMatrix& PhysicsWorld::layerMatrix() const {
    return impl_->matrix;
}

void PhysicsWorld::setLayerMatrix(const LayerMatrix& matrix) {
    // An equal matrix returns early, since the loop below touches every fixture in the world.
    // After a real change all of them need refiltering, because any layer's row may differ.
    if (matrix == impl_->matrix) return;
    impl_->matrix = matrix;
    impl_->colliders.forEach([](auto, ColliderRecord& r) {
        for (b2Fixture* f : r.fixtures) f->Refilter();
    });
}

bool PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    // Edits a copy, so a bad layer number leaves the matrix in force untouched and setLayerMatrix
    // can compare old with new. Setting a pair to the value it already has returns true without
    // refiltering.
    LayerMatrix m = impl_->matrix;
    if (!m.set(layerA, layerB, collide)) return false;
    setLayerMatrix(m);
    return true;
}

}  // namespace engine

// Debug drawing data: collider outlines in world space and the recorded ray casts.

#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace engine {

using physics_detail::ColliderRecord;
using physics_detail::fromB2;
using physics_detail::toB2;

// Keeps a bounded history of ray casts and builds a snapshot of it together with the collider
// outlines. Casts append to a queue in the world state, which drops its oldest entries past the
// limit; the queue is mutable so that const queries can record. Recording does not test the on/off
// flag here, so callers must check it first. The snapshot copies the queue and moves each outline
// from body space to world space.
void physics_detail::WorldState::recordRay(Vector2 origin, Vector2 end, bool hit,
                                           Vector2 normal) const {
    rays.push_back({origin, end, hit, normal});
    while (rays.size() > maxRays) rays.pop_front();
}

void PhysicsWorld::setDebugRecording(bool on, std::size_t maxRays) {
    impl_->recording = on;
    impl_->maxRays = maxRays;
    // Switching off forgets the stored rays; staying on with a smaller limit keeps the newest
    // ones.
    if (!on) impl_->rays.clear();
    while (impl_->rays.size() > impl_->maxRays) impl_->rays.pop_front();
}

bool PhysicsWorld::debugRecording() const {
    return impl_->recording;
}

PhysicsDebugData PhysicsWorld::debugData() const {
    PhysicsDebugData out;
    impl_->colliders.forEach([&](auto key, const ColliderRecord& c) {
        const b2Body* b = impl_->b2(c.body);
        if (!b || !b->IsEnabled()) return;
        const b2Transform& xf = b->GetTransform();
        DebugShape s;
        s.collider = ColliderId{key.index, key.generation};
        s.kind = c.kind;
        s.closed = c.closed;
        s.radius = c.radius;
        s.center = fromB2(b2Mul(xf, toB2(c.localCenter)));
        s.points.reserve(c.localPoints.size());
        for (Vector2 p : c.localPoints) s.points.push_back(fromB2(b2Mul(xf, toB2(p))));
        s.isTrigger = c.isTrigger;
        s.layer = c.layer;
        s.bodyType = physics_detail::fromB2(b->GetType());
        s.awake = b->IsAwake();
        out.shapes.push_back(std::move(s));
    });
    out.rays.assign(impl_->rays.begin(), impl_->rays.end());
    return out;
}

}  // namespace engine

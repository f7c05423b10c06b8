// Contact collection: Box2D reports contacts per fixture pair from inside the step; they are
// counted per collider pair (an edge chain is several fixtures) and a ContactEvent is queued when
// a pair starts touching. Nothing here calls out of the physics module.

#include <algorithm>

#include "platform/physics/world_impl.h"

namespace engine::physics_detail {
namespace {

PairKey pairOf(b2Contact& c) {
    std::uint64_t a = c.GetFixtureA()->GetUserData().pointer;
    std::uint64_t b = c.GetFixtureB()->GetUserData().pointer;
    return {std::min(a, b), std::max(a, b)};
}

}  // namespace

void ContactCollector::BeginContact(b2Contact* contact) {
    // Counted even for a collider destroyed mid-step, so its later EndContact balances.
    // A pair still listed (count 0 or more) has been touching since before this step.
    auto [it, isNew] = impl_.touching.try_emplace(pairOf(*contact), 0);
    ++it->second;
    if (!isNew) return;

    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ColliderId idA = decodeCollider(fa->GetUserData().pointer);
    ColliderId idB = decodeCollider(fb->GetUserData().pointer);
    const ColliderRecord* a = impl_.colliderRecord(idA);
    const ColliderRecord* b = impl_.colliderRecord(idB);
    if (!a || !b) return;

    ContactEvent e;
    e.colliderA = idA;
    e.colliderB = idB;
    e.bodyA = a->body;
    e.bodyB = b->body;
    e.userValueA = a->userValue;
    e.userValueB = b->userValue;
    e.isTrigger = fa->IsSensor() || fb->IsSensor();
    if (!e.isTrigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.pointCount = std::clamp(contact->GetManifold()->pointCount, 0, 2);
        for (int i = 0; i < e.pointCount; ++i)
            e.points[static_cast<std::size_t>(i)] = fromB2(wm.points[i]);
        e.normal = fromB2(wm.normal);
        const b2Body* ba = fa->GetBody();
        const b2Body* bb = fb->GetBody();
        if (e.pointCount > 0) {
            e.relativeVelocity = fromB2(bb->GetLinearVelocityFromWorldPoint(wm.points[0]) -
                                        ba->GetLinearVelocityFromWorldPoint(wm.points[0]));
        } else {
            e.relativeVelocity = fromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
        }
    }
    impl_.events.push_back(e);
}

void ContactCollector::EndContact(b2Contact* contact) {
    auto it = impl_.touching.find(pairOf(*contact));
    if (it != impl_.touching.end() && it->second > 0) --it->second;
}

void WorldState::forgetSeparatedPairs() {
    std::erase_if(touching, [](const auto& entry) { return entry.second <= 0; });
}

}  // namespace engine::physics_detail

#pragma once
// Private: the state behind PhysicsWorld. Box2D owns bodies and fixtures; the records here map
// handles to them and keep what Box2D does not (layers, user values, outlines for debug drawing).

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/physics/b2_convert.h"
#include "platform/physics/contact_event.h"
#include "platform/physics/debug_data.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/slot_map.h"

namespace engine {

namespace physics_detail {

struct WorldState;

struct BodyRecord {
    b2Body* body = nullptr;  // owned by the b2World
    std::uint64_t userValue = 0;
    float depth = 0.0f;
    std::vector<ColliderId> colliders;
};

struct ColliderRecord {
    BodyId body;
    std::vector<b2Fixture*> fixtures;  // owned by the body; a two-sided chain has one per segment
    int layer = 0;
    bool isTrigger = false;
    std::uint64_t userValue = 0;
    std::uint64_t serial = 0;  // creation order, for point-query ties
    // Outline in the body's frame, for debug drawing.
    DebugShapeKind kind = DebugShapeKind::Polygon;
    std::vector<Vector2> localPoints;
    Vector2 localCenter{};
    float radius = 0.0f;
    bool closed = false;
};

class ContactCollector final : public b2ContactListener {
  public:
    explicit ContactCollector(WorldState& impl) : impl_(impl) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

  private:
    WorldState& impl_;
};

class LayerFilter final : public b2ContactFilter {
  public:
    explicit LayerFilter(const WorldState& impl) : impl_(impl) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  private:
    const WorldState& impl_;
};

struct PairKey {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
        return std::hash<std::uint64_t>{}(k.lo * 0x9e3779b97f4a7c15ull ^ k.hi);
    }
};

struct WorldState {
    explicit WorldState(Vector2 gravity);

    const physics_detail::BodyRecord* bodyRecord(BodyId id) const {
        return bodies.find(id.index, id.generation);
    }
    physics_detail::BodyRecord* bodyRecord(BodyId id) {
        return bodies.find(id.index, id.generation);
    }
    const physics_detail::ColliderRecord* colliderRecord(ColliderId id) const {
        return colliders.find(id.index, id.generation);
    }
    physics_detail::ColliderRecord* colliderRecord(ColliderId id) {
        return colliders.find(id.index, id.generation);
    }
    /// The live body behind `id`, or nullptr.
    b2Body* b2(BodyId id) const {
        const auto* r = bodyRecord(id);
        return r ? r->body : nullptr;
    }
    /// Like b2() but nullptr while the solver runs, when Box2D forbids structural changes.
    b2Body* mutableB2(BodyId id) const { return world.IsLocked() ? nullptr : b2(id); }
    /// The collider a fixture belongs to, or nullptr once it is destroyed.
    const physics_detail::ColliderRecord* colliderOf(b2Fixture* f) const {
        return colliderRecord(physics_detail::decodeCollider(f->GetUserData().pointer));
    }

    void eraseColliderRecords(const std::vector<ColliderId>& ids);
    void flushPendingDestroys();
    void forgetSeparatedPairs();
    void recordRay(Vector2 origin, Vector2 end, bool hit, Vector2 normal) const;

    // The listener and filter outlive the world that points at them (members die in reverse order).
    physics_detail::ContactCollector collector;
    physics_detail::LayerFilter filter;
    b2World world;
    physics_detail::SlotMap<physics_detail::BodyRecord> bodies;
    physics_detail::SlotMap<physics_detail::ColliderRecord> colliders;
    LayerMatrix matrix;
    std::vector<ContactEvent> events;
    // Touching fixture contacts per collider pair. A pair whose count drops to 0 stays listed
    // until the next step starts: within a step Box2D may end a chain segment's contact before
    // it begins the next segment's, which is no new touch.
    std::unordered_map<physics_detail::PairKey, int, physics_detail::PairKeyHash> touching;
    // Bodies destroyed while the solver ran, removed when it returns.
    std::vector<b2Body*> pendingDestroy;
    std::uint64_t nextSerial = 1;

    bool recording = false;
    std::size_t maxRays = 256;
    mutable std::deque<DebugRay> rays;
};

}  // namespace physics_detail
}  // namespace engine

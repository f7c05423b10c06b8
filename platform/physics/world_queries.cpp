// Ray casts and point queries. Every input is checked before it reaches Box2D, whose asserts
// abort on a zero-length or non-finite ray.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace engine {

using physics_detail::ColliderRecord;
using physics_detail::decodeCollider;
using physics_detail::fromB2;
using physics_detail::isFinite;
using physics_detail::toB2;
using physics_detail::WorldState;

namespace {

// Answers ray casts and point queries by turning Box2D's fixture reports into hits on colliders. A
// ray is first reduced to two endpoints, a unit direction and a clamped length. Box2D then calls
// back for the fixtures it meets, in no set order, and the callback finds the collider record,
// filters it by layer and trigger flag, and keeps either the nearest hit or one hit per collider.
// Point queries take the same route with a tiny box and a containment test. With recording on, ray
// casts also log themselves for debug drawing.
struct PreparedRay {
    b2Vec2 p1;
    b2Vec2 p2;
    Vector2 direction;  // unit
    float length = 0.0f;
};

std::optional<PreparedRay> prepareRay(Vector2 origin, Vector2 direction, float length) {
    // Infinity passes this test on purpose and is clamped below.
    if (!isFinite(origin) || !isFinite(direction) || std::isnan(length) || !(length > 0.0f)) {
        return std::nullopt;
    }
    // Normalised in double so that huge finite directions do not overflow to a zero vector.
    double dx = direction.x;
    double dy = direction.y;
    double m = std::sqrt(dx * dx + dy * dy);
    if (!(m > 1e-5)) return std::nullopt;
    PreparedRay r;
    r.direction = {static_cast<float>(dx / m), static_cast<float>(dy / m)};
    // For example, direction (3, 4) with length 20000 becomes (0.6, 0.8) with length 10000, so the
    // end lies (6000, 8000) from the origin.
    r.length = std::min(length, kMaxRayLength);
    r.p1 = toB2(origin);
    r.p2 = toB2(origin + r.direction * r.length);
    // The same test Box2D asserts on: far from the origin the end may round onto the start.
    b2Vec2 d = r.p2 - r.p1;
    // At x = 1e8 floats are 8 apart, so a ray of length 1 along x ends exactly where it starts and
    // is refused here.
    if (!d.IsValid() || !(d.LengthSquared() > 0.0f)) return std::nullopt;
    return r;
}

// A null record, which a stale handle gives, is refused first, so callers may use the record once
// this returns true.
bool accepts(const ColliderRecord* c, std::uint32_t mask, const RayCastOptions& options) {
    return c && (mask & layerBit(c->layer)) != 0 && (options.hitTriggers || !c->isTrigger);
}

RayHit makeHit(const ColliderRecord& c, ColliderId id, const PreparedRay& ray, const b2Vec2& point,
               const b2Vec2& normal, float fraction) {
    RayHit h;
    h.collider = id;
    h.body = c.body;
    h.userValue = c.userValue;
    h.point = fromB2(point);
    h.normal = fromB2(normal);
    h.fraction = fraction;
    // Box2D's fraction is relative to the clamped length: 0.25 of an infinite request gives a
    // distance of 2500.
    h.distance = fraction * ray.length;
    return h;
}

// Finds the closest accepted hit by shortening the ray each time one is reported.
class NearestRay final : public b2RayCastCallback {
  public:
    NearestRay(const WorldState& w, std::uint32_t mask, RayCastOptions options)
        : world_(w), mask_(mask), options_(options) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        ColliderId id = decodeCollider(fixture->GetUserData().pointer);
        const ColliderRecord* c = world_.colliderRecord(id);
        // -1 skips the fixture and keeps the ray's length; distance 0 means the ray starts on
        // (or, for circles and edges, inside) this collider, which never counts.
        if (!accepts(c, mask_, options_) || !(fraction > 0.0f)) return -1.0f;
        // Reports may come far to near: 0.8 is stored first, then 0.3 replaces it. On an exact tie
        // the first one reported stays.
        if (!best_ || fraction < fraction_) {
            best_ = c;
            id_ = id;
            point_ = point;
            normal_ = normal;
            fraction_ = fraction;
        }
        // Returning the fraction clips the ray here, so Box2D can skip whatever lies farther away.
        return fraction;
    }

    std::optional<RayHit> result(const PreparedRay& ray) const {
        if (!best_) return std::nullopt;
        return makeHit(*best_, id_, ray, point_, normal_, fraction_);
    }

  private:
    const WorldState& world_;
    std::uint32_t mask_;
    RayCastOptions options_;
    // Null until a hit is accepted. It points into the world's collider storage, so colliders must
    // not be added or removed before result() is read.
    const ColliderRecord* best_ = nullptr;
    ColliderId id_;
    b2Vec2 point_{};
    b2Vec2 normal_{};
    float fraction_ = 0.0f;
};

// Collects one hit per collider along the whole ray, unsorted; the caller sorts them.
class AllRays final : public b2RayCastCallback {
  public:
    AllRays(const WorldState& w, const PreparedRay& ray, std::uint32_t mask, RayCastOptions options)
        : world_(w), ray_(ray), mask_(mask), options_(options) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        ColliderId id = decodeCollider(fixture->GetUserData().pointer);
        const ColliderRecord* c = world_.colliderRecord(id);
        if (!accepts(c, mask_, options_) || !(fraction > 0.0f)) return -1.0f;
        RayHit h = makeHit(*c, id, ray_, point, normal, fraction);
        // A chain meets the ray once per segment; keep its nearest crossing.
        auto same = std::find_if(hits.begin(), hits.end(),
                                 [&](const RayHit& o) { return o.collider == id; });
        if (same == hits.end()) {
            hits.push_back(h);
        } else if (h.fraction < same->fraction) {
            *same = h;
        }
        // 1 keeps the full ray length, so colliders behind this one are still reported.
        return 1.0f;
    }

    std::vector<RayHit> hits;

  private:
    const WorldState& world_;
    // Held by reference, so the prepared ray must outlive this callback.
    const PreparedRay& ray_;
    std::uint32_t mask_;
    RayCastOptions options_;
};

class PointQuery final : public b2QueryCallback {
  public:
    PointQuery(const WorldState& w, b2Vec2 point, std::uint32_t mask, RayCastOptions options)
        : world_(w), point_(point), mask_(mask), options_(options) {}

    bool ReportFixture(b2Fixture* fixture) override {
        ColliderId id = decodeCollider(fixture->GetUserData().pointer);
        const ColliderRecord* c = world_.colliderRecord(id);
        // Returning true continues the query. Box2D chains have no inside and fail TestPoint, so
        // edge chain colliders are not found by point queries.
        if (!accepts(c, mask_, options_) || !fixture->TestPoint(point_)) return true;
        // A collider is listed once even if several of its fixtures contain the point.
        if (std::any_of(found.begin(), found.end(),
                        [&](const Found& f) { return f.hit.collider == id; })) {
            return true;
        }
        const auto* body = world_.bodyRecord(c->body);
        PointHit h;
        h.collider = id;
        h.body = c->body;
        h.userValue = c->userValue;
        h.point = fromB2(point_);
        h.depth = body ? body->depth : 0.0f;
        found.push_back({h, c->serial});
        return true;
    }

    // Carries the creation serial alongside the hit for sorting; it is dropped from the returned
    // results.
    struct Found {
        PointHit hit;
        std::uint64_t serial = 0;
    };
    std::vector<Found> found;

  private:
    const WorldState& world_;
    b2Vec2 point_;
    std::uint32_t mask_;
    RayCastOptions options_;
};

std::vector<PointHit> queryPoint(const WorldState& w, Vector2 point, std::uint32_t mask,
                                 RayCastOptions options) {
    if (!isFinite(point)) return {};
    PointQuery q(w, toB2(point), mask, options);
    b2AABB box;
    // Tree boxes are fattened, so a point-sized box finds every candidate; TestPoint decides.
    box.lowerBound = toB2(point);
    box.upperBound = toB2(point);
    w.world.QueryAABB(&q, box);
    // Smallest depth first, and the newest collider first among equals: depth 0 with serials 3 and
    // 7 plus depth 1 with serial 5 gives serials 7, 3, 5. Without the serial, ties would follow
    // Box2D's tree order.
    std::sort(q.found.begin(), q.found.end(), [](const auto& a, const auto& b) {
        if (a.hit.depth != b.hit.depth) return a.hit.depth < b.hit.depth;
        return a.serial > b.serial;
    });
    std::vector<PointHit> out;
    out.reserve(q.found.size());
    for (const auto& f : q.found) out.push_back(f.hit);
    return out;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::rayCast(Vector2 origin, Vector2 direction, float length,
                                            std::uint32_t layerMask, RayCastOptions options) const {
    auto ray = prepareRay(origin, direction, length);
    // A refused ray returns before the recording step, so it does not show up in the debug data.
    if (!ray) return std::nullopt;
    NearestRay cb(*impl_, layerMask, options);
    impl_->world.RayCast(&cb, ray->p1, ray->p2);
    std::optional<RayHit> hit = cb.result(*ray);
    if (impl_->recording) {
        // The drawn ray stops at the hit point, or runs to its full clamped end on a miss.
        impl_->recordRay(origin, hit ? hit->point : fromB2(ray->p2), hit.has_value(),
                         hit ? hit->normal : Vector2{});
    }
    return hit;
}

std::vector<RayHit> PhysicsWorld::rayCastAll(Vector2 origin, Vector2 direction, float length,
                                             std::uint32_t layerMask,
                                             RayCastOptions options) const {
    auto ray = prepareRay(origin, direction, length);
    if (!ray) return {};
    AllRays cb(*impl_, *ray, layerMask, options);
    impl_->world.RayCast(&cb, ray->p1, ray->p2);
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RayHit& a, const RayHit& b) { return a.fraction < b.fraction; });
    if (impl_->recording) {
        bool hit = !cb.hits.empty();
        // Drawn at full length, since the cast goes through colliders; the normal is the nearest
        // hit's, which the sort has put in front.
        impl_->recordRay(origin, fromB2(ray->p2), hit, hit ? cb.hits.front().normal : Vector2{});
    }
    // The hits are a member of a local object, so without the explicit move they would be copied.
    return std::move(cb.hits);
}

std::optional<PointHit> PhysicsWorld::overlapPoint(Vector2 point, std::uint32_t layerMask,
                                                   RayCastOptions options) const {
    auto all = queryPoint(*impl_, point, layerMask, options);
    if (all.empty()) return std::nullopt;
    // The front entry has the smallest depth, and is the newest collider at that depth.
    return all.front();
}

std::vector<PointHit> PhysicsWorld::overlapPointAll(Vector2 point, std::uint32_t layerMask,
                                                    RayCastOptions options) const {
    return queryPoint(*impl_, point, layerMask, options);
}

}  // namespace engine

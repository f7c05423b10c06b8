// The game's ray casts and point queries, answered in components.

#include <algorithm>
#include <cmath>

#include "platform/physics/components/physics_system.h"

namespace engine {

namespace {
bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Returns an empty hit when the user value no longer leads to a live collider; RaycastAll relies
// on this to filter its results.
RaycastHit2D PhysicsSystem::hitOf(const RayHit& hit) const {
    RaycastHit2D out;
    Collider2D* c = colliderOf(hit.userValue);
    if (!c) return out;
    out.collider.reset(c);
    out.rigidbody.reset(c->attachedRigidbody());
    out.transform.reset(&c->transform());
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    out.fraction = hit.fraction;
    return out;
}

RaycastHit2D PhysicsSystem::Raycast(Vector2 origin, Vector2 direction, float distance,
                                    std::uint32_t layerMask) {
    // Transforms changed since the last step are pushed in first, so the ray meets objects where
    // they are now.
    syncTransforms();
    auto hit = physics_.rayCast(origin, direction, distance, layerMask,
                                {.hitTriggers = queriesHitTriggers_});
    return hit ? hitOf(*hit) : RaycastHit2D{};
}

std::vector<RaycastHit2D> PhysicsSystem::RaycastAll(Vector2 origin, Vector2 direction,
                                                    float distance, std::uint32_t layerMask) {
    syncTransforms();
    std::vector<RaycastHit2D> out;
    for (const RayHit& hit : physics_.rayCastAll(origin, direction, distance, layerMask,
                                                 {.hitTriggers = queriesHitTriggers_}))
        if (RaycastHit2D h = hitOf(hit)) out.push_back(std::move(h));
    return out;
}

// Intersects a 3D ray with flat colliders: it finds where the ray crosses each depth plane, then
// runs a 2D point query there, nearest plane first. The first matching collider is returned.
RaycastHit2D PhysicsSystem::GetRayIntersection(Vector3 origin, Vector3 direction, float distance,
                                               std::uint32_t layerMask) {
    syncTransforms();
    float length = direction.magnitude();
    // A ray along the planes of the colliders never meets one; bad input meets nothing.
    if (!finite(origin) || !finite(direction) || std::isnan(distance) || !(distance > 0.0f) ||
        !(length > 1e-6f) || !(std::fabs(direction.z) > 1e-6f * length))
        return {};
    // With a unit direction, distances along the ray are in world units whatever length the caller
    // passed.
    Vector3 unit = direction / length;
    // An infinite distance passes the checks above, so it is cut here to a finite reach.
    float reach = std::min(distance, kMaxRayLength);

    // Every collider lies in the plane of its body's depth; visit the planes along the ray.
    std::vector<float> depths;
    for (auto& ref : rigidbodies_)
        if (Rigidbody2D* rb = ref.get(); rb && rb->isAttached())
            depths.push_back(physics_.depth(rb->body_));
    // Colliders on a Rigidbody2D lie at that body's depth, gathered above; only those with a
    // static body of their own add a plane.
    for (auto& ref : colliders_)
        if (Collider2D* c = ref.get(); c && !c->ownBody_.isNull())
            depths.push_back(physics_.depth(c->ownBody_));
    std::sort(depths.begin(), depths.end());
    // unique drops only neighbouring equals, hence the sort before it. Each depth is then queried
    // once.
    depths.erase(std::unique(depths.begin(), depths.end()), depths.end());
    struct Plane {
        float along;
        float depth;
    };
    std::vector<Plane> planes;
    for (float d : depths) {
        // From z = -8 with unit.z = 0.8, the plane at depth 0 is met at 8 / 0.8 = 10. A plane
        // behind the origin gives a negative value and is skipped.
        float along = (d - origin.z) / unit.z;
        if (along >= 0.0f && along <= reach) planes.push_back({along, d});
    }
    // Order along the ray differs from depth order when the ray points towards negative z.
    std::sort(planes.begin(), planes.end(),
              [](const Plane& a, const Plane& b) { return a.along < b.along; });

    for (const Plane& plane : planes) {
        Vector2 point = (origin + unit * plane.along).xy();
        for (const PointHit& hit :
             physics_.overlapPointAll(point, layerMask, {.hitTriggers = queriesHitTriggers_})) {
            // The point query covers all depths, so hits from other planes are dropped here. Exact
            // comparison is meant: the planes use the unrounded depths the physics world reported.
            if (hit.depth != plane.depth) continue;
            Collider2D* c = colliderOf(hit.userValue);
            if (!c) continue;
            RaycastHit2D out;
            out.collider.reset(c);
            out.rigidbody.reset(c->attachedRigidbody());
            out.transform.reset(&c->transform());
            out.point = point;
            out.distance = plane.along;
            // Relative to the limited reach, not the distance passed in: a hit at 10 with a reach
            // of 40 gives 0.25.
            out.fraction = plane.along / reach;
            return out;
        }
    }
    return {};
}

// A 2D point has no ray, so only the collider, its body and transform, and the point are filled
// in; the other fields keep their defaults.
RaycastHit2D PhysicsSystem::GetRayIntersection(Vector2 point, std::uint32_t layerMask) {
    RaycastHit2D out;
    Collider2D* c = OverlapPoint(point, layerMask);
    if (!c) return out;
    out.collider.reset(c);
    out.rigidbody.reset(c->attachedRigidbody());
    out.transform.reset(&c->transform());
    out.point = point;
    return out;
}

Collider2D* PhysicsSystem::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
    syncTransforms();
    auto hit = physics_.overlapPoint(point, layerMask, {.hitTriggers = queriesHitTriggers_});
    return hit ? colliderOf(hit->userValue) : nullptr;
}

// Returns plain pointers, not Refs, so they must not be kept beyond the life of the colliders.
std::vector<Collider2D*> PhysicsSystem::OverlapPointAll(Vector2 point, std::uint32_t layerMask) {
    syncTransforms();
    std::vector<Collider2D*> out;
    for (const PointHit& hit :
         physics_.overlapPointAll(point, layerMask, {.hitTriggers = queriesHitTriggers_}))
        if (Collider2D* c = colliderOf(hit.userValue)) out.push_back(c);
    return out;
}

}  // namespace engine

#include "aiming/arc/trajectroy_simulation.h"

#include <cmath>
#include <vector>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/components/physics_system.h"
#include "platform/physics3d/physics3d.h"

using engine::Vector2;
using engine::Vector3;

std::optional<Vector2> TrajectroySimulation::CalculateBallisticVelocityVector(Vector2 source,
                                                                              Vector2 target,
                                                                              float angle) {
    Vector3 d{target.x - source.x, target.y - source.y, 0.0f};
    float height = d.y;
    d.y = 0.0f;
    float dist = d.magnitude();
    distance = dist;
    float a = angle * engine::kDegToRad;
    d.y = dist * std::tan(a);
    dist += height / std::tan(a);
    distance = dist;
    // The speed follows the 3D physics' gravity; the stepping below uses the 2D one.
    float speed = std::sqrt(dist * engine::gravity3D(world()).magnitude());
    if (!std::isfinite(speed) || !std::isfinite(d.y)) return std::nullopt;
    Vector3 v = d.normalized() * speed;
    return Vector2{v.x, v.y};
}

void TrajectroySimulation::FixedUpdate() {
    // Nothing to draw from or toward: stop quietly (this runs every step).
    if (!player || !targetMouse || !sightLine) return;
    Vector3 start = player->transform().position();
    std::optional<Vector2> launch = CalculateBallisticVelocityVector(
        start.xy(), targetMouse->transform().position().xy(), arcHieght);
    // Out of reach at this angle: keep the last path rather than draw nonsense.
    if (!launch) return;
    Vector2 v = *launch;

    std::vector<Vector3> segments(segmentCount > 0 ? static_cast<std::size_t>(segmentCount) : 0);
    _hitObject.reset();
    if (!segments.empty()) segments[0] = start;
    engine::PhysicsSystem& physics = engine::physics2D(world());
    const Vector2 gravity = physics.gravity();
    for (std::size_t i = 1; i < segments.size(); ++i) {
        segmentScale = distance;
        const Vector3 from = segments[i - 1];
        engine::RaycastHit2D hit;
        // A zero velocity has no direction to cast along: the path stays where it is.
        if (v.sqrMagnitude() > 0.0f) hit = physics.Raycast(from.xy(), v, segmentScale);
        if (hit) {
            _hitObject = hit.collider;
            Vector2 step = v.normalized() * hit.distance;
            segments[i] = from + Vector3{step.x, step.y, 0.0f};
            v = v - (gravity * (segmentScale - hit.distance)) / v.magnitude();
            v = Vector2::reflect(v, hit.normal);
        } else {
            segments[i] = from + Vector3{v.x, v.y, 0.0f};
        }
    }

    sightLine->startColor = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    sightLine->endColor = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    sightLine->SetPositions(segments);
}

#include "aiming/preview/reflect_rays.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/components/physics_system.h"

using engine::Vector2;
using engine::Vector3;

namespace {
Vector3 flat(Vector2 p) {
    return {p.x, p.y, 0.0f};
}
}  // namespace

void ReflectRays::OnVisible(bool canVisible, Vector2 /*dir*/) {
    canShow = canVisible;
    if (lr) lr->setEnabled(canVisible);
}

void ReflectRays::OnVisibleAt(bool canVisible, float dirX, float dirY) {
    OnVisible(canVisible, {dirX, dirY});
}

void ReflectRays::Start() {
    Points.clear();
    if (!modelTransform) throw engine::NullReference("ReflectRays needs a modelTransform");
    lr.reset(modelTransform->GetComponent<engine::LineRenderer>());
    startPoint = modelTransform->transform().position().xy();
    // The renderer keeps the enabled state the scene gave it until OnVisible.
    canShow = false;
}

void ReflectRays::Update() {
    // Without a marker there is nothing to aim at; Start already named a missing origin.
    if (!toDirection) return;
    direction = toDirection->transform().position().xy() - startPoint;
    Vector2 aim = direction.normalized();
    engine::RaycastHit2D hit = engine::physics2D(world()).Raycast(
        startPoint, aim, static_cast<float>(defaultRayDistance), CollideLayer.value);
    currentReflections = 0;
    Points.clear();
    Points.push_back(flat(startPoint));
    if (hit) {
        ReflectFurther(startPoint, hit);
    } else {
        Points.push_back(flat(startPoint + aim * static_cast<float>(Infinity)));
    }
    if (lr) lr->SetPositions(Points);
}

void ReflectRays::ReflectFurther(Vector2 origin, const engine::RaycastHit2D& hit) {
    if (currentReflections > maxReflections) return;
    Vector2 contact = hit.point;
    Points.push_back(flat(contact));
    currentReflections += 1;
    Vector2 reflected = Vector2::reflect((contact - origin).normalized(), hit.normal);
    // A hair off the surface, so the ray does not report the surface it leaves.
    engine::RaycastHit2D next = engine::physics2D(world()).Raycast(
        contact + reflected * 0.0001f, reflected, static_cast<float>(defaultRayDistance),
        CollideLayer.value);
    if (next) {
        ReflectFurther(contact, next);
    } else {
        Points.push_back(flat(contact + reflected * static_cast<float>(defaultRayDistance)));
    }
}

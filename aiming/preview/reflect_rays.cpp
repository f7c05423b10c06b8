/*
 * Keeps a bouncing guide line up to date. Start fixes the origin and takes the renderer; each
 * update then traces from that origin toward the marker, and the vertices collected in `Points` go
 * to the renderer. Visibility only switches the renderer, so a hidden line is still traced.
 */
#include "aiming/preview/reflect_rays.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/components/physics_system.h"
#include "play/reflect_trace.h"

using engine::Vector2;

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
    // Thrown last, so the origin and `canShow` are already set when the renderer is missing.
    if (!lr) throw engine::NullReference("ReflectRays needs a LineRenderer on its modelTransform");
}

void ReflectRays::Update() {
    // Without a marker there is nothing to aim at; Start already named a missing origin.
    if (!toDirection) return;
    // With the origin at (1, 2) and the marker at (4, 6) this is (3, 4); the trace gets the unit
    // vector (0.6, 0.8), so the marker's distance does not affect ray length.
    direction = toDirection->transform().position().xy() - startPoint;
    orbitkick::traceBouncingLine(
        engine::physics2D(world()), CollideLayer.value, startPoint, direction.normalized(),
        static_cast<float>(defaultRayDistance), static_cast<float>(Infinity), currentReflections,
        Points,
        [this](Vector2 origin, const engine::RaycastHit2D& hit) { ReflectFurther(origin, hit); });
    if (lr) lr->SetPositions(Points);
}

void ReflectRays::ReflectFurther(Vector2 origin, const engine::RaycastHit2D& hit) {
    const auto length = static_cast<float>(defaultRayDistance);
    orbitkick::traceReflections(engine::physics2D(world()), CollideLayer.value, {length, length},
                                maxReflections, currentReflections, Points, origin, hit);
}

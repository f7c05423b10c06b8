/*
 * Each frame turns the pointer into a world point, moves the end of the aiming line there and, on
 * a click, casts a ray that may leave a decal. The aiming line is optional: without one, shooting
 * still works.
 */
#include "aiming/arc/shooter.h"

#include "fx/decor/splatter.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/components/physics_system.h"
#include "platform/render/components/camera.h"

void Shooter::Awake() {
    lineRenderer.reset(GetComponent<engine::LineRenderer>());
}

void Shooter::Update() {
    const engine::Input* input = world().service<engine::Input>();
    const engine::Camera* camera = engine::Camera::main(world());
    // Nothing to aim with: this runs every frame, so it stops quietly.
    if (!input || !camera) return;
    engine::Vector2 screen = input->mousePosition();
    engine::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    if (lineRenderer) {
        // Index 1 must exist before it is set, so a shorter line is grown to two points; a longer
        // one keeps its count.
        if (lineRenderer->positionCount() < 2) lineRenderer->setPositionCount(2);
        lineRenderer->SetPosition(1, {w.x, w.y, 0.0f});
    }
    if (!input->GetMouseButtonDown()) return;

    // The ray has no length limit and the layer mask decides what it can meet; a miss leaves
    // nothing behind.
    engine::RaycastHit2D hit =
        engine::physics2D(world()).Raycast(transform().position().xy(), {w.x, w.y},
                                           engine::PhysicsSystem::kInfinity, splatterLayer.value);
    if (!hit) return;
    engine::GameObject* splat =
        engine::spawnTemplate(world(), splatter, engine::Vector3{hit.point.x, hit.point.y, 0.0f});
    if (!splat) throw engine::NullReference("no splat template '" + splatter.path + "'");
    // The template can only be checked once spawned, so a wrong one is destroyed before the throw
    // to leave no stray object.
    if (!splat->GetComponent<Splatter>()) {
        world().Destroy(*splat);
        throw engine::NullReference("splat template '" + splatter.path + "' has no Splatter");
    }
}

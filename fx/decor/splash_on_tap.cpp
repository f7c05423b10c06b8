/*
 * On a press, casts a camera ray through the pointer and spawns the decal where it meets a
 * collider on the chosen layers. Without input, a main camera or physics, nothing happens.
 */
#include "fx/decor/splash_on_tap.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/components/physics_system.h"
#include "platform/render/components/camera.h"

void SplashOnTap::Update() {
    auto* input = world().service<engine::Input>();
    if (!input || !input->GetMouseButtonDown()) return;
    engine::Camera* camera = engine::Camera::main(world());
    auto* physics = world().service<engine::PhysicsSystem>();
    if (!camera || !physics) return;
    engine::CameraRay ray = camera->ScreenPointToRay(input->mousePosition());
    engine::RaycastHit2D hit =
        physics->GetRayIntersection(ray, engine::PhysicsSystem::kInfinity, splatterLayer.value);
    if (!hit) return;
    // The decal goes to z = 0, whatever the depth of the collider.
    engine::spawnTemplate(world(), splatter, engine::Vector3{hit.point.x, hit.point.y, 0.0f});
}

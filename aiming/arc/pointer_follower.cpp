/*
 * Moves its object each frame to the world point under the pointer, as the main camera sees it.
 */
#include "aiming/arc/pointer_follower.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/components/camera.h"

void PointerFollower::Update() {
    const engine::Input* input = world().service<engine::Input>();
    const engine::Camera* camera = engine::Camera::main(world());
    if (!input || !camera) return;
    engine::Vector2 screen = input->mousePosition();
    engine::Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // Keeping the object's own z stops the camera conversion from shifting its depth.
    transform().setPosition({point.x, point.y, transform().position().z});
}

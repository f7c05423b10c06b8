/*
 * Start turns the object's coordinate on the scroll axis into a count of seconds. Update adds the
 * frame time to that count, multiplies it back into a distance and eases the object toward it.
 * Both take the axis from the current SpaceManager and do nothing while there is none.
 */
#include "fx/camera/camera_movement.h"

#include "fx/camera/space_manager.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace {
bool horizontal(ScrollDirection d) {
    return d == ScrollDirection::LeftToRight || d == ScrollDirection::RightToLeft;
}
}  // namespace

void CameraMovement::Start() {
    SpaceManager* holder = SpaceManager::instance.get();
    if (!holder) return;
    engine::Vector3 p = transform().position();
    // Dividing by the speed undoes the product in Update: for LeftToRight, x = 16 at speed 8 gives
    // 2, and 8 * 2 is 16 again.
    currentScrollPosition = (horizontal(holder->scrollDirection) ? p.x : p.y) / cameraSpeed;
}

void CameraMovement::Update() {
    SpaceManager* holder = SpaceManager::instance.get();
    if (!holder) return;
    float dt = world().time().deltaTime;
    currentScrollPosition += dt;
    float target = cameraSpeed * currentScrollPosition;
    engine::Vector3 p = transform().position();
    // engine::lerp clamps the factor to [0, 1], so a long frame lands on the point at most.
    switch (holder->scrollDirection) {
        case ScrollDirection::LeftToRight:
            p.x = engine::lerp(p.x, target, dt);
            break;
        case ScrollDirection::RightToLeft:
            p.x = engine::lerp(p.x, -target, dt);
            break;
        case ScrollDirection::DownToUp:
            p.y = engine::lerp(p.y, target, dt);
            break;
        case ScrollDirection::UpToDown:
            p.y = engine::lerp(p.y, -target, dt);
            break;
    }
    transform().setPosition(p);
}

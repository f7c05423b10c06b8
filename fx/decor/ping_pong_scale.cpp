#include "fx/decor/ping_pong_scale.h"

#include "fx/decor/ping_pong.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

void PingPongScale::Update() {
    if (canScale) {
        float t = orbitkick::pingPong(world().time().timeSinceStart, scaleSpeed);
        transform().setLocalScale(engine::Vector3::lerp(fromScale, toScale, t));
    }
    if (canRotate) transform().Rotate({0.0f, 0.0f, world().time().deltaTime * rotationSpeed});
}

#include "fx/decor/ping_pong_scale.h"

#include "fx/decor/ping_pong.h"
#include "fx/decor/reduced_motion.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

void PingPongScale::Update() {
    // Reduced motion: no pulse (the swing's first scale) and no spin (it stays as it is turned).
    const bool still = orbitkick::reducedMotionIn(world());
    if (canScale) {
        float t = still ? 0.0f : orbitkick::pingPong(world().time().timeSinceStart, scaleSpeed);
        transform().setLocalScale(engine::Vector3::lerp(fromScale, toScale, t));
    }
    if (canRotate && !still)
        transform().Rotate({0.0f, 0.0f, world().time().deltaTime * rotationSpeed});
}

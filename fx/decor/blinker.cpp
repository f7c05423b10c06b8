#include "fx/decor/blinker.h"

#include "fx/decor/ping_pong.h"
#include "fx/decor/reduced_motion.h"
#include "platform/core/world.h"

void Blinker::Start() {
    myImage.reset(GetComponent<engine::UiImage>());
}

void Blinker::Update() {
    if (!myImage) return;
    // Reduced motion: no flashing, the colour of the swing's start.
    float t = orbitkick::reducedMotionIn(world())
                  ? 0.0f
                  : orbitkick::pingPong(world().time().timeSinceStart, changeTime);
    myImage->color = engine::Color::lerp(normalColor, readyColor, t);
}

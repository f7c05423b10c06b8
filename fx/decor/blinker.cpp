#include "fx/decor/blinker.h"

#include "fx/decor/ping_pong.h"
#include "platform/core/world.h"

void Blinker::Start() {
    myImage.reset(GetComponent<engine::UiImage>());
}

void Blinker::Update() {
    if (!myImage) return;
    float t = orbitkick::pingPong(world().time().timeSinceStart, changeTime);
    myImage->color = engine::Color::lerp(normalColor, readyColor, t);
}

/*
 * Plays a one-shot picture effect and then destroys its own object. Awake keeps the authored scale
 * and colour, OnEnable rewinds the clock, and each Update advances it and derives frame, scale and
 * fade afresh from the elapsed time. Only the turn is added up step by step. After the duration
 * the picture is invisible, and the object stays for the linger time.
 */
#include "level/sprite_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/components/sprite_renderer.h"

// With 4 frames over 0.6 seconds, 0.3 seconds is half way and gives frame 2. At the very end the
// product would be 4, so it is held at the last frame, 3.
int SpriteEffect::currentFrame() const {
    if (frameCount <= 1 || duration <= 0.0f) return 0;
    const float t = std::clamp(elapsedSec_ / duration, 0.0f, 1.0f);
    return std::min(static_cast<int>(t * static_cast<float>(frameCount)), frameCount - 1);
}

// Taken before apply() first overwrites them. Scale and alpha are worked out from these kept
// values, so the changes do not compound from frame to frame or from one showing to the next.
void SpriteEffect::Awake() {
    baseScale_ = transform().localScale();
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) baseColor_ = sprite->color;
}

void SpriteEffect::OnEnable() {
    elapsedSec_ = 0.0f;
    finished_ = false;
    apply();
}

void SpriteEffect::Update() {
    // Keeps Destroy from being requested again if another update arrives before the object is
    // gone.
    if (finished_) return;
    elapsedSec_ += world().time().deltaTime;
    if (spin != 0.0f) transform().Rotate({0.0f, 0.0f, spin * world().time().deltaTime});
    // A negative linger counts as 0, so the picture is not cut short.
    if (elapsedSec_ >= duration + std::max(linger, 0.0f)) {
        finished_ = true;
        world().Destroy(gameObject());
        return;
    }
    apply();
}

void SpriteEffect::apply() {
    const float t = duration > 0.0f ? std::clamp(elapsedSec_ / duration, 0.0f, 1.0f) : 1.0f;
    // Ease out: the burst is quick at first and settles as it fades.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Half way through, eased is 0.75, so a scale going from 1 to 2 is already at 1.75.
    const float scale = engine::lerp(startScale, endScale, eased);
    transform().setLocalScale(baseScale_ * scale);

    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // Frame 2 of a sheet with frames 64 wide starts at texel 128. With a single frame or no frame
    // size, the sprite's own rect is left alone.
    if (frameCount > 1 && frameSize.x > 0.0f && frameSize.y > 0.0f)
        sprite->sprite.rect = {frameSize.x * static_cast<float>(currentFrame()), 0.0f, frameSize.x,
                               frameSize.y};
    float alpha = 1.0f;
    // With fadeFrom 0.5, the alpha at t = 0.75 is 1 - 0.25 / 0.5 = 0.5. Testing fadeFrom below 1
    // also keeps the divisor above zero.
    if (fadeFrom < 1.0f && t > fadeFrom) alpha = 1.0f - (t - fadeFrom) / (1.0f - fadeFrom);
    // Past its duration the picture is done; only the sound may still be playing.
    if (elapsedSec_ >= duration) alpha = 0.0f;
    sprite->color = baseColor_.withAlpha(baseColor_.a * std::clamp(alpha, 0.0f, 1.0f));
}

void registerSpriteEffect(engine::TypeRegistry& registry) {
    registry.add<SpriteEffect>("SpriteEffect")
        .field("duration", &SpriteEffect::duration)
        .field("frameCount", &SpriteEffect::frameCount)
        .field("frameSize", &SpriteEffect::frameSize)
        .field("startScale", &SpriteEffect::startScale)
        .field("endScale", &SpriteEffect::endScale)
        .field("fadeFrom", &SpriteEffect::fadeFrom)
        .field("spin", &SpriteEffect::spin)
        .field("linger", &SpriteEffect::linger)
        .method("currentFrame", &SpriteEffect::currentFrame);
}

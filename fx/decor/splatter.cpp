/*
 * Awake takes the sprite renderer, then Start gives it a random sprite and, with randomColor on,
 * has ApplyStyle draw the tint and turn.
 */
#include "fx/decor/splatter.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace {
// Whole degrees from 0 to 359.
constexpr int kTurnEnd = 360;
}  // namespace

void Splatter::Awake() {
    spriteRenderer.reset(GetComponent<engine::SpriteRenderer>());
}

void Splatter::Start() {
    auto index = world().random().pickIndex(sprites.size());
    // Without pictures the decal stays as its template made it.
    if (!index || !spriteRenderer) return;
    spriteRenderer->sprite = sprites[*index];
    // With randomColor off, Start leaves both tint and turn alone; they change only when
    // ApplyStyle is called separately.
    if (randomColor) ApplyStyle();
}

void Splatter::ApplyStyle() {
    if (!spriteRenderer) return;
    engine::Random& random = world().random();
    if (randomColor) {
        float r = random.rangeFloat(0.0f, 1.0f);
        float g = random.rangeFloat(0.0f, 1.0f);
        float b = random.rangeFloat(0.0f, 1.0f);
        spriteRenderer->color = {r, g, b, 1.0f};
    } else {
        spriteRenderer->color = splatColor.toColor();
    }
    // The end is excluded, since 360 would repeat the turn of 0.
    int degrees = random.rangeInt(0, kTurnEnd);
    transform().setRotation(engine::Quaternion::fromZ(static_cast<float>(degrees)));
}

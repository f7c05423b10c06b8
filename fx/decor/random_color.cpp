#include "fx/decor/random_color.h"

#include "platform/core/world.h"

void RandomColor::Start() {
    spriteRenderer.reset(GetComponent<engine::SpriteRenderer>());
    Generate();
}

void RandomColor::Generate() {
    if (!spriteRenderer) return;
    engine::Random& random = world().random();
    // A percentage draw from 0 to 99: below the chance hides the sprite.
    if (invisibleProbability >= 1 && random.rangeInt(0, 100) < invisibleProbability) {
        spriteRenderer->color = engine::Color::clear();
        return;
    }
    if (auto picked = random.pick(colors)) spriteRenderer->color = *picked;
}

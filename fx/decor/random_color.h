#pragma once
// A random tint for a sprite, drawn at start: sometimes fully transparent, else one of a list.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/render/components/sprite_renderer.h"

/// Tints its object's sprite with a colour drawn from `colors`, or hides it by chance.
class RandomColor : public engine::Component {
  public:
    /// The sprite tinted; taken from this object at start.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    /// Colours to draw from; an empty list keeps the current colour.
    std::vector<engine::Color> colors;
    /// Percent chance (0..100) of turning fully transparent instead.
    std::int32_t invisibleProbability = 30;

    /// Draws the tint again.
    void Generate();

    /// Takes the sprite renderer, then draws the tint.
    void Start() override;
};

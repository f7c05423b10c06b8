#pragma once
// A splat decal: a sprite drawn at random from a list, then a random tint and a random turn
// (or a fixed tint when `randomColor` is off). Spawned where the user taps, where a side-view
// runner touches a surface and where bullets land.

#include <vector>

#include "platform/core/color32.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/components/sprite_renderer.h"
#include "platform/ui/sprite.h"

/// The component on a splat decal template.
class Splatter : public engine::Component {
  public:
    /// Pictures to choose from; an empty list keeps the template's sprite, colour and turn.
    std::vector<engine::Sprite> sprites;
    /// Draw a random opaque tint at start; when false the fixed `splatColor` is used by ApplyStyle.
    bool randomColor = true;
    /// The fixed tint used when `randomColor` is off.
    engine::Color32 splatColor{};
    /// The decal's own sprite renderer, taken at creation.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    /// Tint (random or `splatColor`), then a random whole-degree turn about z.
    void ApplyStyle();

    /// `spriteRenderer` <- the sprite renderer on this object.
    void Awake() override;
    /// Picks the sprite; with `randomColor` also the style.
    void Start() override;
};

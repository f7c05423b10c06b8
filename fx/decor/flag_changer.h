#pragma once
// A random flag: at start the container shows one sprite drawn from a list.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/components/sprite_renderer.h"
#include "platform/ui/sprite.h"

/// Shows a random entry of `totalFlags` on `flagContainer`.
class FlagChanger : public engine::Component {
  public:
    /// Flags to draw from; an empty list changes nothing.
    std::vector<engine::Sprite> totalFlags;
    /// The sprite renderer that shows the flag.
    engine::Ref<engine::SpriteRenderer> flagContainer;

    /// Draws the flag.
    void Start() override;
};

#pragma once
// The picture of an on/off control that shows its state by swapping glyphs (the menu's sound
// toggle: a speaker with waves, or crossed out). Follows the toggle every frame, so a state set
// quietly from code (the stored sound setting) shows as well as a click.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"

/// Shows `onSprite` or `offSprite` on `image` as `toggle` is on or off.
class ToggleIcon : public engine::Component {
  public:
    /// The control followed.
    engine::Ref<engine::Toggle> toggle;
    /// The picture changed.
    engine::Ref<engine::UiImage> image;
    /// Shown while on.
    engine::Sprite onSprite;
    /// Shown while off.
    engine::Sprite offSprite;

    /// Shows the state the toggle has now.
    void LateUpdate() override;
};

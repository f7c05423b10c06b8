#pragma once
// A UI image that blinks between two colours, back and forth over time (held at the first
// colour when the player asked for reduced motion).

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/image.h"

/// Tints its object's UI image between `normalColor` and `readyColor`.
class Blinker : public engine::Component {
  public:
    /// The image tinted; taken from this object at start.
    engine::Ref<engine::UiImage> myImage;
    /// The colour at the start of each swing.
    engine::Color normalColor = engine::Color::white();
    /// The colour reached when the swing passes 1 second.
    engine::Color readyColor = engine::Color::white();
    /// Seconds of each half-swing; above 1 the colour rests at `readyColor` near the turn.
    float changeTime = 1.0f;

    /// `myImage` <- the UI image on this object.
    void Start() override;
    /// Sets the colour for the time now.
    void Update() override;
};

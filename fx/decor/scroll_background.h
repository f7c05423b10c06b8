#pragma once
// A scrolling texture: the main texture offset of a renderer follows the time.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/render/components/renderer.h"

/// Sets the renderer's own main texture offset to `side` x time x `speed` every frame.
class ScrollBackground : public engine::Component {
  public:
    /// Texture widths per second along `side`.
    float speed = 0.1f;
    /// Direction and weight of the scroll per axis.
    engine::Vector2 side{};
    /// The renderer scrolled; this object's own when the scene names none.
    engine::Ref<engine::Renderer> renderer;

    /// Takes this object's renderer when none was set.
    void Awake() override;
    /// The offset for the time now (not accumulated, so it never drifts).
    void Update() override;
};

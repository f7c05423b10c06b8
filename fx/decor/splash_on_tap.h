#pragma once
// Splat decals where the user taps: the camera ray through the pointer meets a collider on the
// chosen layers, and a decal is spawned at that point.

#include "platform/core/component.h"
#include "platform/data/layer_mask.h"
#include "platform/data/template_ref.h"

/// Spawns `splatter` where a tap's camera ray meets a collider on `splatterLayer`.
class SplashOnTap : public engine::Component {
  public:
    /// The decal template (a prefab with a Splatter), by resource path.
    engine::TemplateRef splatter;
    /// Layers whose colliders take decals.
    engine::LayerMask splatterLayer;

    /// Looks for a press this frame.
    void Update() override;
};

#pragma once
// Draws a line to the pointer and, on a click, leaves a splat decal where a ray from the shooter
// meets a surface. The ray's direction is the pointer's world position itself, not its offset
// from the shooter: from the world origin it points at the pointer, from elsewhere it does not.

#include "platform/core/component.h"
#include "platform/data/layer_mask.h"
#include "platform/data/template_ref.h"
#include "platform/render/components/line_renderer.h"

/// Shoots splat decals (`Splatter` templates) at surfaces of `splatterLayer`.
class Shooter : public engine::Component {
  public:
    /// The decal template (a prefab with a Splatter), by resource path.
    engine::TemplateRef splatter;
    /// The aiming line, taken at creation from the same object; point 0 stays as the scene set it.
    engine::Ref<engine::LineRenderer> lineRenderer;
    /// Surfaces that take splats.
    engine::LayerMask splatterLayer;

    /// Takes the line renderer.
    void Awake() override;
    /// Moves the line's end to the pointer and shoots on a click.
    void Update() override;
};

#pragma once
// A picture on the UI: a sprite (or a plain colour rect), tinted, optionally nine-sliced, kept to
// its aspect, or partly filled (horizontal, vertical or radial) for bars and timers.

#include "platform/ui/graphic.h"
#include "platform/ui/image_geometry.h"
#include "platform/ui/sprite.h"

namespace engine {

/// A sprite or colour rect filling its RectTransform. Scenes, scripts and animation curves call
/// it "Image"; in C++ it is UiImage, beside the renderer's pixel Image.
class UiImage : public Graphic {
  public:
    /// What to show; without a texture the rect is filled with `color`.
    Sprite sprite;
    /// Fraction shown, 0..1; below 1 the image is cut by `fillMethod` from `fillOrigin`.
    float fillAmount = 1.0f;
    /// How a partial fill is cut.
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Where the fill starts (see FillOrigin).
    int fillOrigin = 0;
    /// Radial fills sweep clockwise (else counter-clockwise).
    bool fillClockwise = true;
    /// Keep the sprite's shape, centred in the rect (not for nine-sliced sprites).
    bool preserveAspect = false;
    /// Texels per canvas pixel of a nine-slice border (2 for art drawn at twice the size).
    float pixelsPerUnitMultiplier = 1.0f;
    /// Corner radius in canvas pixels for a plain colour rect (a rounded panel).
    float cornerRadius = 0.0f;

    void draw(UiDrawContext& context, const UiNode& node) const override;
};

}  // namespace engine

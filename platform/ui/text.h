#pragma once
// A text label: DejaVu Sans (or Bold) through the renderer's font cache, aligned in its rect.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/field_codec.h"
#include "platform/ui/graphic.h"

namespace engine {

/// Where text sits in its rect.
ENGINE_NAMED_ENUM(TextAnchor, int, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
                  MiddleRight, LowerLeft, LowerCenter, LowerRight)

/// A label drawn in its RectTransform.
class Text : public Graphic {
  public:
    /// UTF-8; '\n' breaks lines.
    std::string text;
    /// Canvas pixels (scaled with the element).
    int fontSize = 24;
    /// Placement in the rect.
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// The bold face (numbers, headings).
    bool bold = false;
    /// Break lines at the rect's width.
    bool wrap = false;

    void draw(UiDrawContext& context, const UiNode& node) const override;
};

}  // namespace engine

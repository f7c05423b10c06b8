#pragma once
// A UI element's rectangle, placed inside its parent's rectangle by anchors. Sits beside the
// Transform: the rect comes from here, the Transform's localScale scales the element (and its
// children) about the pivot, and its z rotation turns the element's own graphic.
//
// Layout space is canvas pixels with y up from the lower left, as anchors read: anchor (0, 0) is
// the parent's lower-left corner, (1, 1) its upper-right. The anchors' corners in the parent plus
// `sizeDelta` give the size; `anchoredPosition` moves the pivot from the anchors' reference point.
//
// The values sit behind setters so that the UI lays out again only when one changed (see
// layout_stamp.h); scene data, animation curves and the inspector go through the same setters.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/layout_stamp.h"

namespace engine {

/// Placement of a UI element relative to its parent's rect.
class RectTransform final : public Component {
  public:
    /// Lower-left and upper-right anchors, fractions of the parent's rect (0..1, y up).
    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 value) { assignUiSetting(anchorMin_, value); }
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 value) { assignUiSetting(anchorMax_, value); }
    /// The point of this rect that anchoredPosition places and scaling keeps still (0..1, y up).
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 value) { assignUiSetting(pivot_, value); }
    /// The pivot's offset from the anchors' reference point, canvas pixels (y up).
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vector2 value) { assignUiSetting(anchoredPosition_, value); }
    /// Size beyond the distance between the anchors, canvas pixels.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 value) { assignUiSetting(sizeDelta_, value); }

    /// This element's rect in canvas pixels (origin top left of the canvas), scaled as it draws.
    /// Not under a Canvas: the canvas itself is taken as the parent.
    Rect canvasRect() const;
    /// Width and height before scaling, canvas pixels.
    Vector2 rectSize() const;

    /// Fill the parent's rect, inset by `insets` (left, bottom) and (right, top) in canvas pixels.
    void stretchToParent(Vector2 insetMin = {}, Vector2 insetMax = {});
    /// Fixed size at an anchor point of the parent (anchorMin = anchorMax = `anchor`).
    void place(Vector2 anchor, Vector2 position, Vector2 size);

  private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine

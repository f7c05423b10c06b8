#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_node.h"

namespace engine {

Rect RectTransform::canvasRect() const {
    return nodeOf(gameObject(), canvasSizeOf(world())).canvasRect();
}

Vector2 RectTransform::rectSize() const {
    Rect r = nodeOf(gameObject(), canvasSizeOf(world())).layout;
    return {r.width, r.height};
}

void RectTransform::stretchToParent(Vector2 insetMin, Vector2 insetMax) {
    setAnchorMin({0.0f, 0.0f});
    setAnchorMax({1.0f, 1.0f});
    // With stretched anchors the size is the parent's plus sizeDelta, and the pivot sits at the
    // same fraction of both, so insets turn into a size change and a shift.
    setSizeDelta({-(insetMin.x + insetMax.x), -(insetMin.y + insetMax.y)});
    setAnchoredPosition({insetMin.x - (insetMin.x + insetMax.x) * pivot_.x,
                         insetMin.y - (insetMin.y + insetMax.y) * pivot_.y});
}

void RectTransform::place(Vector2 anchor, Vector2 position, Vector2 size) {
    setAnchorMin(anchor);
    setAnchorMax(anchor);
    setAnchoredPosition(position);
    setSizeDelta(size);
}

}  // namespace engine

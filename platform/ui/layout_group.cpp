/*
 * Computes positions and sizes for the children of rows, columns and grids and writes them into
 * their RectTransforms. Each layout gathers the children taking part, measures the block they
 * form, shifts that block by the alignment fractions within the padded room, and then places the
 * children one by one. Rows and columns share one routine that swaps the axes, while grids first
 * settle a column count. All positions are worked out from the container's top left with y down
 * and are converted only when a child is placed.
 */
#include "platform/ui/layout_group.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf() || go.isBeingDestroyed()) continue;
        // A child without a RectTransform is passed over and takes no slot or spacing.
        if (auto* rt = go.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::placeChild(RectTransform& child, float x, float y, Vector2 size) {
    const Vector2 pivot = child.pivot();
    child.setAnchorMin({0.0f, 1.0f});
    child.setAnchorMax({0.0f, 1.0f});
    child.setSizeDelta(size);
    // The anchored position locates the pivot, with y up. A 100 by 40 child at (10, 20) with its
    // pivot in the middle gets (60, -40).
    child.setAnchoredPosition({x + size.x * pivot.x, -(y + size.y * (1.0f - pivot.y))});
}

Vector2 LayoutGroup::alignment() const {
    const int a = static_cast<int>(childAlignment_);
    // Relies on TextAnchor counting three to a row, left to right and top to bottom: value 5 gives
    // 5 % 3 = 2 and 5 / 3 = 1, so (1, 0.5), the middle of the right edge.
    return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void HorizontalOrVerticalLayoutGroup::layoutAlong(Vector2 size, bool vertical) {
    std::vector<RectTransform*> children = layoutChildren();
    if (children.empty()) return;
    const RectOffset padding = this->padding();
    const float spacing = spacing_;
    const bool childControlWidth = childControlWidth_;
    const bool childControlHeight = childControlHeight_;
    const Vector2 room{size.x - padding.left - padding.right,
                       size.y - padding.top - padding.bottom};
    // Main axis is x for a row and y for a column; "across" is the other one.
    const float mainRoom = vertical ? room.y : room.x;
    const float crossRoom = vertical ? room.x : room.y;
    const bool controlMain = vertical ? childControlHeight : childControlWidth;
    const bool controlCross = vertical ? childControlWidth : childControlHeight;
    const float n = static_cast<float>(children.size());
    // Three children in a room of 320 with spacing 10 get (320 - 20) / 3 = 100 each. When the gaps
    // alone exceed the room, the share is 0, not negative.
    const float share = std::max(0.0f, (mainRoom - spacing * (n - 1.0f)) / n);

    std::vector<Vector2> sizes;
    float total = 0.0f;
    for (RectTransform* child : children) {
        // Placing a child writes its sizeDelta. On an axis the group does not control the same
        // value goes back, so repeated layouts agree; on a controlled axis the child's own size is
        // replaced.
        Vector2 own = child->sizeDelta();
        float main = controlMain ? share : (vertical ? own.y : own.x);
        float cross = controlCross ? crossRoom : (vertical ? own.x : own.y);
        sizes.push_back(vertical ? Vector2{cross, main} : Vector2{main, cross});
        total += main;
    }
    total += spacing * (n - 1.0f);

    const Vector2 align = alignment();
    const float mainAlign = vertical ? align.y : align.x;
    const float crossAlign = vertical ? align.x : align.y;
    // Alignment needs the total, so sizes are gathered in a pass of their own. With 100 left over,
    // centring starts 50 past the padding; a block too long for the room gives a negative rest
    // and, when centred, sticks out at both ends.
    float at = (vertical ? padding.top : padding.left) + (mainRoom - total) * mainAlign;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 s = sizes[i];
        const float crossSize = vertical ? s.x : s.y;
        const float crossAt =
            (vertical ? padding.left : padding.top) + (crossRoom - crossSize) * crossAlign;
        if (vertical) {
            placeChild(*children[i], crossAt, at, s);
            at += s.y + spacing;
        } else {
            placeChild(*children[i], at, crossAt, s);
            at += s.x + spacing;
        }
    }
}

int GridLayoutGroup::columnsFor(std::size_t count, float width) const {
    if (count == 0) return 0;
    const int n = static_cast<int>(count);
    switch (constraint_) {
        case GridConstraint::FixedColumnCount:
            // Never more columns than children, so the block is only as wide as its cells and
            // aligns by that width.
            return std::clamp(constraintCount_, 1, n);
        case GridConstraint::FixedRowCount: {
            int rows = std::max(constraintCount_, 1);
            // Rounds up: 7 children in 2 rows need (7 + 1) / 2 = 4 columns.
            return std::max(1, (n + rows - 1) / rows);
        }
        case GridConstraint::Flexible:
            break;
    }
    const RectOffset padding = this->padding();
    const float room = width - padding.left - padding.right;
    // A row of k cells has k - 1 gaps, so k steps must fit in the room plus one spacing. For a
    // room of 320, cells of 100 and gaps of 10, 330 / 110 gives 3. A step of zero or less puts all
    // children in one row.
    const float step = cellSize_.x + spacing_.x;
    // A little slack so that an exact fit is not lost to rounding.
    int fit = step > 0.0f ? static_cast<int>(std::floor((room + spacing_.x + 0.001f) / step)) : n;
    return std::clamp(fit, 1, n);
}

void GridLayoutGroup::applyLayout(Vector2 size) {
    std::vector<RectTransform*> children = layoutChildren();
    if (children.empty()) return;
    const RectOffset padding = this->padding();
    const Vector2 cellSize = cellSize_;
    const Vector2 spacing = spacing_;
    const int columns = columnsFor(children.size(), size.x);
    // Columns are at least 1 here because an empty list has already returned. The rows can be
    // fewer than a fixed row count: 5 children with 4 rows get 2 columns and so 3 rows.
    const int rows = (static_cast<int>(children.size()) + columns - 1) / columns;
    const float blockW = columns * cellSize.x + (columns - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const Vector2 room{size.x - padding.left - padding.right,
                       size.y - padding.top - padding.bottom};
    const Vector2 align = alignment();
    // The block is aligned as a whole, so a last row that is not full still starts at the first
    // column.
    const float x0 = padding.left + (room.x - blockW) * align.x;
    const float y0 = padding.top + (room.y - blockH) * align.y;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        placeChild(*children[i], x0 + col * (cellSize.x + spacing.x),
                   y0 + row * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace engine

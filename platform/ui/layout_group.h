#pragma once
// Layout of a container's children: a row, a column or a grid. The group places every active
// child that has a RectTransform, in sibling order, each UI update (so a child spawned into the
// container takes its place from the layout on the next update). It sets the children's anchors to
// the container's top-left corner, their anchored positions and, where it controls them, sizes.

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

/// Space kept free inside a container's edges, canvas pixels.
struct RectOffset {
    /// Each edge's margin.
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

template <>
struct Reflect<RectOffset> {
    static void fields(RecordFields<RectOffset>& f) {
        f.field("left", &RectOffset::left)
            .field("right", &RectOffset::right)
            .field("top", &RectOffset::top)
            .field("bottom", &RectOffset::bottom);
    }
};

/// The common part of layouts.
class LayoutGroup : public Component {
  public:
    /// Margins inside the container.
    RectOffset padding;
    /// Where the laid-out block sits in the space left over.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children inside a container of `size` (canvas pixels, before scaling).
    virtual void applyLayout(Vector2 size) = 0;

  protected:
    /// The children taking part: active, with a RectTransform, in sibling order.
    std::vector<RectTransform*> layoutChildren() const;
    /// Puts `child` at (`x`, `y`) from the container's top-left corner (y down), sized `size`.
    static void placeChild(RectTransform& child, float x, float y, Vector2 size);
    /// Horizontal and vertical alignment fractions of childAlignment (0 left/top .. 1).
    Vector2 alignment() const;
};

/// A row (or column) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    /// Gap between neighbours, canvas pixels.
    float spacing = 0.0f;
    /// Size children along the row to equal shares of the room (else their own sizeDelta).
    bool childControlWidth = false;
    /// Size children across the row to the full room (else their own sizeDelta).
    bool childControlHeight = false;

  protected:
    void layoutAlong(Vector2 size, bool vertical);
};

/// Children side by side, left to right.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    void applyLayout(Vector2 size) override { layoutAlong(size, false); }
};

/// Children one below the other, top to bottom.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    void applyLayout(Vector2 size) override { layoutAlong(size, true); }
};

/// How a grid decides its column count.
ENGINE_NAMED_ENUM(GridConstraint, int, Flexible, FixedColumnCount, FixedRowCount)

/// Children in equal cells, row by row from the top left (tile lists).
class GridLayoutGroup final : public LayoutGroup {
  public:
    /// Size of each cell, canvas pixels.
    Vector2 cellSize{100.0f, 100.0f};
    /// Gaps between columns (x) and rows (y).
    Vector2 spacing{};
    /// Flexible: as many columns as fit; else a fixed number of columns or rows.
    GridConstraint constraint = GridConstraint::Flexible;
    /// The fixed count for the fixed constraints.
    int constraintCount = 2;

    void applyLayout(Vector2 size) override;
    /// Columns used for `count` children in a container `width` wide.
    int columnsFor(std::size_t count, float width) const;
};

}  // namespace engine

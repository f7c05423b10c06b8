#pragma once
// Layout of a container's children: a row, a column or a grid. The group places every active
// child that has a RectTransform, in sibling order, whenever the UI lays out (so a child spawned
// into the container takes its place from the layout on the next update). It sets the children's
// anchors to the container's top-left corner, their anchored positions and, where it controls
// them, sizes. The settings sit behind setters so that the UI lays out again only when one changed
// (see layout_stamp.h).

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/ui/layout_stamp.h"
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

    bool operator==(const RectOffset&) const = default;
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
    RectOffset padding() const { return padding_; }
    void setPadding(RectOffset value) { assignUiSetting(padding_, value); }
    /// Where the laid-out block sits in the space left over.
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor value) { assignUiSetting(childAlignment_, value); }

    /// Places the children inside a container of `size` (canvas pixels, before scaling).
    virtual void applyLayout(Vector2 size) = 0;

  protected:
    /// The children taking part: active, with a RectTransform, in sibling order.
    std::vector<RectTransform*> layoutChildren() const;
    /// Puts `child` at (`x`, `y`) from the container's top-left corner (y down), sized `size`.
    static void placeChild(RectTransform& child, float x, float y, Vector2 size);
    /// Horizontal and vertical alignment fractions of childAlignment (0 left/top .. 1).
    Vector2 alignment() const;

  private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

/// A row (or column) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    /// Gap between neighbours, canvas pixels.
    float spacing() const { return spacing_; }
    void setSpacing(float value) { assignUiSetting(spacing_, value); }
    /// Size children along the row to equal shares of the room (else their own sizeDelta).
    bool childControlWidth() const { return childControlWidth_; }
    void setChildControlWidth(bool value) { assignUiSetting(childControlWidth_, value); }
    /// Size children across the row to the full room (else their own sizeDelta).
    bool childControlHeight() const { return childControlHeight_; }
    void setChildControlHeight(bool value) { assignUiSetting(childControlHeight_, value); }

  protected:
    void layoutAlong(Vector2 size, bool vertical);

  private:
    float spacing_ = 0.0f;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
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
    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 value) { assignUiSetting(cellSize_, value); }
    /// Gaps between columns (x) and rows (y).
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 value) { assignUiSetting(spacing_, value); }
    /// Flexible: as many columns as fit; else a fixed number of columns or rows.
    GridConstraint constraint() const { return constraint_; }
    void setConstraint(GridConstraint value) { assignUiSetting(constraint_, value); }
    /// The fixed count for the fixed constraints.
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int value) { assignUiSetting(constraintCount_, value); }

    void applyLayout(Vector2 size) override;
    /// Columns used for `count` children in a container `width` wide.
    int columnsFor(std::size_t count, float width) const;

  private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{};
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine

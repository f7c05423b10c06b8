#pragma once
// A thick line through a list of points: widths and colours blended from start to end, optional
// dashes, drawn as real triangles.

#include <span>
#include <vector>

#include "platform/render/components/renderer.h"

namespace engine {

/// Draws a polyline; colours are multiplied by the material's tint ("_EmissionColor" included).
class LineRenderer : public Renderer {
  public:
    /// Widths in world units at the first and the last point (blended by length in between).
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    /// Colours at the first and the last point, blended by length.
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// Points are world positions (true) or positions in the object's own space (false).
    bool useWorldSpace = true;
    /// Join the last point back to the first.
    bool loop = false;
    /// Dash and gap lengths in world units; solid when either is zero.
    float dashLength = 0.0f;
    float gapLength = 0.0f;
    /// Shifts the dashes along the line (change it over time to march them).
    float dashOffset = 0.0f;

    /// Number of points.
    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows (with points at the origin) or cuts the point list; below zero counts as zero.
    void setPositionCount(int count);
    /// Sets point `index`; std::out_of_range outside 0..positionCount-1.
    void SetPosition(int index, Vector3 position);
    /// Point `index`; std::out_of_range outside 0..positionCount-1.
    Vector3 GetPosition(int index) const;
    /// Replaces every point (and the count).
    void SetPositions(std::span<const Vector3> positions);
    /// Every point.
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    /// The points as they are drawn, in world space.
    std::vector<Vector2> worldPoints() const;

    /// Draws the line.
    void render(SceneDrawContext& context) override;

  private:
    std::vector<Vector3> positions_;
    std::vector<Vector2> scratch_;
};

}  // namespace engine

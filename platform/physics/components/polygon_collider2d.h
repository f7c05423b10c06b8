#pragma once
// A convex polygon collider (3 to 8 points, either winding) in the object's local space. Concave
// outlines belong in an EdgeCollider2D (or several polygons); they are refused with a log line.

#include <vector>

#include "platform/physics/components/collider2d.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
  public:
    /// The outline in the object's local units (default: a unit square around the origin).
    const std::vector<Vector2>& points() const { return points_; }
    /// Replaces the outline; rebuilds it when attached.
    void setPoints(std::vector<Vector2> value);
    /// The polygon in `frame`.
    ColliderShape shapeIn(const ShapeFrame& frame) const override;

  private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine

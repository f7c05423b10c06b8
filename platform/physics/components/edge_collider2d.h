#pragma once
// A polyline collider (open, or closed into a loop), solid from both sides; balls glide over its
// inner corners. Concave walls are made of these.

#include <vector>

#include "platform/physics/components/collider2d.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
  public:
    /// The vertices in the object's local units (default: a unit segment along x).
    const std::vector<Vector2>& points() const { return points_; }
    /// Replaces the vertices; rebuilds the chain when attached.
    void setPoints(std::vector<Vector2> value);
    /// True when the last vertex joins the first.
    bool loop() const { return loop_; }
    /// Opens or closes the chain; rebuilds it when attached.
    void setLoop(bool value);
    /// The chain in `frame`.
    ColliderShape shapeIn(const ShapeFrame& frame) const override;

  private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool loop_ = false;
};

}  // namespace engine

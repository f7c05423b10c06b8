#pragma once
// A circle collider around the object (plus offset); the larger scale factor sizes it.

#include "platform/physics/components/collider2d.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
  public:
    /// Radius in the object's local units (default 0.5).
    float radius() const { return radius_; }
    /// Resizes the circle; rebuilds it when attached.
    void setRadius(float value);
    /// The circle in `frame`.
    ColliderShape shapeIn(const ShapeFrame& frame) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine

#pragma once
// A rectangle collider centred on the object (plus offset), turned and scaled with it.

#include "platform/physics/components/collider2d.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
  public:
    /// Width and height in the object's local units (default 1 x 1).
    Vector2 size() const { return size_; }
    /// Resizes the box; rebuilds it when attached.
    void setSize(Vector2 value);
    /// The box in `frame`.
    ColliderShape shapeIn(const ShapeFrame& frame) const override;

  private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine

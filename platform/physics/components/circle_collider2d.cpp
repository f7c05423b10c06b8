/*
 * Turns the local radius and offset into a circle in the requested frame; a changed radius
 * rebuilds the attached shape.
 */
#include "platform/physics/components/circle_collider2d.h"

namespace engine {

void CircleCollider2D::setRadius(float value) {
    if (value == radius_) return;
    radius_ = value;
    shapeChanged();
}

ColliderShape CircleCollider2D::shapeIn(const ShapeFrame& frame) const {
    return CircleShape{.radius = radius_ * frame.radiusScale(), .offset = frame.apply(offset())};
}

}  // namespace engine

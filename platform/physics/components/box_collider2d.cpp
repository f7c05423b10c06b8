/*
 * Holds a rectangle's local size and produces its shape in a given frame, using magnitudes so
 * mirrored scales still give positive sides.
 */
#include "platform/physics/components/box_collider2d.h"

#include <cmath>

namespace engine {

void BoxCollider2D::setSize(Vector2 value) {
    // An unchanged size skips the shape update.
    if (value == size_) return;
    size_ = value;
    shapeChanged();
}

ColliderShape BoxCollider2D::shapeIn(const ShapeFrame& frame) const {
    return BoxShape{
        .size = {std::fabs(size_.x * frame.scale.x), std::fabs(size_.y * frame.scale.y)},
        .offset = frame.apply(offset()),
        .angleDeg = frame.angleDeg};
}

}  // namespace engine

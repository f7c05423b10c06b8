/*
 * Stores a polygon outline and converts it to a physics shape on request.
 */
#include "platform/physics/components/polygon_collider2d.h"

namespace engine {

void PolygonCollider2D::setPoints(std::vector<Vector2> value) {
    if (value == points_) return;
    points_ = std::move(value);
    shapeChanged();
}

ColliderShape PolygonCollider2D::shapeIn(const ShapeFrame& frame) const {
    PolygonShape shape;
    shape.vertices.reserve(points_.size());
    // The offset is in local units, so it is added before the frame maps the point.
    for (Vector2 p : points_) shape.vertices.push_back(frame.apply(p + offset()));
    return shape;
}

}  // namespace engine

/*
 * Turns local vertices and a loop flag into a chain shape; changing either rebuilds the attached
 * collider.
 */
#include "platform/physics/components/edge_collider2d.h"

namespace engine {

void EdgeCollider2D::setPoints(std::vector<Vector2> value) {
    if (value == points_) return;
    points_ = std::move(value);
    shapeChanged();
}

void EdgeCollider2D::setLoop(bool value) {
    if (value == loop_) return;
    loop_ = value;
    shapeChanged();
}

ColliderShape EdgeCollider2D::shapeIn(const ShapeFrame& frame) const {
    EdgeChainShape shape;
    shape.loop = loop_;
    shape.vertices.reserve(points_.size());
    // The offset is added before the frame applies, so it is transformed together with the vertex.
    for (Vector2 p : points_) shape.vertices.push_back(frame.apply(p + offset()));
    return shape;
}

}  // namespace engine

/*
 * Rotates the scaled x and y axes, drops their z, and reads turn and signed lengths from the two
 * flat vectors.
 */
#include "platform/render/components/placement.h"

#include <cmath>

#include "platform/core/transform.h"

namespace engine {

Placement2D flatPlacement(const Transform& transform) {
    Placement2D out;
    out.center = transform.position().xy();
    const Quaternion rotation = transform.rotation();
    const Vector3 scale = transform.lossyScale();
    const Vector2 ex = (rotation * Vector3{scale.x, 0.0f, 0.0f}).xy();
    const Vector2 ey = (rotation * Vector3{0.0f, scale.y, 0.0f}).xy();
    const float lengthX = ex.magnitude();
    // A vanishing x axis has no direction and would be divided by below.
    if (lengthX < 1e-6f || !std::isfinite(lengthX)) {
        out.visible = false;
        return out;
    }
    // A half turn about y gives ex (-1, 0), ey (0, 1): 180 degrees, scale (1, -1).
    out.angleDeg = std::atan2(ex.y, ex.x) * kRadToDeg;
    // The part of y perpendicular to x, signed by the handedness of the pair.
    out.scale = {lengthX, (ex.x * ey.y - ex.y * ey.x) / lengthX};
    out.visible = std::fabs(out.scale.y) >= 1e-6f;
    return out;
}

}  // namespace engine

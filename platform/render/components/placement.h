#pragma once
// How a transform places a flat picture: centre, z angle and signed scale, taken from the world
// rotation and lossy scale. A mirror (a negative scale, or a half turn about x or y) becomes a
// flip of the picture's y axis after the turn, which is how a 2D sprite can show it.

#include "platform/core/math.h"

namespace engine {

class Transform;

/// A transform seen flat on the screen.
struct Placement2D {
    /// World position of the pivot.
    Vector2 center;
    /// Turn of the picture's x axis, degrees counter-clockwise.
    float angleDeg = 0.0f;
    /// Length of the picture's x axis (never negative) and of its y axis (negative: mirrored).
    Vector2 scale{1.0f, 1.0f};
    /// False when the picture is seen edge-on (nothing to draw).
    bool visible = true;
};

/// The flat placement of `transform`.
Placement2D flatPlacement(const Transform& transform);

}  // namespace engine

#pragma once
// Outlines of simple shapes as point lists, for filling and stroking.

#include <vector>

#include "platform/core/math.h"

namespace engine {

/// Segments for a circle of `radiusPixels` so that the edge is off by under a quarter pixel.
int circleSegments(float radiusPixels);

/// `segments` points on a circle, counter-clockwise in a y-up frame, starting on +x.
std::vector<Vector2> circlePoints(Vector2 centre, float radius, int segments);

/// `segments` points on the ellipse inscribed in the unit square [0,1]^2.
std::vector<Vector2> unitEllipsePoints(int segments);

/// The outline of `rect` with corners rounded by `radius` (clamped to half the shorter side),
/// `cornerSegments` steps per corner; a zero radius gives the four corners.
std::vector<Vector2> roundedRectPoints(Rect rect, float radius, int cornerSegments);

}  // namespace engine

#pragma once
// Ear-clipping triangulation of simple polygons, convex or concave.

#include <span>
#include <vector>

#include "platform/core/math.h"

namespace engine {

/// The signed area (positive when counter-clockwise in a y-up frame).
float signedArea(std::span<const Vector2> points);

/// Triangulates a simple polygon given in either winding; returns index triples into `points`.
/// Repeated and collinear points are fine; a self-intersecting outline still gives triangles
/// (covering it roughly) rather than none.
std::vector<int> triangulatePolygon(std::span<const Vector2> points);

}  // namespace engine

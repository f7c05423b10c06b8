#pragma once
// Thick polylines as real triangles: mitred or rounded joins, a colour gradient along the
// length, and an optional dash pattern.

#include <span>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace engine {

/// How to turn a polyline into triangles; lengths are in the units of the points.
struct StrokeGeometry {
    /// Distance from the path to the edge on its left (normal (-dy, dx)) and on its right.
    float leftWidth = 0.5f;
    float rightWidth = 0.5f;
    /// Colour at the start and the end of the whole path, blended by distance along it.
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// Alpha factors for the left and right edges (1, 1 for a plain line; 0 on one side fades).
    float leftAlpha = 1.0f;
    float rightAlpha = 1.0f;
    /// Dash and gap lengths; no dashes when either is zero or less.
    float dashLength = 0.0f;
    float gapLength = 0.0f;
    /// Shifts the dash pattern along the path (animated marching dashes).
    float dashOffset = 0.0f;
    /// Joins the last point back to the first.
    bool closed = false;
};

/// Appends the triangles of the stroke of `points` to `mesh`; fewer than two distinct points
/// draw nothing.
void buildStroke(std::span<const Vector2> points, const StrokeGeometry& geometry, Mesh& mesh);

/// Total length of the path (with the closing segment when `closed`).
float pathLength(std::span<const Vector2> points, bool closed);

}  // namespace engine

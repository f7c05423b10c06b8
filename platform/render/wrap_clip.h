#pragma once
// Splits a shape into pieces that each fall inside one repeat of a texture, so a scrolled or
// tiled texture can be drawn with clamped texture coordinates (SDL has no wrap mode).

#include <span>
#include <vector>

#include "platform/core/math.h"

namespace engine {

/// One convex piece: positions in the unit square of the shape, texture coordinates in 0..1.
struct WrappedPiece {
    /// Corners in the shape's unit square, and their texture coordinates.
    std::vector<Vector2> q;
    std::vector<Vector2> uv;
};

/// Clips the convex `shape` (points in the unit square) against the texture repeats it covers,
/// with texture coordinate = offset + q * tiling. Pieces are appended to `out`. At most 64
/// repeats per axis are drawn; finer tilings are clamped to that.
void splitByTextureRepeats(std::span<const Vector2> shape, Vector2 offset, Vector2 tiling,
                           std::vector<WrappedPiece>& out);

}  // namespace engine

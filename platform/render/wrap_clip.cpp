/*
 * Cuts a convex shape along the whole-number lines of its texture coordinates, so that each piece
 * lies within one repeat. Every corner gets a texture coordinate first, and their bounds give the
 * range of repeats to visit. The shape is then clipped to one column at a time, and each column to
 * its rows, with positions and coordinates cut together so they stay matched.
 */
#include "platform/render/wrap_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaxRepeats = 64.0f;

struct ClipVertex {
    Vector2 q;
    Vector2 uv;
};

// Keeps the part of `in` where uv[axis] * sign >= limit * sign (one Sutherland-Hodgman pass).
void clipAxis(const std::vector<ClipVertex>& in, int axis, float limit, float sign,
              std::vector<ClipVertex>& out) {
    // `out` must be a different vector from `in`, or this would wipe the input.
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        float da = ((axis == 0 ? a.uv.x : a.uv.y) - limit) * sign;
        float db = ((axis == 0 ? b.uv.x : b.uv.y) - limit) * sign;
        if (da >= 0.0f) out.push_back(a);
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // One distance is negative and the other is not, so the divisor is never zero. With da
            // = 0.25 and db = -0.75, t is 0.25, a quarter of the way from a to b.
            float t = da / (da - db);
            out.push_back({a.q + (b.q - a.q) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
}

}  // namespace

void splitByTextureRepeats(std::span<const Vector2> shape, Vector2 offset, Vector2 tiling,
                           std::vector<WrappedPiece>& out) {
    if (shape.size() < 3) return;
    tiling.x = std::clamp(tiling.x, -kMaxRepeats, kMaxRepeats);
    tiling.y = std::clamp(tiling.y, -kMaxRepeats, kMaxRepeats);
    // Only the fractional offset matters, and it keeps the repeat indices small.
    offset = {offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)};

    std::vector<ClipVertex> base;
    base.reserve(shape.size());
    Vector2 lo{1e30f, 1e30f};
    Vector2 hi{-1e30f, -1e30f};
    for (Vector2 q : shape) {
        Vector2 uv{offset.x + q.x * tiling.x, offset.y + q.y * tiling.y};
        base.push_back({q, uv});
        lo = {std::min(lo.x, uv.x), std::min(lo.y, uv.y)};
        hi = {std::max(hi.x, uv.x), std::max(hi.y, uv.y)};
    }
    const int i0 = static_cast<int>(std::floor(lo.x));
    // The end is exclusive and at least one past the start, so a tiling of 0 still visits one
    // column. Coordinates from 0.25 to 2.25 give columns 0, 1 and 2.
    const int i1 = std::max(i0 + 1, static_cast<int>(std::ceil(hi.x)));
    const int j0 = static_cast<int>(std::floor(lo.y));
    const int j1 = std::max(j0 + 1, static_cast<int>(std::ceil(hi.y)));

    std::vector<ClipVertex> column, scratch, cell;
    for (int i = i0; i < i1; ++i) {
        clipAxis(base, 0, static_cast<float>(i), 1.0f, scratch);
        clipAxis(scratch, 0, static_cast<float>(i + 1), -1.0f, column);
        // Fewer than three corners enclose no area, so the rows of this column are skipped.
        if (column.size() < 3) continue;
        for (int j = j0; j < j1; ++j) {
            clipAxis(column, 1, static_cast<float>(j), 1.0f, scratch);
            clipAxis(scratch, 1, static_cast<float>(j + 1), -1.0f, cell);
            if (cell.size() < 3) continue;
            WrappedPiece piece;
            piece.q.reserve(cell.size());
            piece.uv.reserve(cell.size());
            for (const ClipVertex& v : cell) {
                piece.q.push_back(v.q);
                // Subtracting the repeat index brings 2.25 in column 2 to 0.25; the clamp removes
                // rounding errors left by the cuts.
                piece.uv.push_back({std::clamp(v.uv.x - static_cast<float>(i), 0.0f, 1.0f),
                                    std::clamp(v.uv.y - static_cast<float>(j), 0.0f, 1.0f)});
            }
            out.push_back(std::move(piece));
        }
    }
}

}  // namespace engine

#pragma once
// The shapes an Image draws: nine-slice pieces, partial fills and aspect fitting. Plain geometry in
// canvas pixels (origin top left) and texture fractions, so it can be checked without drawing.

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/ui/sprite.h"

namespace engine {

/// How a partly filled image (fillAmount below 1) is cut.
ENGINE_NAMED_ENUM(FillMethod, int, Horizontal, Vertical, Radial360)

/// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
/// Radial360: 0 bottom, 1 right, 2 top, 3 left.
struct FillOrigin {
    static constexpr int Left = 0, Right = 1;
    static constexpr int Bottom = 0, Top = 1;
    static constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
};

/// A piece of an image: where it goes on the canvas and which part of the texture it shows.
struct UiQuad {
    /// Canvas pixels, origin top left.
    Rect dest;
    /// Texture fractions 0..1, origin top left.
    Rect uv;
};

/// The largest rect of aspect `widthOverHeight` centred in `rect`.
Rect fitAspect(Rect rect, float widthOverHeight);

/// The pieces of an image over `dest` showing `uv`: one piece without a border, else up to nine,
/// the corners kept at `borderPx` (canvas pixels; shrunk evenly when the rect is too small).
std::vector<UiQuad> slicedQuads(Rect dest, Rect uv, SpriteBorder borderPx, SpriteBorder borderUv);

/// The pieces cut to `keep`, their texture parts cut to match.
std::vector<UiQuad> cropQuads(const std::vector<UiQuad>& quads, Rect keep);

/// The part of `rect` that a horizontal or vertical fill of `amount` (0..1) shows.
Rect linearFillRect(Rect rect, FillMethod method, int origin, float amount);

/// A radial fill of `amount` (0..1) as a polygon in fractions of the rect (origin top left): the
/// centre first, then the edge points swept from `origin`. Star-shaped about the centre, so a
/// fan from the first point covers it. Empty for nothing; the whole rect for a full fill.
std::vector<Vector2> radialFillPolygon(float amount, int origin, bool clockwise);

}  // namespace engine

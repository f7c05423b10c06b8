/*
 * Works out where the pieces of an image go and which part of the texture each one shows, without
 * drawing or keeping state. Slicing yields pairs of canvas and texture rects; a linear fill yields
 * a rect to keep, and cropping cuts both halves of each pair to it. Radial fills go another way
 * and yield a polygon in fractions, which the caller maps onto its own rects. Angles are measured
 * with y up, while the results have y down.
 */
#include "platform/ui/image_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not meet get a size of zero instead of a negative one, which cropQuads then
    // drops.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Two margins that do not fit in `length` shrink by the same factor.
void fitMargins(float length, float& a, float& b) {
    float sum = a + b;
    if (sum > length && sum > 0.0f) {
        // Margins of 20 and 40 in a length of 30 give k = 0.5 and become 10 and 20, leaving no
        // middle.
        float k = std::max(length, 0.0f) / sum;
        a *= k;
        b *= k;
    }
}

// The point where the ray from the square's centre at `degrees` (y up) meets its edge, in
// fractions of the rect with the origin top left.
Vector2 edgePoint(float degrees) {
    float a = degrees * kDegToRad;
    float dx = std::cos(a), dy = std::sin(a);
    // Dividing by the larger part stretches the direction from the circle to the square. At 45
    // degrees both parts become 1, which gives the top right corner (1, 0).
    float m = std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f - 0.5f * dy / m};
}
}  // namespace

Rect fitAspect(Rect rect, float widthOverHeight) {
    if (widthOverHeight <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    // Full width is tried first. For aspect 1 in a 200 by 100 rect the height would be 200, so the
    // height is held at 100 and the width becomes 100, with 50 free on each side.
    float w = rect.width, h = rect.width / widthOverHeight;
    if (h > rect.height) {
        h = rect.height;
        w = rect.height * widthOverHeight;
    }
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

std::vector<UiQuad> slicedQuads(Rect dest, Rect uv, SpriteBorder borderPx, SpriteBorder borderUv) {
    if (!borderPx.any()) return {{dest, uv}};
    // Only the canvas margins shrink; the texture margins stay, so a small rect shows whole
    // corners scaled down, not cut off.
    fitMargins(dest.width, borderPx.left, borderPx.right);
    fitMargins(dest.height, borderPx.top, borderPx.bottom);
    // Four cut lines on each axis bound three cells: a width of 100 from 0 with margins of 10
    // gives 0, 10, 90, 100.
    const float xs[4] = {dest.x, dest.x + borderPx.left, dest.x + dest.width - borderPx.right,
                         dest.x + dest.width};
    const float ys[4] = {dest.y, dest.y + borderPx.top, dest.y + dest.height - borderPx.bottom,
                         dest.y + dest.height};
    const float us[4] = {uv.x, uv.x + borderUv.left, uv.x + uv.width - borderUv.right,
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + borderUv.top, uv.y + uv.height - borderUv.bottom,
                         uv.y + uv.height};
    std::vector<UiQuad> out;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect d{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // A side without a margin makes an empty row or column, so a border on left and right
            // alone yields three pieces.
            if (d.width <= 0.0f || d.height <= 0.0f) continue;
            out.push_back({d, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}});
        }
    }
    return out;
}

std::vector<UiQuad> cropQuads(const std::vector<UiQuad>& quads, Rect keep) {
    std::vector<UiQuad> out;
    for (const UiQuad& q : quads) {
        Rect d = intersect(q.dest, keep);
        if (d.width <= 0.0f || d.height <= 0.0f || q.dest.width <= 0.0f || q.dest.height <= 0.0f)
            continue;
        // Texture fraction per canvas pixel. A piece 100 wide showing 0.5 of the texture has su =
        // 0.005, so its first 40 pixels show 0.2.
        float su = q.uv.width / q.dest.width, sv = q.uv.height / q.dest.height;
        out.push_back({d,
                       {q.uv.x + (d.x - q.dest.x) * su, q.uv.y + (d.y - q.dest.y) * sv,
                        d.width * su, d.height * sv}});
    }
    return out;
}

Rect linearFillRect(Rect rect, FillMethod method, int origin, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == FillMethod::Horizontal) {
        float w = rect.width * amount;
        // From the right, a quarter of a rect at x 10 and 200 wide is 50 wide and starts at 160.
        // Any other origin value fills from the left.
        float x = origin == FillOrigin::Right ? rect.x + rect.width - w : rect.x;
        return {x, rect.y, w, rect.height};
    }
    float h = rect.height * amount;
    float y = origin == FillOrigin::Top ? rect.y : rect.y + rect.height - h;
    return {rect.x, y, rect.width, h};
}

std::vector<Vector2> radialFillPolygon(float amount, int origin, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return {};
    if (amount >= 1.0f) return {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // Start angles indexed by origin: bottom, right, top, left. An origin outside 0..3 is clamped
    // to the nearest end.
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;
    // The corners passed on the way, as distances along the sweep.
    std::vector<float> along;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float d = std::fmod(dir > 0 ? corner - start : start - corner, 360.0f);
        // fmod keeps the sign of its first argument, so a corner behind the start is moved a full
        // turn ahead. From the top clockwise with amount 0.25, the corner at 45 lies 45 along the
        // 90 degree sweep and is kept, while the one at 135 lies 315 along and is not.
        if (d < 0.0f) d += 360.0f;
        if (d > 0.0f && d < sweep) along.push_back(d);
    }
    // The corners were tested in a fixed order, not in sweep order; unsorted, the outline could
    // cross itself.
    std::sort(along.begin(), along.end());
    std::vector<Vector2> out{{0.5f, 0.5f}, edgePoint(start)};
    for (float d : along) out.push_back(edgePoint(start + dir * d));
    out.push_back(edgePoint(start + dir * sweep));
    return out;
}

}  // namespace engine

/*
 * Samples arcs at even angle steps and leaves the closing edge, from the last point back to the
 * first, to whoever draws the outline.
 */
#include "platform/render/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

int circleSegments(float radiusPixels) {
    // The negated test also sends NaN here, along with radii too small for the formula below.
    if (!(radiusPixels > 0.25f)) return 12;
    // Sagitta r(1 - cos(pi/n)) <= 0.25 px.
    float half = std::acos(std::clamp(1.0f - 0.25f / radiusPixels, -1.0f, 1.0f));
    // At radius 100, half is acos(0.9975), about 0.0707, so n is 45. The floor keeps the division
    // finite when a huge radius makes half 0.
    int n = static_cast<int>(std::ceil(kPi / std::max(half, 1e-3f)));
    return std::clamp(n, 12, 256);
}

std::vector<Vector2> circlePoints(Vector2 centre, float radius, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

std::vector<Vector2> unitEllipsePoints(int segments) {
    return circlePoints({0.5f, 0.5f}, 0.5f, segments);
}

std::vector<Vector2> roundedRectPoints(Rect rect, float radius, int cornerSegments) {
    // Sorting the edges accepts a negative width or height.
    float x0 = std::min(rect.x, rect.x + rect.width);
    float y0 = std::min(rect.y, rect.y + rect.height);
    float x1 = std::max(rect.x, rect.x + rect.width);
    float y1 = std::max(rect.y, rect.y + rect.height);
    // A radius of 30 on a 100 by 40 rect becomes 20.
    float r = std::clamp(radius, 0.0f, 0.5f * std::min(x1 - x0, y1 - y0));
    if (r <= 0.0f || cornerSegments < 1) return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(4 * (cornerSegments + 1)));
    // Corner centres in order around the rectangle, each with its quarter of the circle.
    const Vector2 centres[4] = {
        {x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    const float starts[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
    for (int c = 0; c < 4; ++c) {
        // Both arc ends are included, so 4 steps give 5 points a corner; joining consecutive arcs
        // makes the straight sides.
        for (int i = 0; i <= cornerSegments; ++i) {
            float a =
                starts[c] + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(cornerSegments);
            points.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    }
    return points;
}

}  // namespace engine

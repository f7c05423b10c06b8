#include "platform/render/triangulate.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inclusive test for a counter-clockwise triangle, so a vertex on an ear's edge blocks it.
bool insideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float eps) {
    return cross(a, b, p) >= -eps && cross(b, c, p) >= -eps && cross(c, a, p) >= -eps;
}

}  // namespace

float signedArea(std::span<const Vector2> points) {
    float twice = 0.0f;
    for (std::size_t i = 0, n = points.size(); i < n; ++i) {
        Vector2 a = points[i];
        Vector2 b = points[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

std::vector<int> triangulatePolygon(std::span<const Vector2> points) {
    std::vector<int> result;
    // Drop repeated points (including a closing copy of the first) so no ear is degenerate.
    std::vector<int> ring;
    ring.reserve(points.size());
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (!ring.empty() && points[ring.back()] == points[i]) continue;
        ring.push_back(i);
    }
    while (ring.size() > 1 && points[ring.front()] == points[ring.back()]) ring.pop_back();
    if (ring.size() < 3) return result;

    std::vector<Vector2> ordered;
    ordered.reserve(ring.size());
    for (int i : ring) ordered.push_back(points[i]);
    float area = signedArea(ordered);
    if (std::fabs(area) < 1e-12f) return result;
    if (area < 0.0f) std::reverse(ring.begin(), ring.end());

    // Tolerances scale with the polygon so world units and pixels behave alike.
    const float eps = std::fabs(area) * 1e-7f;
    result.reserve((ring.size() - 2) * 3);
    std::size_t misses = 0;
    std::size_t i = 0;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        const std::size_t ip = (i + n - 1) % n;
        const std::size_t in = (i + 1) % n;
        Vector2 a = points[ring[ip]];
        Vector2 b = points[ring[i]];
        Vector2 c = points[ring[in]];
        float turn = cross(a, b, c);
        bool ear = false;
        bool collinear = std::fabs(turn) <= eps;
        if (!collinear && turn > 0.0f) {
            ear = true;
            for (std::size_t k = 0; k < n && ear; ++k) {
                if (k == ip || k == i || k == in) continue;
                Vector2 p = points[ring[k]];
                if (p == a || p == b || p == c) continue;
                if (insideTriangle(p, a, b, c, eps)) ear = false;
            }
        }
        // After a full round without an ear the outline is not simple; clip anyway to finish.
        bool forced = misses >= n && !collinear;
        if (ear || collinear || forced) {
            if (!collinear) {
                result.push_back(ring[ip]);
                result.push_back(ring[i]);
                result.push_back(ring[in]);
            }
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            if (i >= ring.size()) i = 0;
            misses = 0;
        } else {
            i = in;
            ++misses;
        }
    }
    if (std::fabs(cross(points[ring[0]], points[ring[1]], points[ring[2]])) > eps) {
        result.push_back(ring[0]);
        result.push_back(ring[1]);
        result.push_back(ring[2]);
    }
    return result;
}

}  // namespace engine

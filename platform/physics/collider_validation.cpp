// Checks shapes and materials before they reach Box2D, whose own checks abort the process.

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "platform/physics/b2_convert.h"
#include "platform/physics/collider_def.h"

namespace engine {
namespace {

using physics_detail::isFinite;

// Wraps the message as the error side of the result, so each check can return it directly.
tl::expected<void, std::string> fail(std::string message) {
    return tl::make_unexpected(std::move(message));
}

// Positive when b points counter-clockwise from a, negative when clockwise, zero when they are
// parallel.
float cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Has to run before the distance and area checks: comparisons with NaN are false, so a NaN vertex
// would slip past their "less than" tests.
tl::expected<void, std::string> checkVertices(const char* what,
                                              const std::vector<Vector2>& vertices) {
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!isFinite(vertices[i])) {
            return fail(fmt::format("{} collider: vertex {} is not a finite number", what, i));
        }
    }
    return {};
}

tl::expected<void, std::string> checkBox(const BoxShape& s) {
    if (!isFinite(s.size) || !isFinite(s.offset) || !isFinite(s.angleDeg)) {
        return fail("box collider: size, offset and angle must be finite numbers");
    }
    // Negative sides fail here as well, so callers must pass magnitudes, as BoxCollider2D::shapeIn
    // does for mirrored scales.
    if (s.size.x < kMinColliderExtent || s.size.y < kMinColliderExtent) {
        return fail(fmt::format("box collider: size ({}, {}) must be at least {} on each side",
                                s.size.x, s.size.y, kMinColliderExtent));
    }
    return {};
}

tl::expected<void, std::string> checkCircle(const CircleShape& s) {
    if (!isFinite(s.radius) || !isFinite(s.offset)) {
        return fail("circle collider: radius and offset must be finite numbers");
    }
    if (s.radius < kMinColliderExtent) {
        return fail(fmt::format("circle collider: radius {} must be at least {}", s.radius,
                                kMinColliderExtent));
    }
    return {};
}

tl::expected<void, std::string> checkPolygon(const PolygonShape& s) {
    const auto& v = s.vertices;
    const std::size_t n = v.size();
    // Checking the count first also bounds the pair loop below to 28 comparisons for 8 vertices.
    if (n < 3 || n > static_cast<std::size_t>(kMaxPolygonVertices)) {
        return fail(
            fmt::format("polygon collider: {} vertices, needs 3 to {} (split larger or "
                        "concave outlines, or use an edge chain)",
                        n, kMaxPolygonVertices));
    }
    if (auto ok = checkVertices("polygon", v); !ok) return ok;
    // Compares all pairs, not just neighbours, because an outline may return to an earlier point
    // after several others.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (Vector2::distance(v[i], v[j]) < kMinVertexSpacing) {
                return fail(fmt::format(
                    "polygon collider: vertices {} and {} are closer than {} (duplicate point)", i,
                    j, kMinVertexSpacing));
            }
        }
    }
    // Shoelace sum: (0,0), (2,0), (2,1), (0,1) gives 0 + 2 + 2 + 0 = 4, twice the area of 2. The
    // reverse order gives -4, so the sign also tells the winding.
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < n; ++i) twiceArea += cross(v[i], v[(i + 1) % n]);
    if (std::fabs(twiceArea) * 0.5f < kMinVertexSpacing * kMinVertexSpacing) {
        return fail("polygon collider: the vertices enclose no area (all on one line)");
    }
    // Convex: every vertex lies on the inner side of every edge (this also rejects outlines that
    // cross themselves). Collinear points are allowed; Box2D drops them.
    const float winding = twiceArea > 0.0f ? 1.0f : -1.0f;
    // Multiplying by the winding makes the inner side positive for either vertex order. For (0,0),
    // (2,0), (0.5,0.5), (0,2) the winding is 1; edge 1-2 is (-1.5,0.5) and vertex 3 lies at (-2,2)
    // from its start, so side is -3 + 1 = -2 and the dent is reported.
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 a = v[i];
        Vector2 edge = v[(i + 1) % n] - a;
        for (std::size_t j = 0; j < n; ++j) {
            // The edge's own end points lie on its line and say nothing about convexity.
            if (j == i || j == (i + 1) % n) continue;
            Vector2 d = v[j] - a;
            float side = winding * cross(edge, d);
            // The cross product divided by both lengths is the sine of the angle, so this
            // tolerance is relative and works alike for tiny and huge polygons. It lets collinear
            // points pass despite rounding.
            if (side < -1e-6f * edge.magnitude() * d.magnitude()) {
                return fail(fmt::format(
                    "polygon collider: not convex (vertex {} lies outside edge {}-{}); use an edge "
                    "chain or several polygons for concave outlines",
                    j, i, (i + 1) % n));
            }
        }
    }
    return {};
}

tl::expected<void, std::string> checkChain(const EdgeChainShape& s) {
    const auto& v = s.vertices;
    const std::size_t need = s.loop ? 3 : 2;
    if (v.size() < need) {
        return fail(fmt::format("edge chain collider: {} vertices, {} chain needs at least {}",
                                v.size(), s.loop ? "a looped" : "an open", need));
    }
    if (auto ok = checkVertices("edge chain", v); !ok) return ok;
    // A loop has one extra segment from the last vertex to the first: 4 vertices make 4 segments,
    // or 3 when open. The count check above keeps the subtraction from wrapping around.
    const std::size_t segments = s.loop ? v.size() : v.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        std::size_t j = (i + 1) % v.size();
        // Only neighbours are compared, so a chain may revisit a point later. A loop must not
        // repeat its first vertex at the end, since the closing segment would then have zero
        // length.
        if (Vector2::distance(v[i], v[j]) < kMinVertexSpacing) {
            return fail(fmt::format(
                "edge chain collider: vertices {} and {} are closer than {} (zero-length segment)",
                i, j, kMinVertexSpacing));
        }
    }
    return {};
}

// One overload per shape in the variant; adding a shape without one stops std::visit from
// compiling.
struct ShapeChecker {
    tl::expected<void, std::string> operator()(const BoxShape& s) const { return checkBox(s); }
    tl::expected<void, std::string> operator()(const CircleShape& s) const {
        return checkCircle(s);
    }
    tl::expected<void, std::string> operator()(const PolygonShape& s) const {
        return checkPolygon(s);
    }
    tl::expected<void, std::string> operator()(const EdgeChainShape& s) const {
        return checkChain(s);
    }
};

}  // namespace

tl::expected<void, std::string> validateShape(const ColliderShape& shape) {
    return std::visit(ShapeChecker{}, shape);
}

// Stops at the first bad value, so one message comes back even if several are wrong. Zero is
// accepted for all three material values, and bounciness has no upper limit here.
tl::expected<void, std::string> validateColliderDef(const ColliderDef& def) {
    if (def.layer < 0 || def.layer > 31) {
        return fail(fmt::format("collider: layer {} is outside 0..31", def.layer));
    }
    // The finiteness test is needed because NaN < 0 is false and would otherwise pass.
    if (!isFinite(def.friction) || def.friction < 0.0f) {
        return fail(
            fmt::format("collider: friction {} must be a finite number >= 0", def.friction));
    }
    if (!isFinite(def.bounciness) || def.bounciness < 0.0f) {
        return fail(
            fmt::format("collider: bounciness {} must be a finite number >= 0", def.bounciness));
    }
    if (!isFinite(def.density) || def.density < 0.0f) {
        return fail(fmt::format("collider: density {} must be a finite number >= 0", def.density));
    }
    return {};
}

}  // namespace engine

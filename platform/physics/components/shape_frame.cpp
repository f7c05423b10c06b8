/*
 * Works out where a collider sits, either relative to a body or in the world, and how far a shape
 * reaches. ShapeFrame::sameAs compares two such frames with tolerances, so rounding noise does not
 * count as a change. extentOf runs the Extender visitor over a shape to grow a bounding box.
 */
#include "platform/physics/components/shape_frame.h"

#include <algorithm>
#include <limits>
#include <variant>

namespace engine {

namespace {
constexpr float kSame = 1e-5f;

bool close(float a, float b) {
    // The tolerance grows with the values: about 0.01 at 1000, but never below 0.00001 near zero.
    return std::fabs(a - b) <= kSame * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

// Angles compared on the circle, so 180 and -180 are the same turn.
bool closeAngle(float a, float b) {
    float d = std::remainder(a - b, 360.0f);
    return std::fabs(d) <= 1e-4f;
}

struct Extender {
    // Starts inside out, so the first point added sets both corners.
    ShapeExtent out{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                    {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    bool any = false;

    void add(Vector2 p) {
        any = true;
        out.lower = {std::min(out.lower.x, p.x), std::min(out.lower.y, p.y)};
        out.upper = {std::max(out.upper.x, p.x), std::max(out.upper.y, p.y)};
    }
    void operator()(const BoxShape& s) {
        float r = s.angleDeg * kDegToRad;
        // Half-axes of the turned box; their four sums are its corners. A 2 by 2 box at 45 degrees
        // reaches about 1.414 each way.
        Vector2 ax{std::cos(r) * s.size.x * 0.5f, std::sin(r) * s.size.x * 0.5f};
        Vector2 ay{-std::sin(r) * s.size.y * 0.5f, std::cos(r) * s.size.y * 0.5f};
        for (float i : {-1.0f, 1.0f})
            for (float j : {-1.0f, 1.0f}) add(s.offset + ax * i + ay * j);
    }
    void operator()(const CircleShape& s) {
        add(s.offset - Vector2{s.radius, s.radius});
        add(s.offset + Vector2{s.radius, s.radius});
    }
    void operator()(const PolygonShape& s) {
        for (Vector2 v : s.vertices) add(v);
    }
    void operator()(const EdgeChainShape& s) {
        for (Vector2 v : s.vertices) add(v);
    }
};
}  // namespace

bool ShapeFrame::sameAs(const ShapeFrame& o) const {
    return close(origin.x, o.origin.x) && close(origin.y, o.origin.y) &&
           closeAngle(angleDeg, o.angleDeg) && close(scale.x, o.scale.x) &&
           close(scale.y, o.scale.y);
}

ShapeFrame ShapeFrame::relative(const Transform& collider, Pose2D body) {
    Pose2D own = Pose2D::of(collider);
    float r = -body.angleDeg * kDegToRad;
    float c = std::cos(r), n = std::sin(r);
    Vector2 d = own.position - body.position;
    Vector3 scale = collider.lossyScale();
    // Turns the offset back by the body's angle. With the body at (1, 0) turned 90 degrees and the
    // collider at (1, 2), the offset (0, 2) becomes (2, 0).
    return {{c * d.x - n * d.y, n * d.x + c * d.y}, own.angleDeg - body.angleDeg, scale.xy()};
}

ShapeFrame ShapeFrame::world(const Transform& collider) {
    Pose2D own = Pose2D::of(collider);
    return {own.position, own.angleDeg, collider.lossyScale().xy()};
}

ShapeExtent extentOf(const ColliderShape& shape) {
    Extender e;
    std::visit(e, shape);
    // A shape without vertices gives a default extent, not the inside-out start values.
    return e.any ? e.out : ShapeExtent{};
}

}  // namespace engine

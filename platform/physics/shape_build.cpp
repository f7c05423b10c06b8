#include "platform/physics/shape_build.h"

#include <vector>

namespace engine::physics_detail {
namespace {

struct FixtureBuilder {
    b2Body& body;
    const b2FixtureDef& base;
    ColliderRecord& record;

    void add(const b2Shape& shape) {
        b2FixtureDef def = base;
        def.shape = &shape;
        record.fixtures.push_back(body.CreateFixture(&def));
    }

    void polygonOutline(const b2PolygonShape& p) {
        record.kind = DebugShapeKind::Polygon;
        record.closed = true;
        for (int i = 0; i < p.m_count; ++i) record.localPoints.push_back(fromB2(p.m_vertices[i]));
    }

    void operator()(const BoxShape& s) {
        b2PolygonShape p;
        p.SetAsBox(s.size.x * 0.5f, s.size.y * 0.5f, toB2(s.offset), s.angleDeg * kDegToRad);
        add(p);
        polygonOutline(p);
    }

    void operator()(const CircleShape& s) {
        b2CircleShape c;
        c.m_radius = s.radius;
        c.m_p = toB2(s.offset);
        add(c);
        record.kind = DebugShapeKind::Circle;
        record.localCenter = s.offset;
        record.radius = s.radius;
        record.closed = true;
    }

    void operator()(const PolygonShape& s) {
        std::vector<b2Vec2> points;
        points.reserve(s.vertices.size());
        for (Vector2 v : s.vertices) points.push_back(toB2(v));
        b2PolygonShape p;
        p.Set(points.data(), static_cast<int32>(points.size()));
        add(p);
        polygonOutline(p);
    }

    void operator()(const EdgeChainShape& s) {
        record.kind = DebugShapeKind::Chain;
        record.localPoints = s.vertices;
        record.closed = s.loop;
        std::vector<b2Vec2> points;
        points.reserve(s.vertices.size());
        for (Vector2 v : s.vertices) points.push_back(toB2(v));
        const auto n = static_cast<int32>(points.size());
        if (s.oneSided) {
            b2ChainShape chain;
            if (s.loop) {
                chain.CreateLoop(points.data(), n);
            } else {
                // Ghost vertices continue the end segments straight on.
                b2Vec2 prev = points[0] + (points[0] - points[1]);
                b2Vec2 next = points[n - 1] + (points[n - 1] - points[n - 2]);
                chain.CreateChain(points.data(), n, prev, next);
            }
            add(chain);
            return;
        }
        // Two-sided: one edge per segment, solid from both sides.
        const int32 segments = s.loop ? n : n - 1;
        for (int32 i = 0; i < segments; ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(points[i], points[(i + 1) % n]);
            add(edge);
        }
    }
};

}  // namespace

void buildFixtures(b2Body& body, const ColliderShape& shape, const b2FixtureDef& base,
                   ColliderRecord& record) {
    std::visit(FixtureBuilder{body, base, record}, shape);
}

}  // namespace engine::physics_detail

#include "platform/physics/shape_build.h"

#include <algorithm>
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
        addChain(points, s.loop);
        if (!s.oneSided) {
            // Two-sided: the same chain wound the other way is solid on the other side. Separate
            // two-sided edges would do too, but a ball rolling over their inner vertices hops.
            std::reverse(points.begin(), points.end());
            addChain(points, s.loop);
        }
    }

    // A one-sided chain, solid to the right of the vertex order.
    void addChain(const std::vector<b2Vec2>& points, bool loop) {
        const auto n = static_cast<int32>(points.size());
        b2ChainShape chain;
        if (loop) {
            chain.CreateLoop(points.data(), n);
        } else {
            // Ghost vertices folded back behind the solid side keep the end tips solid; ghosts
            // continuing the line straight on would let a ball pass through a tip.
            chain.CreateChain(points.data(), n, points[0] - rightNormal(points[0], points[1]),
                              points[n - 1] - rightNormal(points[n - 2], points[n - 1]));
        }
        add(chain);
    }

    static b2Vec2 rightNormal(const b2Vec2& from, const b2Vec2& to) {
        b2Vec2 e = to - from;
        b2Vec2 normal(e.y, -e.x);
        normal.Normalize();
        return normal;
    }
};

}  // namespace

void buildFixtures(b2Body& body, const ColliderShape& shape, const b2FixtureDef& base,
                   ColliderRecord& record) {
    std::visit(FixtureBuilder{body, base, record}, shape);
}

}  // namespace engine::physics_detail

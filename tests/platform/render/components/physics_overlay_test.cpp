// The physics overlay's rays: a cast recorded again and again is drawn once where that shows the
// same picture (opaque, drawn last), every time where it does not (see-through).

#include "platform/render/components/physics_overlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/debug_draw.h"

namespace engine {
namespace {

/// Keeps the segments asked for, in order.
class SegmentLog final : public DebugDraw {
  public:
    struct Segment {
        Vector2 from, to;
        Color color;
    };
    void segment(Vector2 from, Vector2 to, Color color) override {
        segments.push_back({from, to, color});
    }
    void circle(Vector2, float, Color) override {}
    void solidCircle(Vector2, float, Vector2, Color) override {}
    void polygon(std::span<const Vector2>, Color) override {}
    void solidPolygon(std::span<const Vector2>, Color) override {}
    void point(Vector2, float, Color) override { ++points; }
    std::vector<Segment> segments;
    int points = 0;
};

TEST(PhysicsOverlay, ARepeatedOpaqueHitIsDrawnOnceInItsLastPlace) {
    const DebugRay a{{0, 0}, {5, 5}, true, {0, 1}};
    const DebugRay b{{1, 0}, {1, 5}, true, {1, 0}};
    PhysicsDebugData data;
    data.rays = {a, b, a, b, a};
    SegmentLog log;
    drawPhysicsOverlay(data, log);
    // b then a, each with its normal: what drawing all five leaves on top.
    ASSERT_EQ(log.segments.size(), 4u);
    EXPECT_EQ(log.segments[0].from, b.origin);
    EXPECT_EQ(log.segments[2].from, a.origin);
    EXPECT_EQ(log.points, 2);
}

TEST(PhysicsOverlay, SeeThroughRaysAndSeeThroughHitColoursAreAllDrawn) {
    const DebugRay miss{{0, 0}, {9, 0}, false, {}};
    const DebugRay hit{{0, 0}, {5, 5}, true, {0, 1}};
    PhysicsDebugData data;
    data.rays = {miss, miss, hit, hit};
    SegmentLog log;
    PhysicsOverlayColors colors;
    drawPhysicsOverlay(data, log, colors);
    EXPECT_EQ(log.segments.size(), 2u + 2u);  // both misses, the last hit and its normal
    colors.rayHit.a = 0.5f;
    SegmentLog seeThrough;
    drawPhysicsOverlay(data, seeThrough, colors);
    EXPECT_EQ(seeThrough.segments.size(), 2u + 4u);
}

}  // namespace
}  // namespace engine

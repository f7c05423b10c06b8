/*
 * Checks a sight line from a player toward a marker. The launch speed comes from the marker's
 * distance, the angle arcHieght and the 3D gravity, and the points then lie one velocity apart
 * until a collider bends the path, where the 2D gravity comes in. Each test moves the marker, adds
 * a wall or changes a setting, runs a tick through step, and compares the line with values worked
 * out by hand. When the marker is out of reach, the last points and hit object stay.
 */
#include "aiming/arc/trajectroy_simulation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "arc_fixture.h"
#include "platform/physics/components/physics_system.h"
#include "platform/physics3d/physics3d.h"
#include "platform/render/components/line_renderer.h"

namespace {

using arctest::near;
using engine::Vector2;
using engine::Vector3;

// A player at (0, 0, 2), a marker at (4, 0) and the path at 45 degrees.
const char* kScene = R"({"objects": [
  {"name": "Player", "position": [0, 0, 2]},
  {"name": "Marker", "position": [4, 0, 0]},
  {"name": "Sight", "components": [{"type": "LineRenderer"},
    {"type": "TrajectroySimulation", "fields": {"sightLine": "Sight", "player": "Player",
      "targetMouse": "Marker", "arcHieght": 45}}]}
]})";

class TrajectroyTest : public arctest::ArcTest {
  protected:
    TrajectroyTest() {
        load(kScene);
        sim = object("Sight").GetComponent<TrajectroySimulation>();
        line = object("Sight").GetComponent<engine::LineRenderer>();
    }
    void step() { play.world.tick(0.02f); }
    void aimAt(Vector2 p) { object("Marker").transform().setPosition({p.x, p.y, 0.0f}); }

    TrajectroySimulation* sim = nullptr;
    engine::LineRenderer* line = nullptr;
};

// Level marker at 45 degrees: distance 4, speed sqrt(4 g), v along (1, 1).
const float kSpeed = std::sqrt(4.0f * 9.81f);
// At 45 degrees sin(2a) is 1, so the speed is sqrt(4 * 9.81), about 6.264, and each component
// about 4.429.
const Vector2 kV = Vector2{0.70710678f, 0.70710678f} * kSpeed;

TEST_F(TrajectroyTest, AnEmptyWorldGivesAStraightLineOfPointsOneVelocityApart) {
    step();
    ASSERT_EQ(line->positionCount(), 20);
    EXPECT_EQ(sim->hitObject(), nullptr);
    EXPECT_NEAR(sim->distance, 4.0f, 1e-5f);
    // segmentScale follows the marker's distance, not the spacing of the points, which is the
    // speed of 6.264.
    EXPECT_NEAR(sim->segmentScale, 4.0f, 1e-5f);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(near(line->GetPosition(i), Vector3{kV.x * i, kV.y * i, 2.0f}, 1e-3f))
            << "point " << i << " (every point keeps the player's z)";
    EXPECT_EQ(line->startColor, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(line->endColor, (engine::Color{1, 1, 1, 0}));
}

TEST_F(TrajectroyTest, ThePathFollowsTheMarkerAndItsHeight) {
    aimAt({6.0f, 2.0f});
    step();
    // Horizontal 6, rise 2: distance 6 + 2 / tan(45 deg) = 8, still at 45 degrees.
    EXPECT_NEAR(sim->distance, 8.0f, 1e-4f);
    // sqrt(8 * 9.81) is about 8.86, which puts the first point about 6.26 along both axes.
    Vector2 v = Vector2{0.70710678f, 0.70710678f} * std::sqrt(8.0f * 9.81f);
    EXPECT_TRUE(near(line->GetPosition(1), Vector3{v.x, v.y, 2.0f}, 1e-3f));
}

TEST_F(TrajectroyTest, TheSpeedFollowsThe3DGravityAndTheBounceThe2DOne) {
    engine::physics3D(play.world).setGravity({0.0f, -4.0f, 3.0f});
    step();
    // The gravity (0, -4, 3) has length 5, so its z part counts toward the speed too.
    Vector2 v = Vector2{0.70710678f, 0.70710678f} * std::sqrt(4.0f * 5.0f);
    EXPECT_TRUE(near(line->GetPosition(1), Vector3{v.x, v.y, 2.0f}, 1e-3f));
}

TEST_F(TrajectroyTest, AWallStopsTheStepAtTheContactAndReflectsTheAdjustedVelocity) {
    // Its face at x = 6 is met by the second step's ray, 6 - kV.x along x from the first point.
    engine::GameObject& wall = box("Wall", {6.5f, 0.0f}, {1.0f, 40.0f});
    step();
    EXPECT_EQ(sim->hitObject(), wall.GetComponent<engine::Collider2D>());
    Vector3 first = line->GetPosition(1);
    Vector3 contact = line->GetPosition(2);
    EXPECT_NEAR(contact.x, 6.0f, 1e-3f);
    // The ray climbs at 45 degrees, so its length is the x gap divided by cos(45 deg): (6 - 4.429)
    // / 0.7071 is about 2.221.
    float hitDistance = (6.0f - first.x) / 0.70710678f;
    EXPECT_TRUE(near(contact, Vector3{6.0f, first.y + (6.0f - first.x), 2.0f}, 1e-3f));
    // v - g2 (segmentScale - hit distance) / |v|, mirrored about the wall's normal (-1, 0).
    Vector2 adjusted = kV - Vector2{0.0f, -9.81f} * ((4.0f - hitDistance) / kSpeed);
    // In numbers, (4 - 2.221) / 6.264 is about 0.284, which lifts the y speed from 4.429 to about
    // 7.215. The mirror flips x alone, giving about (-4.429, 7.215).
    Vector2 reflected{-adjusted.x, adjusted.y};
    EXPECT_TRUE(
        near(line->GetPosition(3), contact + Vector3{reflected.x, reflected.y, 0.0f}, 1e-3f));
}

TEST_F(TrajectroyTest, AMarkerOutOfReachKeepsTheLastPathAndLogsNothing) {
    // The wall gives the first path a hit object, so the test can see that it is kept along with
    // the points.
    engine::GameObject& wall = box("Wall", {6.5f, 0.0f}, {1.0f, 40.0f});
    step();
    std::vector<Vector3> before = line->GetPositions();
    // Steeply below at 45 degrees: 1 + (-5) / tan(45 deg) is negative under the root.
    aimAt({1.0f, -5.0f});
    // Repeated, so that a path that drifts or a message logged on each failed tick would show.
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(line->GetPositions(), before);
    EXPECT_EQ(sim->hitObject(), wall.GetComponent<engine::Collider2D>());
    EXPECT_TRUE(play.logLines.empty());
    // A flat throw (angle 0) reaches nothing either.
    aimAt({4.0f, 0.0f});
    // sin(2a) is zero here, so no finite speed covers the distance.
    sim->arcHieght = 0.0f;
    step();
    EXPECT_EQ(line->GetPositions(), before);
    sim->arcHieght = 45.0f;
    step();
    EXPECT_TRUE(near(line->GetPosition(1), Vector3{kV.x, kV.y, 2.0f}, 1e-3f)) << "back in reach";
}

// The count includes the start point, so a count of 1 leaves only the player's position.
TEST_F(TrajectroyTest, TheSegmentCountSetsThePointCount) {
    for (int count : {1, 2, 7}) {
        sim->segmentCount = count;
        step();
        EXPECT_EQ(line->positionCount(), count);
        EXPECT_TRUE(near(line->GetPosition(0), Vector3{0.0f, 0.0f, 2.0f}));
    }
    // Zero empties the line, unlike a marker out of reach, which would leave the 7 points of the
    // last round.
    sim->segmentCount = 0;
    step();
    EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace

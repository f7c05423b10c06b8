/*
 * Checks that a throw's arc is sampled from velocity, angle and gravity and written to the
 * LineRenderer on the same object. make builds that object from scene text, and the points reach
 * the line once a frame runs. The 2D gravity is read at creation, so a test that needs another
 * value for its arc sets it before make.
 */
#include "aiming/arc/render_arc.h"

#include <gtest/gtest.h>

#include "arc_fixture.h"
#include "platform/physics/components/physics_system.h"
#include "platform/render/components/line_renderer.h"

namespace {

using arctest::near;

class RenderArcTest : public arctest::ArcTest {
  protected:
    void make(float velocity, float angle) {
        load(R"({"objects": [{"name": "Arc", "components": [
          {"type": "LineRenderer", "fields": {"useWorldSpace": false}},
          {"type": "RenderArc", "fields": {"velocity": )" +
             std::to_string(velocity) + R"(, "angle": )" + std::to_string(angle) + "}}]}]}");
        arc = object("Arc").GetComponent<RenderArc>();
        line = object("Arc").GetComponent<engine::LineRenderer>();
    }
    // Both pointers are null until make has run.
    RenderArc* arc = nullptr;
    engine::LineRenderer* line = nullptr;
};

// The range is 100 * 1 / 9.81 = 10.19. Ten points at tenths of it end at 9.17, one step short of
// the landing.
TEST_F(RenderArcTest, TenPointsOfTheThrowLeavingOutTheLandingPoint) {
    make(10.0f, 45.0f);
    play.frames(1);
    EXPECT_EQ(arc->lr.get(), line);
    EXPECT_FLOAT_EQ(arc->g, 9.81f);
    EXPECT_NEAR(arc->radianAngle, 0.785398f, 1e-5f);
    ASSERT_EQ(line->positionCount(), 10);
    EXPECT_TRUE(near(line->GetPosition(0), {0.0f, 0.0f, 0.0f}));
    // maxDistance = v^2 sin(2a) / g; the points lie at t = 0, 0.1, ... 0.9 of it.
    EXPECT_NEAR(line->GetPosition(1).x * 10.0f, 10.19f, 0.01f);
    EXPECT_TRUE(near(line->GetPosition(9), {9.17f, 0.92f, 0.0f}, 0.01f));
    EXPECT_TRUE(near(line->GetPosition(5), {5.097f, 2.548f, 0.0f}, 0.01f)) << "the top";
}

TEST_F(RenderArcTest, EditedSettingsRedrawOnTheNextFrameAndGravityIsTakenAtCreation) {
    make(10.0f, 45.0f);
    play.frames(1);
    // With this gravity the range would be 25 instead of 2.548, so the check below tells the two
    // apart. Point 2 of 4 lies at half the range, 1.274.
    play.physics->setGravity({0.0f, -1.0f});
    arc->resolution = 4;
    arc->velocity = 5.0f;
    play.frames(1);
    ASSERT_EQ(line->positionCount(), 4);
    // 25 sin(90 deg) / 9.81 = 2.548: still the gravity of creation.
    EXPECT_NEAR(line->GetPosition(2).x, 2.548f * 0.5f, 1e-3f);
}

TEST_F(RenderArcTest, AStillThrowStaysAtTheOriginWithoutNotANumber) {
    make(0.0f, 45.0f);
    play.frames(1);
    ASSERT_EQ(line->positionCount(), 10);
    // A 0 / 0 in the height formula would give NaN, which equals nothing and would fail here.
    for (const engine::Vector3& p : line->GetPositions()) EXPECT_EQ(p, (engine::Vector3{}));
}

TEST_F(RenderArcTest, WithoutGravityTheLineKeepsItsPoints) {
    // Has to come before make; set later, it would not reach the arc.
    play.physics->setGravity({0.0f, 0.0f});
    make(10.0f, 45.0f);
    play.frames(2);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(play.logLines.empty());
}

TEST_F(RenderArcTest, NoPointsForAResolutionBelowOne) {
    make(10.0f, 45.0f);
    arc->resolution = -3;
    EXPECT_TRUE(arc->CalculateArcArray().empty());
    play.frames(1);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RenderArcTest, AnArcWithoutItsLineSaysSoOnceAndDrawsNothing) {
    load(R"({"objects": [{"name": "Arc", "components": [{"type": "RenderArc"}]}]})");
    play.frames(3);
    int said = 0;
    for (const std::string& line : play.logLines)
        said += line.find("RenderArc needs a LineRenderer") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace

/*
 * Checks the line that ReflectRays draws from one object toward another and bounces off boxes on
 * its chosen layers. The fixture loads a small scene, and its tests place the marker or add boxes,
 * run a frame and read the vertices back from the LineRenderer. The line is rebuilt during a
 * frame, so a change shows in points() only after play.frames(). The origin is fixed in the first
 * frame, while the marker is read again later, so the order of moving and stepping matters. The
 * last test uses a world of its own with pieces left out.
 */
#include "aiming/preview/reflect_rays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "aiming/preview/preview_types.h"
#include "platform/physics/components/box_collider2d.h"
#include "platform/physics/layers.h"
#include "play/play_world.h"

namespace {

using engine::Vector2;

// An origin at (0, 0) carrying the line, and a marker at (5, 0).
const char* kPreviewScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera"}]},
  {"name": "Marker", "position": [5, 0, 0]},
  {"name": "Origin", "components": [{"type": "LineRenderer", "enabled": false}]},
  {"name": "Preview", "components": [{"type": "ReflectRays", "fields": {
     "toDirection": "Marker", "modelTransform": "Origin", "CollideLayer": ["Default"]}}]}
]})";

::testing::AssertionResult near(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                         << expected.x << ", " << expected.y << ")";
}

// The types are registered before the scene text is loaded, since the scene names ReflectRays. No
// frame has run when a test begins, so it can still move the origin or change fields before Start.
class ReflectRaysTest : public ::testing::Test {
  protected:
    ReflectRaysTest() : play(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        registerPreviewTypes();
        play.loadSceneText(kPreviewScene);
        rays = play.world.findPath("Preview")->GetComponent<ReflectRays>();
        line = play.world.findPath("Origin")->GetComponent<engine::LineRenderer>();
        marker = play.world.findPath("Marker");
        origin = play.world.findPath("Origin");
    }

    engine::GameObject& box(const std::string& name, Vector2 centre, Vector2 size,
                            const std::string& layer = "Default") {
        return play.box(name, centre, size, layer);
    }
    void aimAt(Vector2 p) { marker->transform().setPosition({p.x, p.y, 0.0f}); }
    std::vector<Vector2> points() const { return playtest::linePoints(*line); }

    playtest::PlayWorld play;
    ReflectRays* rays = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::GameObject* marker = nullptr;
    engine::GameObject* origin = nullptr;
};

TEST_F(ReflectRaysTest, AnEmptyWayGivesTwoVerticesTheFarOne999UnitsTowardTheMarker) {
    aimAt({3.0f, 4.0f});
    play.frames(1);
    std::vector<Vector2> p = points();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(near(p[0], {0.0f, 0.0f}));
    // The marker at (3, 4) is 5 away, so the unit direction is (0.6, 0.8) and the far end lies at
    // (599.4, 799.2). The direction field itself must keep its length of 5.
    EXPECT_TRUE(near(p[1], Vector2{0.6f, 0.8f} * 999.0f, 0.01f));
    EXPECT_EQ(rays->direction, (Vector2{3.0f, 4.0f})) << "the direction is kept unnormalised";
    EXPECT_EQ(rays->Points.size(), 2u);
    for (const engine::Vector3& v : line->GetPositions()) EXPECT_EQ(v.z, 0.0f);
}

TEST_F(ReflectRaysTest, MovingTheMarkerMovesTheLineOnTheNextFrame) {
    play.frames(1);
    EXPECT_TRUE(near(points()[1], {999.0f, 0.0f}, 0.01f));
    aimAt({0.0f, -2.0f});
    EXPECT_TRUE(near(points()[1], {999.0f, 0.0f}, 0.01f)) << "nothing moves before the frame";
    play.frames(1);
    EXPECT_TRUE(near(points()[1], {0.0f, -999.0f}, 0.01f));
}

TEST_F(ReflectRaysTest, MovingTheModelAfterStartLeavesTheOriginWhereItWas) {
    play.frames(1);
    // The origin moves after the first frame has fixed startPoint, so both the start and the far
    // end must stay where they were.
    origin->transform().setPosition({-3.0f, 2.0f, 0.0f});
    play.frames(2);
    EXPECT_EQ(rays->startPoint, (Vector2{0.0f, 0.0f}));
    EXPECT_TRUE(near(points()[0], {0.0f, 0.0f}));
    EXPECT_TRUE(near(points()[1], {999.0f, 0.0f}, 0.01f));
}

TEST_F(ReflectRaysTest, TheOriginIsWhereTheModelStoodAtStart) {
    // Moved before any frame has run, so Start picks up the new place. From (-1, 1) straight up,
    // 999 units end at y = 1000.
    origin->transform().setPosition({-1.0f, 1.0f, 0.0f});
    play.frames(1);
    EXPECT_EQ(rays->startPoint, (Vector2{-1.0f, 1.0f}));
    aimAt({-1.0f, 3.0f});
    play.frames(1);
    EXPECT_TRUE(near(points()[1], {-1.0f, 1000.0f}, 0.01f));
}

// Worked bounce: from (0, 0) toward (1, -1), a floor with its top at y = -2.
TEST_F(ReflectRaysTest, ALastBounceThatMeetsNothingEnds100UnitsAlongTheReflection) {
    box("Floor", {0.0f, -2.5f}, {20.0f, 1.0f});
    aimAt({1.0f, -1.0f});
    play.frames(1);
    std::vector<Vector2> p = points();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(near(p[1], {2.0f, -2.0f}));
    EXPECT_TRUE(
        near(p[2], Vector2{2.0f, -2.0f} + Vector2{0.70710678f, 0.70710678f} * 100.0f, 0.01f));
    // The single contact counts as one reflection; the free end after it adds a vertex but no
    // count.
    EXPECT_EQ(rays->currentReflections, 1);
}

TEST_F(ReflectRaysTest, BounceRaysAreCastTheFullRayLength) {
    // 80 units along the reflection: beyond half the ray length, within the whole of it.
    box("Floor", {0.0f, -2.5f}, {20.0f, 1.0f});
    Vector2 far = Vector2{2.0f, -2.0f} + Vector2{0.70710678f, 0.70710678f} * 80.0f;
    // The target point works out at about (58.57, 54.57). The wall is 1 wide and its centre is
    // shifted by 0.5, which puts its left face exactly at that x. A ray of half the length would
    // stop at 50 and miss it.
    box("FarWall", {far.x + 0.5f, far.y}, {1.0f, 40.0f});
    aimAt({1.0f, -1.0f});
    play.frames(1);
    std::vector<Vector2> p = points();
    // Only a lower bound, because the line may go on past the far wall; the check that matters is
    // the second contact's x.
    ASSERT_GE(p.size(), 3u);
    EXPECT_NEAR(p[2].x, far.x, 0.01f) << "the second contact is on the far wall";
}

TEST_F(ReflectRaysTest, ColliderOutsideTheLayersAreIgnored) {
    // The box stands right across the way to the marker, but Hurdle is not in the scene's
    // CollideLayer, so just the start and the free end remain.
    box("Ghost", {3.0f, 0.0f}, {1.0f, 10.0f}, "Hurdle");
    play.frames(1);
    EXPECT_EQ(points().size(), 2u);
}

struct BounceLimitCase {
    int maxReflections;
    std::size_t hitPoints;
};

class ReflectRaysBounceLimit : public ReflectRaysTest,
                               public ::testing::WithParamInterface<BounceLimitCase> {};

// Two facing walls 1 unit apart hit squarely: the line bounces until the limit, then ends on
// the last contact point with no free end.
TEST_P(ReflectRaysBounceLimit, ParallelWallsShowAtMostTheLimitPlusOneHitPoints) {
    box("Right", {1.0f, 0.0f}, {1.0f, 10.0f});
    box("Left", {-1.0f, 0.0f}, {1.0f, 10.0f});
    // Set before the first frame, so the line is already built with the new limit.
    rays->maxReflections = GetParam().maxReflections;
    play.frames(1);
    std::vector<Vector2> p = points();
    ASSERT_EQ(p.size(), 1u + GetParam().hitPoints);
    for (std::size_t i = 1; i < p.size(); ++i)
        EXPECT_NEAR(std::fabs(p[i].x), 0.5f, 1e-3f) << "point " << i << " lies on a wall";
    // The first contact is on the right wall, so an odd number of contacts ends at 0.5 and an even
    // one at -0.5. Limits of 100 and 0 give 101 and 1 and end on the right; a limit of 3 gives 4
    // and ends on the left.
    EXPECT_NEAR(p.back().x, GetParam().hitPoints % 2 == 1 ? 0.5f : -0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Limits, ReflectRaysBounceLimit,
                         ::testing::Values(BounceLimitCase{100, 101}, BounceLimitCase{3, 4},
                                           BounceLimitCase{0, 1}));

TEST_F(ReflectRaysTest, TheLineIsRebuiltWhileHiddenAndOnVisibleSwitchesTheRenderer) {
    play.frames(1);
    EXPECT_FALSE(line->enabled()) << "the scene's enabled state holds until OnVisible";
    EXPECT_FALSE(rays->canShow);
    // The renderer is still disabled here, yet the vertices must follow the marker, so the line is
    // already right when it is first shown.
    aimAt({0.0f, 5.0f});
    play.frames(1);
    EXPECT_TRUE(near(points()[1], {0.0f, 999.0f}, 0.01f));
    rays->OnVisible(true, {7.0f, 7.0f});
    EXPECT_TRUE(line->enabled());
    EXPECT_TRUE(rays->canShow);
    rays->OnVisibleAt(false, 0.0f, 0.0f);
    EXPECT_FALSE(line->enabled());
}

TEST(ReflectRaysMissing, AMissingModelOrLineIsLoggedOnceAndAMissingMarkerDrawsNothing) {
    playtest::PlayWorld play("ReflectRaysMissing");
    registerPreviewTypes();
    play.loadSceneText(R"({"objects": [
      {"name": "Origin", "components": [{"type": "LineRenderer"}]},
      {"name": "Bare"},
      {"name": "NoModel", "components": [{"type": "ReflectRays", "fields": {"toDirection": "Origin"}}]},
      {"name": "NoMarker", "components": [{"type": "ReflectRays", "fields": {"modelTransform": "Origin"}}]},
      {"name": "NoLine", "components": [{"type": "ReflectRays",
        "fields": {"modelTransform": "Bare", "toDirection": "Origin"}}]}
    ]})");
    // Five frames are run so that a message repeated each frame would show as far more than two
    // lines. NoMarker's model does have a LineRenderer, and its count of 0 shows that nothing was
    // drawn without a marker.
    play.frames(5);
    int lines = 0;
    for (const std::string& l : play.logLines) lines += l.find("ReflectRays") != std::string::npos;
    EXPECT_EQ(lines, 2) << "the missing model's and the missing line's Start only";
    EXPECT_EQ(play.world.findPath("Origin")->GetComponent<engine::LineRenderer>()->positionCount(),
              0);
}

}  // namespace

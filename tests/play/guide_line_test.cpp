// The guide line: a ray along the smoothed aim, reflected off every surface up to a limit, its
// colour set by what the first ray meets.

#include <gtest/gtest.h>

#include "aiming_fixture.h"
#include "platform/render/components/line_renderer.h"

namespace aimtest {
namespace {

using engine::Vector2;

// The ray falls at 45 degrees from the origin, so it meets y = -2 at x = 2. The reflected stretch
// finds nothing and runs 100 units, adding 70.71 to both coordinates: (72.71, 68.71).
TEST_F(AimingTest, WorkedExampleBouncesOffTheFloorAndRunsOutFullLength) {
    // A floor with its top at y = -2, nothing else in reach.
    box("Floor", {0.0f, -2.5f}, {400.0f, 1.0f});
    holdAim({0.7071f, -0.7071f});
    trace();

    auto p = points();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(near(p[0], {0.0f, 0.0f}));
    EXPECT_TRUE(near(p[1], {2.0f, -2.0f}));
    EXPECT_TRUE(near(p[2], {72.71f, 68.71f}, 0.01f));
    EXPECT_EQ(lineColor(), kDefault);
    EXPECT_EQ(player->maxReflections, 100);
    EXPECT_EQ(player->currentReflections, 1);
    EXPECT_EQ(line->positionCount(), 3);
    for (const auto& v : player->Points) EXPECT_EQ(v.z, 0.0f);
}

// Colour and limit change only when the first ray hits something. The enemy sets kEnemy and 0, and
// the miss to the left then leaves both as they were while the line runs 999 units.
TEST_F(AimingTest, AMissDrawsInfinityUnitsAndKeepsTheLastColour) {
    box("Enemy", {3.0f, 0.0f}, {1.0f, 1.0f}, "Enemy");
    holdAim({1.0f, 0.0f});
    trace();
    ASSERT_EQ(lineColor(), kEnemy);

    holdAim({-1.0f, 0.0f});
    trace();
    auto p = points();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(near(p[1], {-999.0f, 0.0f}));
    EXPECT_EQ(lineColor(), kEnemy) << "a miss leaves the colour of the previous frame";
    EXPECT_EQ(player->maxReflections, 0) << "and the limit too";
}

struct FirstHitCase {
    const char* layer;
    engine::Color expected;
    int limit;
};

class FirstHitColour : public AimingTest, public ::testing::WithParamInterface<FirstHitCase> {};

// The first box has its near face at x = 2.5 and the one behind faces it at x = -2.5, so the
// bounce goes 5 units back into a Target. If later rays set the colour, the Default and Hurdle
// rows would come out as kTarget.
TEST_P(FirstHitColour, OnlyTheFirstRayDecidesColourAndLimit) {
    const FirstHitCase& c = GetParam();
    box("First", {3.0f, 0.0f}, {1.0f, 4.0f}, c.layer);
    // Whatever the bounce meets next does not change the colour.
    box("Behind", {-3.0f, 0.0f}, {1.0f, 4.0f}, "Target");
    holdAim({1.0f, 0.0f});
    trace();
    EXPECT_EQ(lineColor(), c.expected);
    EXPECT_EQ(player->maxReflections, c.limit);
}

INSTANTIATE_TEST_SUITE_P(Layers, FirstHitColour,
                         ::testing::Values(FirstHitCase{"Default", kDefault, 100},
                                           FirstHitCase{"Hurdle", kDefault, 100},
                                           FirstHitCase{"Target", kTarget, 0},
                                           FirstHitCase{"Enemy", kEnemy, 0}),
                         [](const auto& info) { return std::string(info.param.layer); });

// The bounce starts at x = 2.5 and meets the wall's face at x = -39.5, 42 units away and inside
// the 50-unit reach of a reflected ray. With the limit at 0 that second contact is dropped,
// leaving the start and the enemy.
TEST_F(AimingTest, AnEnemyAheadEndsTheLineAtItWhenTheBounceMeetsSomethingWithinHalfTheRay) {
    box("Enemy", {3.0f, 0.0f}, {1.0f, 4.0f}, "Enemy");
    box("Wall", {-40.0f, 0.0f}, {1.0f, 400.0f});
    holdAim({1.0f, 0.0f});
    trace();
    auto p = points();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(near(p[1], {2.5f, 0.0f}));
}

// The far box's face is at x = -57, 59.5 units from the bounce, so the reflected ray misses it.
// The free stretch is still drawn 100 units long, to x = -97.5, straight through the box.
TEST_F(AimingTest, AnEnemyAheadWithNothingWithinHalfTheRayDrawsOneFullStretchMore) {
    box("Enemy", {3.0f, 0.0f}, {1.0f, 4.0f}, "Enemy");
    // 60 units back along the bounce: beyond the 50 of a reflected ray.
    box("Far", {-57.5f, 0.0f}, {1.0f, 400.0f});
    holdAim({1.0f, 0.0f});
    trace();
    auto p = points();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(near(p[2], {2.5f - 100.0f, 0.0f}));
}

TEST_F(AimingTest, TwoFacingWallsOneUnitApartGiveOneHundredAndOneContactsAndNoFreeEnd) {
    box("Left", {-1.0f, 0.0f}, {1.0f, 10.0f});
    box("Right", {1.0f, 0.0f}, {1.0f, 10.0f});
    // Wall faces at x = -0.5 and 0.5.
    holdAim({1.0f, 0.0f});
    trace();
    auto p = points();
    ASSERT_EQ(p.size(), 102u) << "the start and 101 contact points";
    // The count stops one past the limit of 100, and that last contact ends the line without a
    // free stretch.
    EXPECT_EQ(player->currentReflections, 101);
    for (std::size_t i = 1; i < p.size(); ++i)
        EXPECT_TRUE(near(p[i], {i % 2 == 1 ? 0.5f : -0.5f, 0.0f})) << "point " << i;
}

// The target must come first: it lowers maxReflections to 0, while limtReflection keeps the 100
// that the wall then brings back.
TEST_F(AimingTest, TheLimitIsTheValueAtEnableAndAFirstRayOnADefaultWallRestoresIt) {
    box("Target", {3.0f, 0.0f}, {1.0f, 1.0f}, "Target");
    box("Left", {-1.0f, 0.0f}, {1.0f, 10.0f});
    holdAim({1.0f, 0.0f});
    trace();
    ASSERT_EQ(player->maxReflections, 0);
    EXPECT_EQ(player->limtReflection, 100);
    holdAim({-1.0f, 0.0f});
    trace();
    EXPECT_EQ(player->maxReflections, 100);
}

TEST_F(AimingTest, TheAimClosesAThirtiethOfTheGapEachFrameAtTheDefaultRate) {
    EXPECT_EQ(player->sensitivity, 2.0f);
    EXPECT_EQ(player->lerpDir, (Vector2{0.0f, 0.0f}));
    trace({6.0f, 0.0f});
    // Factor 2 x 1/60: the aim moves 1/30 of the way to (6, 0).
    EXPECT_NEAR(player->lerpDir.x, 6.0f / 30.0f, 1e-4f);
    // The second step takes a thirtieth of what is left, 5.8 / 30, so the aim goes from 0.2 to
    // about 0.393. AimDirection holds the full, uneased vector.
    trace({6.0f, 0.0f});
    EXPECT_NEAR(player->lerpDir.x, 6.0f / 30.0f + (6.0f - 6.0f / 30.0f) / 30.0f, 1e-4f);
    EXPECT_TRUE(near(player->AimDirection, {6.0f, 0.0f}));
}

// Facing left negates Armdirection alone. Calling setPlayer again with Right clears the flag, so
// one player can be placed repeatedly.
TEST_F(AimingTest, FacingLeftAimsTheSameAndOnlyReversesTheArm) {
    engine::GameObject& marker = play.world.CreateGameObject("Spot");
    player->setPlayer(marker, "Left");
    EXPECT_TRUE(player->revertAngle);
    trace({4.0f, 2.0f});
    EXPECT_TRUE(near(player->AimDirection, {4.0f, 2.0f}));
    EXPECT_TRUE(near(player->Armdirection, {-4.0f, -2.0f}));
    player->setPlayer(marker, "Right");
    EXPECT_FALSE(player->revertAngle);
    trace({4.0f, 2.0f});
    EXPECT_TRUE(near(player->Armdirection, {4.0f, 2.0f}));
}

// Hiding returns before the easing step, so lerpDir stays at zero until the line is shown again.
TEST_F(AimingTest, AHiddenLineStopsBeforeAiming) {
    trace({5.0f, 0.0f}, false);
    EXPECT_FALSE(line->enabled());
    EXPECT_FALSE(player->canShow);
    EXPECT_EQ(player->lerpDir, (Vector2{0.0f, 0.0f}));
    trace({5.0f, 0.0f}, true);
    EXPECT_TRUE(line->enabled());
    EXPECT_TRUE(player->canShow);
}

TEST_F(AimingTest, WithoutASpawnPointTheAimEasesButNoLineIsTraced) {
    holdAim({1.0f, 0.0f});
    trace();
    auto before = points();
    player->ballInstatiatePoint.reset();
    player->sensitivity = 2.0f;
    trace({-5.0f, 0.0f});
    EXPECT_LT(player->lerpDir.x, 1.0f);
    EXPECT_EQ(points(), before);
}

TEST_F(AimingTest, TheLineStartsAtTheSpawnPointAndTracksItWhenThePlayerMoves) {
    player->transform().setPosition({1.0f, 2.0f, 0.0f});
    holdAim({0.0f, 1.0f});
    trace({1.0f, 6.0f});
    ASSERT_FALSE(points().empty());
    EXPECT_TRUE(near(points()[0], {1.0f, 2.0f}));
    EXPECT_TRUE(near(player->startPoint, {1.0f, 2.0f}));
}

// World coordinates would give (94.5, 98.4); the local place is copied instead. The marker's depth
// of 3 and z scale of 7 are replaced by 0 and 1, and the negative x scale survives even when
// facing Right.
TEST_F(AimingTest, SetPlayerTakesTheMarkersLocalPlaceAndScale) {
    engine::GameObject& parent = play.world.CreateGameObject("Level");
    parent.transform().setPosition({100.0f, 100.0f, 0.0f});
    engine::GameObject& marker = play.world.CreateGameObject("Spot", &parent.transform());
    marker.transform().setLocalPosition({-5.5f, -1.6f, 3.0f});
    marker.transform().setLocalScale({-1.2f, 1.2f, 7.0f});
    player->setPlayer(marker, "Right");
    EXPECT_EQ(player->transform().position(), (engine::Vector3{-5.5f, -1.6f, 0.0f}));
    EXPECT_EQ(player->transform().localScale(), (engine::Vector3{-1.2f, 1.2f, 1.0f}));
}

}  // namespace
}  // namespace aimtest

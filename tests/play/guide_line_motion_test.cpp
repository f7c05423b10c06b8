// The guide line and the pieces that move on their own: its rays meet a moving target and a
// spinning hurdle where they are at that moment, not where the map drew them.

#include <gtest/gtest.h>

#include "aiming_fixture.h"
#include "level/level_builder.h"

namespace aimtest {
namespace {

using engine::Vector2;

/// A layout with only the given targets and hurdles (no frame: the line runs out freely).
levels::LevelDescription pieces(std::vector<levels::TargetDescription> targets,
                                std::vector<levels::SolidDescription> hurdles) {
    levels::LevelDescription level;
    level.file = "code/moving-pieces.tmj";
    level.sizeUnits = levels::kViewSizeUnits;
    level.targets = std::move(targets);
    level.hurdles = std::move(hurdles);
    return level;
}

TEST_F(AimingTest, TheLineMeetsAMovingTargetWhereItIsNow) {
    levels::TargetDescription slider;
    slider.source = {20, "Earth", "Target/Earth"};
    slider.position = {4.0f, 0.0f};
    // Up 3 units in half of a 4 s period.
    slider.mover = levels::Mover{{0.0f, 3.0f}, 4.0f};
    levels::buildLevel(play.world, pieces({slider}, {}));
    play.frames(1);
    holdAim({1.0f, 0.0f});
    trace();
    ASSERT_EQ(lineColor(), kTarget) << "at the kick's start it is straight ahead";
    EXPECT_TRUE(near(points()[1], {3.55f, 0.0f}, 0.02f));

    play.seconds(2.0f);
    trace();
    ASSERT_EQ(points().size(), 2u) << "it has moved up: straight ahead the line runs out";
    EXPECT_GT(points()[1].x, 100.0f);
    holdAim({4.0f, 3.0f});
    trace();
    EXPECT_EQ(lineColor(), kTarget) << "and the line finds it at the top of its rail";
    ASSERT_GE(points().size(), 2u);
    EXPECT_NEAR(Vector2::distance(points()[1], {4.0f, 3.0f}), 0.45f, 0.03f);
}

TEST_F(AimingTest, TheLineMeetsASpinningHurdleAtItsAngleNow) {
    // A bar across the aim, 3 units long, turning a quarter turn a second about (3, 0).
    levels::SolidDescription bar;
    bar.source = {12, "Paddle", "SpinningHurdle"};
    bar.shape.points = {{2.85f, -1.5f}, {3.15f, -1.5f}, {3.15f, 1.5f}, {2.85f, 1.5f}};
    bar.spin = levels::Spin{90.0f, {3.0f, 0.0f}};
    levels::buildLevel(play.world, pieces({}, {bar}));
    play.frames(1);
    holdAim({1.0f, 0.0f});
    trace();
    ASSERT_GE(points().size(), 2u);
    EXPECT_NEAR(points()[1].x, 2.85f, 0.05f) << "upright: its near face";

    // A quarter turn later the bar lies along the aim: the ray meets its end, half its length
    // nearer.
    play.seconds(1.0f);
    trace();
    ASSERT_GE(points().size(), 2u);
    EXPECT_NEAR(points()[1].x, 1.5f, 0.1f);
    EXPECT_NEAR(points()[1].y, 0.0f, 0.01f);
}

}  // namespace
}  // namespace aimtest

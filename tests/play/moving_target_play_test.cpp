// A moving target in the real game: level 13 ("On the Move") teaches it. Its recorded kick
// scores; the same kick made half the target's period later misses, because the target is at the
// other end of its rail by then; and the target really travels the rail while the level plays.

#include <gtest/gtest.h>

#include <algorithm>

#include "level_replay.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "tools/solve/headless_game.h"

namespace playtest {
namespace {

constexpr int kTeachingLevel = 13;
// The Earth of level 13 slides 3.4 units up and back in 4 s.
constexpr float kHalfPeriodSec = 2.0f;

LevelSolution teachingSolution() {
    for (const LevelSolution& s : readSolutions(solutionsFile()))
        if (s.level == kTeachingLevel) return s;
    throw std::runtime_error("no recorded solution for level 13");
}

TEST(MovingTarget, ScoresWhereItIsAndNotWhereItWas) {
    const LevelSolution onTime = teachingSolution();
    ASSERT_EQ(onTime.shots.size(), 1u);
    float lowest = 1e9f;
    float highest = -1e9f;
    const ReplayResult hit = replaySolution(onTime, 0.0f, [&](solve::HeadlessGame& game, int) {
        engine::GameObject* earth = game.world.findPath("Levels/level-13/Targets/Earth");
        if (!earth || !earth->activeInHierarchy()) return;
        lowest = std::min(lowest, earth->transform().position().y);
        highest = std::max(highest, earth->transform().position().y);
    });
    EXPECT_TRUE(hit.won);
    EXPECT_EQ(hit.hits, 1);
    EXPECT_GT(highest - lowest, 1.0f) << "the target slid along its rail during the replay";

    LevelSolution late = onTime;
    late.shots[0].holdSec += kHalfPeriodSec;
    const ReplayResult miss = replaySolution(late, 0.0f);
    EXPECT_FALSE(miss.won);
    EXPECT_EQ(miss.hits, 0) << "the same aim half a period later finds the rail empty";
}

}  // namespace
}  // namespace playtest

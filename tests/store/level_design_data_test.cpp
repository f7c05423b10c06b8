/*
 * Checks how a level scores an attempt and how it resets for a replay. The scoring tests build a
 * level, set playerShots, call CalculateStarAndXpPoints and read the result back from StarEarned
 * and xpPointsEarned, while a callback catches the logged text. At or under par nothing is logged
 * and the XP is paid in full; over par one message is logged and the XP shrinks with the
 * performance.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/level_design_data.h"
#include "store_fixtures.h"

namespace {

using namespace StoreManagement;

struct StarCase {
    std::int32_t par;
    std::int32_t shots;
    int performance;
    std::int32_t stars;
};

class StarsAndPerformance : public testing::TestWithParam<StarCase> {};

TEST_P(StarsAndPerformance, FollowTheSinglePrecisionFigures) {
    const StarCase& c = GetParam();
    LevelDesignData level = StoreTesting::level(1, 1, c.par, 200);
    level.playerShots = c.shots;
    std::vector<std::string> lines;
    EXPECT_TRUE(
        level.CalculateStarAndXpPoints([&](std::string_view line) { lines.emplace_back(line); }));
    EXPECT_EQ(level.StarEarned, c.stars);
    if (c.shots <= c.par) {
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(level.xpPointsEarned, 200);
    } else {
        ASSERT_EQ(lines.size(), 1u);
        // Without a newline find returns npos, and npos + 1 wraps to 0, so the substring is empty
        // and the comparison fails instead of throwing.
        EXPECT_EQ(lines[0].substr(0, lines[0].find('\n') + 1),
                  std::to_string(c.performance) + " performance\n");
        EXPECT_TRUE(lines[0].ends_with(" Percentage")) << lines[0];
        // An over-par win earns its performance's share of the level's XP.
        EXPECT_EQ(level.xpPointsEarned, 200 * c.performance / 100);
    }
}

// Performance is cut down, not rounded: par 2 with 3 shots gives 66. Among the over-par rows, 66
// and 75 earn three stars, 33 to 62 earn two, and 28 or less earns one.
INSTANTIATE_TEST_SUITE_P(WorkedValues, StarsAndPerformance,
                         testing::Values(StarCase{2, 2, 100, 3}, StarCase{2, 1, 100, 3},
                                         StarCase{2, 3, 66, 3}, StarCase{3, 4, 75, 3},
                                         StarCase{2, 4, 50, 2}, StarCase{2, 5, 39, 2},
                                         StarCase{2, 6, 33, 2}, StarCase{2, 7, 28, 1},
                                         StarCase{0, 1, 0, 1}, StarCase{1, 3, 33, 2},
                                         StarCase{10, 16, 62, 2}));

TEST(StarsAndPerformance, LogsTheOverParShareAsItsShortestText) {
    LevelDesignData level = StoreTesting::level(1, 1, 2, 100);
    level.playerShots = 5;
    std::string line;
    level.CalculateStarAndXpPoints([&](std::string_view text) { line = text; });
    // Par 2 with 5 shots looks like 40, but the float percentage lands just above 60: 100 -
    // 60.000004 = 39.999996, which truncates to 39.
    EXPECT_EQ(line, "39 performance\n60.000004 Percentage");
    EXPECT_EQ(level.xpPointsEarned, 39);
}

TEST(StarsAndPerformance, StartsFromNoStarsAndSurvivesANegativePar) {
    LevelDesignData level = StoreTesting::level(1, 1, -1, 100);
    level.playerShots = 0;
    // A leftover count shows that stars are set afresh: adding to it could not give 1.
    level.StarEarned = 3;
    level.CalculateStarAndXpPoints({});
    EXPECT_EQ(level.StarEarned, 1);
    EXPECT_EQ(level.xpPointsEarned, 0);
}

TEST(LevelDesignData, CountsHitsAndShotsAndReplayKeepsTheDesignFigures) {
    LevelDesignData level = StoreTesting::level(4, 3, 2, 150);
    level.setTargetKilled();
    level.setTargetKilled();
    level.UpdateShots();
    level.rewardEearned = 12;
    level.xpPointsEarned = 80;
    level.StarEarned = 2;
    EXPECT_EQ(level.getTargetKilled(), 2);
    EXPECT_EQ(level.playerShots, 1);
    level.OnReplay();
    EXPECT_EQ(level, StoreTesting::level(4, 3, 2, 150));
}

}  // namespace

// The best result of each level, kept in the preferences: a worse replay never lowers it, and
// figures a hand-edited file holds outside their range are held in it (0 to 3 stars, no negative
// XP).

#include <gtest/gtest.h>

#include "platform/services/preferences.h"
#include "play/level_bests.h"
#include "support/temp_folder.h"

namespace playtest {
namespace {

TEST(LevelBests, EachFigureKeepsItsBestAcrossWins) {
    struct Win {
        int stars;
        int xp;
        orbitkick::LevelBest bestAfter;
    };
    const Win wins[] = {
        {2, 60, {2, 60}},    // the first win
        {1, 30, {2, 60}},    // a worse replay lowers nothing
        {3, 40, {3, 60}},    // more stars, less XP: each figure keeps its best
        {3, 120, {3, 120}},  // a perfect win
    };
    test_support::TempFolder folder("orbitkick-level-bests");
    engine::Preferences preferences(folder.path() / "preferences.json");
    EXPECT_EQ(orbitkick::levelBest(preferences, 2).stars, 0) << "no win yet";
    for (const Win& win : wins) {
        orbitkick::recordLevelWin(preferences, 2, win.stars, win.xp);
        const orbitkick::LevelBest best = orbitkick::levelBest(preferences, 2);
        EXPECT_EQ(best.stars, win.bestAfter.stars) << win.stars << " stars, " << win.xp << " XP";
        EXPECT_EQ(best.xp, win.bestAfter.xp) << win.stars << " stars, " << win.xp << " XP";
    }
    EXPECT_EQ(orbitkick::levelBest(preferences, 3).stars, 0) << "levels keep their own bests";
    // Kept in the file: a later start reads the same.
    engine::Preferences reread(folder.path() / "preferences.json");
    EXPECT_EQ(orbitkick::levelBest(reread, 2).stars, 3);
    EXPECT_EQ(orbitkick::levelBest(reread, 2).xp, 120);
}

TEST(LevelBests, FiguresOutOfRangeAreHeldInTheirRange) {
    test_support::TempFolder folder("orbitkick-level-bests-range");
    engine::Preferences preferences(folder.path() / "preferences.json");
    preferences.SetInt("LevelBestStars4", 9);
    preferences.SetInt("LevelBestXp4", -5);
    preferences.SetInt("LevelBestStars5", -1);
    EXPECT_EQ(orbitkick::levelBest(preferences, 4).stars, 3);
    EXPECT_EQ(orbitkick::levelBest(preferences, 4).xp, 0);
    EXPECT_EQ(orbitkick::levelBest(preferences, 5).stars, 0);
}

}  // namespace
}  // namespace playtest

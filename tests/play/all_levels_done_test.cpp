// When the "All N levels done" screen is due, and the star total it shows.

#include <gtest/gtest.h>

#include "platform/services/preferences.h"
#include "play/level_bests.h"
#include "screens/all_levels_done.h"
#include "support/temp_folder.h"

namespace playtest {
namespace {

// The screen is due when the save stands exactly one past the last level and has not been shown
// for that count: with 12 levels a save at 13 is due, 12 and 14 are not.
TEST(AllLevelsDone, DueOncePastTheLastLevelAndAgainOnlyForMoreLevels) {
    struct Case {
        const char* name;
        int savedLevel;
        int levelCount;
        int shownFor;  // the preference: levels it was last shown for (0: never)
        bool due;
    };
    const Case cases[] = {
        {"on the last level", 12, 12, 0, false},
        {"past the last level", 13, 12, 0, true},
        {"a replay past the last level won", 14, 12, 0, false},
        {"already shown for these levels", 13, 12, 12, false},
        {"new levels added, the save not past them", 13, 48, 12, false},
        {"the new last level won", 49, 48, 12, true},
        {"shown for all 48", 49, 48, 48, false},
        {"no levels", 1, 0, 0, false},
    };
    // Declared before the preferences so that the folder outlives them.
    test_support::TempFolder folder("orbitkick-all-levels-done");
    engine::Preferences preferences(folder.path() / "preferences.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one preferences object, so each writes its own value first, including 0,
        // and their order does not matter.
        preferences.SetInt(orbitkick::kAllLevelsDoneKey, c.shownFor);
        EXPECT_EQ(orbitkick::allLevelsDoneDue(preferences, c.savedLevel, c.levelCount), c.due);
    }
}

TEST(AllLevelsDone, TheStarTotalAddsEveryLevelsBest) {
    test_support::TempFolder folder("orbitkick-all-levels-stars");
    engine::Preferences preferences(folder.path() / "preferences.json");
    EXPECT_EQ(orbitkick::starTotal(preferences, 12), 0);
    orbitkick::recordLevelWin(preferences, 1, 3, 100);
    orbitkick::recordLevelWin(preferences, 2, 1, 10);
    orbitkick::recordLevelWin(preferences, 2, 2, 10);  // a better replay counts once
    orbitkick::recordLevelWin(preferences, 12, 3, 100);
    orbitkick::recordLevelWin(preferences, 13, 3, 100);  // not one of the 12
    // Levels 1, 2 and 12 give 3 + 2 + 3 = 8. Level 2 counts its better result of 2, not 1 + 2, and
    // level 13 lies outside the range.
    EXPECT_EQ(orbitkick::starTotal(preferences, 12), 8);
    EXPECT_EQ(AllLevelsDone::titleLine(48), "All 48 levels done");
    // The second argument is a number of levels, at three stars each: 48 * 3 = 144.
    EXPECT_EQ(AllLevelsDone::starsLine(97, 48), "97 of 144 stars");
}

}  // namespace
}  // namespace playtest

/*
 * Checks how a saved record is mended against the game's content, and when it is refused. Each
 * test starts from playedRecord, a sound record with progress in it, damages or ages a copy, and
 * passes it with contentRecord or a changed content to repairRecord. The result is either a record
 * with notes on what was changed or an error text. Two tables cover breaks that can be mended and
 * contradictions that cannot; the merge tests cover saves whose levels, items or categories differ
 * from the content. findInvariantBreaks serves as the independent judge of soundness before and
 * after a repair.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "store/record_invariants.h"
#include "store/record_repair.h"
#include "store_fixtures.h"

namespace {

using namespace StoreManagement;
using StoreTesting::contentRecord;
using StoreTesting::item;
using StoreTesting::level;

// Matches a fragment, so the tests fix the telling part of a note and not its full wording. An
// empty list of notes gives false.
bool anyNoteContains(const std::vector<std::string>& notes, const std::string& part) {
    return std::any_of(notes.begin(), notes.end(), [&](const std::string& note) {
        return note.find(part) != std::string::npos;
    });
}

/// A player a few levels in: a bought costume selected, attempt figures, money and XP.
StoreData playedRecord() {
    StoreData record = contentRecord();
    record.playLevel = 3;
    record.totalCurrency = 420;
    record.playerXps = 260;
    record.xpNeededForPlayerSkinIndex = 1;
    record.isMuted = true;
    // The selection is stored twice, as a flag on the item and as selectedPlayer. Both must move
    // from costume 0 to costume 2, and costume 2 must be owned, or this record would itself count
    // as broken.
    record.totalCategories[0].totalItems[0].isSelected = false;
    record.totalCategories[0].totalItems[2].isPurchased = true;
    record.totalCategories[0].totalItems[2].isSelected = true;
    record.selectedPlayer = 2;
    record.LevelData[0].playerShots = 3;
    record.LevelData[0].StarEarned = 3;
    record.LevelData[0].xpPointsEarned = 100;
    record.LevelData[0].targetKilled = 2;
    record.LevelData[0].rewardEearned = 19;
    return record;
}

TEST(RecordRepair, LeavesASoundRecordAlone) {
    // The other tests rely on this: if playedRecord had a break of its own, a repair could not be
    // traced to the damage a case does.
    ASSERT_TRUE(findInvariantBreaks(playedRecord()).empty());
    auto repaired = repairRecord(playedRecord(), contentRecord());
    ASSERT_TRUE(repaired) << repaired.error();
    EXPECT_EQ(repaired->record, playedRecord());
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(repaired->notes.empty()) << repaired->notes.front();
}

// One mendable break: breakIt damages a played record, check inspects the repaired one, and note
// is a fragment that at least one repair note must contain.
struct RepairCase {
    const char* label;
    std::function<void(StoreData&)> breakIt;
    std::function<void(const StoreData&)> check;
    std::string note;
};

class RecordRepairCase : public testing::TestWithParam<RepairCase> {};

TEST_P(RecordRepairCase, MendsTheBreakAndSaysSo) {
    StoreData broken = playedRecord();
    GetParam().breakIt(broken);
    // Guards the case itself: damage that findInvariantBreaks does not notice would leave nothing
    // to repair and prove nothing.
    ASSERT_FALSE(findInvariantBreaks(broken).empty()) << GetParam().label;
    auto repaired = repairRecord(broken, contentRecord());
    ASSERT_TRUE(repaired) << repaired.error();
    EXPECT_TRUE(findInvariantBreaks(repaired->record).empty());
    GetParam().check(repaired->record);
    EXPECT_TRUE(anyNoteContains(repaired->notes, GetParam().note)) << GetParam().label;
    // The player's own figures survive every repair.
    EXPECT_EQ(repaired->record.totalCurrency, 420);
    EXPECT_EQ(repaired->record.LevelData[0].rewardEearned, 19);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, RecordRepairCase,
    testing::Values(
        RepairCase{"no categories", [](StoreData& r) { r.totalCategories.clear(); },
                   [](const StoreData& r) {
                       EXPECT_EQ(r.totalCategories, contentRecord().totalCategories);
                       // Ownership of costume 2 was lost along with the list. The restored content
                       // does not own it, so the selection falls back to 0.
                       EXPECT_EQ(r.selectedPlayer, 0);
                   },
                   "category Costumes restored"},
        RepairCase{"categories swapped",
                   [](StoreData& r) { std::swap(r.totalCategories[0], r.totalCategories[1]); },
                   [](const StoreData& r) {
                       // Categories are recognised by name, not position. The player's purchase
                       // and selection travel with Costumes back to entry 0, so selectedPlayer
                       // stays 2.
                       EXPECT_EQ(r.totalCategories[0].Name, "Costumes");
                       EXPECT_EQ(r.selectedPlayer, 2);
                       EXPECT_TRUE(r.totalCategories[0].totalItems[2].isSelected);
                   },
                   "moved to entry 0"},
        RepairCase{"items out of ID order",
                   [](StoreData& r) {
                       // Reversing the three costumes puts Alien, ID 2, at index 0. The repair has
                       // to move the whole item back, with its purchase, and not just renumber the
                       // entries.
                       std::reverse(r.totalCategories[0].totalItems.begin(),
                                    r.totalCategories[0].totalItems.end());
                   },
                   [](const StoreData& r) {
                       EXPECT_EQ(r.totalCategories[0].totalItems[2].Name, "Alien");
                       EXPECT_TRUE(r.totalCategories[0].totalItems[2].isPurchased);
                   },
                   "put back in ID order"},
        RepairCase{"no thresholds", [](StoreData& r) { r.XpNeededForPlayerSkin.clear(); },
                   [](const StoreData& r) {
                       EXPECT_EQ(r.XpNeededForPlayerSkin, contentRecord().XpNeededForPlayerSkin);
                   },
                   "threshold list restored"},
        RepairCase{"negative threshold index",
                   [](StoreData& r) { r.xpNeededForPlayerSkinIndex = -4; },
                   [](const StoreData& r) { EXPECT_EQ(r.xpNeededForPlayerSkinIndex, 0); },
                   "threshold index -4 set to 0"},
        RepairCase{"level below 1", [](StoreData& r) { r.playLevel = -5; },
                   [](const StoreData& r) { EXPECT_EQ(r.playLevel, 1); }, "playLevel -5 set to 1"},
        RepairCase{"negative XP", [](StoreData& r) { r.playerXps = -1; },
                   [](const StoreData& r) { EXPECT_EQ(r.playerXps, 0); }, "XP total -1 set to 0"},
        RepairCase{"costume selection out of range", [](StoreData& r) { r.selectedPlayer = 99; },
                   [](const StoreData& r) {
                       // The index outranks the flags: costume 2 is still owned and flagged as
                       // selected, yet an index of 99 leads to item 0 and the flag on 2 is
                       // cleared.
                       EXPECT_EQ(r.selectedPlayer, 0);
                       EXPECT_TRUE(r.totalCategories[0].totalItems[0].isSelected);
                       EXPECT_FALSE(r.totalCategories[0].totalItems[2].isSelected);
                   },
                   "selectedPlayer 99 is not an owned item of Costumes; now 0"},
        RepairCase{"weapon selection not owned", [](StoreData& r) { r.selectedWeapon = 2; },
                   [](const StoreData& r) { EXPECT_EQ(r.selectedWeapon, 0); }, "selectedWeapon 2"},
        RepairCase{"nothing owned",
                   [](StoreData& r) {
                       for (Item& i : r.totalCategories[1].totalItems) i.isPurchased = false;
                   },
                   [](const StoreData& r) {
                       // A category needs at least one owned item for its selection to point at,
                       // so the first one is handed back.
                       EXPECT_TRUE(r.totalCategories[1].totalItems[0].isPurchased);
                       EXPECT_EQ(r.selectedWeapon, 0);
                   },
                   "Blaster owned again"},
        RepairCase{"two owned selected",
                   [](StoreData& r) { r.totalCategories[0].totalItems[0].isSelected = true; },
                   [](const StoreData& r) {
                       // With two owned costumes flagged, selectedPlayer, still 2, decides which
                       // flag stays.
                       EXPECT_FALSE(r.totalCategories[0].totalItems[0].isSelected);
                       EXPECT_TRUE(r.totalCategories[0].totalItems[2].isSelected);
                   },
                   "selection flags matched"}),
    [](const testing::TestParamInfo<RepairCase>& info) {
        std::string name = info.param.label;
        // GoogleTest accepts only letters, digits and underscores here, so "level below 1" becomes
        // "level_below_1". Labels must stay distinct after this replacement. The cast is needed
        // because isalnum is undefined for negative char values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// One break that must be refused; error is a fragment of the message repairRecord has to return.
struct ContradictionCase {
    const char* label;
    std::function<void(StoreData&)> breakIt;
    std::string error;
};

class RecordContradiction : public testing::TestWithParam<ContradictionCase> {};

// These cases damage the keys that entries are matched by: item IDs, level numbers and category
// names. A duplicate or impossible key makes the whole repair fail, unlike a bad playLevel or
// selection, which is simply reset.
TEST_P(RecordContradiction, IsBeyondRepair) {
    StoreData broken = playedRecord();
    GetParam().breakIt(broken);
    auto repaired = repairRecord(broken, contentRecord());
    ASSERT_FALSE(repaired) << GetParam().label;
    EXPECT_NE(repaired.error().find(GetParam().error), std::string::npos) << repaired.error();
}

INSTANTIATE_TEST_SUITE_P(
    Contradictions, RecordContradiction,
    testing::Values(
        ContradictionCase{"item ID twice",
                          [](StoreData& r) { r.totalCategories[0].totalItems[1].ID = 2; },
                          "Costumes item ID 2 appears twice"},
        ContradictionCase{"negative item ID",
                          [](StoreData& r) { r.totalCategories[1].totalItems[2].ID = -1; },
                          "negative ID -1"},
        ContradictionCase{"level twice", [](StoreData& r) { r.LevelData[2].levelNumber = 1; },
                          "level 1 appears twice"},
        ContradictionCase{"level zero", [](StoreData& r) { r.LevelData[1].levelNumber = 0; },
                          "below 1"},
        ContradictionCase{"category twice",
                          [](StoreData& r) { r.totalCategories.push_back(r.totalCategories[0]); },
                          "category \"Costumes\" appears twice"}),
    [](const testing::TestParamInfo<ContradictionCase>& info) {
        std::string name = info.param.label;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ContentMerge, OlderSaveGainsNewLevelsAndItemsAndKeepsThePlayersFigures) {
    // The save was written when the game had two levels, two costumes and two weapons.
    StoreData old = playedRecord();
    old.LevelData.pop_back();
    old.totalCategories[0].totalItems.pop_back();
    // Alien, the selected costume, was just removed, so ownership, flags and selectedPlayer all
    // move to costume 1 to keep the old save consistent.
    old.totalCategories[0].totalItems[1].isPurchased = true;
    old.totalCategories[0].totalItems[1].isSelected = true;
    old.totalCategories[0].totalItems[0].isSelected = false;
    old.selectedPlayer = 1;
    old.totalCategories[1].totalItems.pop_back();
    old.XpNeededForPlayerSkin = {90, 240, 390};
    old.LevelData[1].possibleShot = 9;  // tuned since
    old.LevelData[1].totalTargets = 9;
    old.LevelData[1].levelXpPoints = 9;
    // A stale price and name on weapon 1 show that items are matched by ID: the merged item must
    // carry the content's "Ray Gun" and 200.
    old.totalCategories[1].totalItems[1].purchaseCost = 1;
    old.totalCategories[1].totalItems[1].Name = "Raygun";

    // The content of this version: a fourth level, a fourth costume, re-tuned level 1.
    StoreData content = contentRecord();
    content.LevelData.push_back(level(4, 5, 4, 300));
    content.LevelData[0].possibleShot = 3;
    content.totalCategories[0].totalItems.push_back(item("Ninja", 3, 600, false, false));

    auto merged = repairRecord(old, content);
    ASSERT_TRUE(merged) << merged.error();
    const StoreData& r = merged->record;

    // Two levels come from the save, level 3 from the base content and level 4 from the addition
    // above. The loop then checks that design figures follow the content, so the 9s set on level 2
    // must be gone.
    ASSERT_EQ(r.LevelData.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.LevelData[i].levelNumber, content.LevelData[i].levelNumber);
        EXPECT_EQ(r.LevelData[i].totalTargets, content.LevelData[i].totalTargets);
        EXPECT_EQ(r.LevelData[i].possibleShot, content.LevelData[i].possibleShot);
        EXPECT_EQ(r.LevelData[i].levelXpPoints, content.LevelData[i].levelXpPoints);
    }
    // Attempt figures stay as they were saved, even though the par of level 1 has changed to 3.
    EXPECT_EQ(r.LevelData[0].playerShots, 3);
    EXPECT_EQ(r.LevelData[0].StarEarned, 3);
    EXPECT_EQ(r.LevelData[0].xpPointsEarned, 100);
    EXPECT_EQ(r.LevelData[0].targetKilled, 2);
    EXPECT_EQ(r.LevelData[0].rewardEearned, 19);

    const std::vector<Item>& costumes = r.totalCategories[0].totalItems;
    ASSERT_EQ(costumes.size(), 4u);
    // Robo mixes both sources: name and price from the content, ownership and selection from the
    // save. Alien and Ninja were not in the save, so they arrive exactly as the content has them.
    EXPECT_EQ(costumes[1], item("Robo", 1, 150, true, true));
    EXPECT_EQ(costumes[2], item("Alien", 2, 250, false, false));
    EXPECT_EQ(costumes[3], item("Ninja", 3, 600, false, false));
    EXPECT_EQ(r.totalCategories[1].totalItems[1], item("Ray Gun", 1, 200, false, false));
    EXPECT_EQ(r.totalCategories[1].totalItems.size(), 3u);

    EXPECT_EQ(r.selectedPlayer, 1);
    EXPECT_EQ(r.playLevel, 3);
    EXPECT_EQ(r.totalCurrency, 420);
    EXPECT_EQ(r.playerXps, 260);
    EXPECT_EQ(r.xpNeededForPlayerSkinIndex, 1);
    EXPECT_TRUE(r.isMuted);
    // A usable threshold list in the save is kept; the list is taken from the content when the
    // save's is empty, as in the "no thresholds" case.
    EXPECT_EQ(r.XpNeededForPlayerSkin, (std::vector<std::int32_t>{90, 240, 390}));

    EXPECT_TRUE(anyNoteContains(merged->notes, "content update: level 3 added"));
    EXPECT_TRUE(anyNoteContains(merged->notes, "content update: level 4 added"));
    EXPECT_TRUE(anyNoteContains(merged->notes, "content update: Costumes item 3 \"Ninja\" added"));
}

TEST(ContentMerge, DropsWhatTheContentNoLongerHas) {
    StoreData save = playedRecord();
    save.LevelData.push_back(level(9, 1, 1, 10));
    save.totalCategories[1].totalItems.push_back(item("Old Gun", 3, 5, false, true));
    // The cap has both its flags set, which does not save it: a category unknown to the content
    // goes with everything in it.
    save.totalCategories.push_back(Category{"Hats", {item("Cap", 0, 1, true, true)}});
    auto merged = repairRecord(save, contentRecord());
    ASSERT_TRUE(merged) << merged.error();
    // Comparing the whole record shows that the extras leave no trace and that nothing else is
    // disturbed, including both selections.
    EXPECT_EQ(merged->record, playedRecord());
    EXPECT_TRUE(anyNoteContains(merged->notes, "dropped: level 9"));
    EXPECT_TRUE(anyNoteContains(merged->notes, "\"Old Gun\" is not in the content"));
    EXPECT_TRUE(anyNoteContains(merged->notes, "category \"Hats\""));
}

TEST(RecordRepair, RefusesUnsoundContent) {
    StoreData content = contentRecord();
    // The same gap in a save is filled from the content, but the content has nothing to be filled
    // from. The played record is sound, so the refusal can only come from the content.
    content.XpNeededForPlayerSkin.clear();
    auto repaired = repairRecord(playedRecord(), content);
    ASSERT_FALSE(repaired);
    EXPECT_NE(repaired.error().find("content"), std::string::npos);
}

}  // namespace

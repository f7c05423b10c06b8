/*
 * Exercises a GameStore directly, without a world or scene, over a small fixed record and a fake
 * environment in a temporary folder. Tests change storeData or call an operation, then compare the
 * record, the returned value or the saved file. Selection events reach a store only after startUp
 * has subscribed it to the static handler lists, so those lists are emptied around each test.
 * Operations that never save can run without startUp.
 */
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "store/game_store.h"
#include "store/game_store_event_handler.h"
#include "store/save_codec.h"
#include "store_fixtures.h"
#include "store_test_support.h"

namespace {

using namespace StoreManagement;
using StoreTesting::contentRecord;

// The members are declared in the order they depend on each other: the store is destroyed first,
// then the environment it was given, then the folder.
class GameStoreData : public testing::Test {
  protected:
    void SetUp() override {
        GameStoreEventHandler::RemoveAllHandlers();
        store.setEnvironment(env);
        store.setContent(contentRecord());
    }
    void TearDown() override { GameStoreEventHandler::RemoveAllHandlers(); }

    StoreData savedRecord() const {
        auto parsed = readSaveXml(StoreTesting::fileBytes(store.filePath));
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // A file that does not parse fails the test and yields a default record.
        EXPECT_TRUE(parsed) << parsed.error();
        return parsed ? *parsed : StoreData{};
    }

    StoreTesting::TempDir dir;
    StoreTesting::FakeStoreEnvironment env{dir.path()};
    GameStore store;
};

TEST_F(GameStoreData, ThresholdsBeyondTheListClimbBy150AndAreKept) {
    store.storeData.XpNeededForPlayerSkin = {100, 250};
    // Index 2 lies just past the two entries, so the threshold is made from the last one: 250 +
    // 150 = 400. It is appended, and asking again returns it without growing the list.
    store.storeData.xpNeededForPlayerSkinIndex = 2;
    EXPECT_EQ(store.getXpNeededForSkin(), 400);
    EXPECT_EQ(store.storeData.XpNeededForPlayerSkin, (std::vector<std::int32_t>{100, 250, 400}));
    EXPECT_EQ(store.getXpNeededForSkin(), 400);
    EXPECT_EQ(store.storeData.XpNeededForPlayerSkin.size(), 3u);
    store.updateNeededXpIndex();
    // The index is now 3, so one more entry is added: 400 + 150 = 550.
    EXPECT_EQ(store.getXpNeededForSkin(), 550);
    store.storeData.xpNeededForPlayerSkinIndex = 0;
    EXPECT_EQ(store.getXpNeededForSkin(), 100);
}

TEST_F(GameStoreData, ThresholdsHoldAtTheTopOfTheRange) {
    // Adding 150 to a value 100 below the maximum would overflow by 50, so the result is held at
    // the maximum.
    store.storeData.XpNeededForPlayerSkin = {std::numeric_limits<std::int32_t>::max() - 100};
    store.storeData.xpNeededForPlayerSkinIndex = 1;
    EXPECT_EQ(store.getXpNeededForSkin(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(GameStoreData, UnlockItemOwnsAndSelectsInItsCategoryOnly) {
    // Owned but not selected: unlocking another weapon must not disturb this state.
    store.storeData.totalCategories[1].totalItems[1].isPurchased = true;
    store.UnlockItem("Weapons", 2);
    const std::vector<Item>& weapons = store.storeData.totalCategories[1].totalItems;
    EXPECT_TRUE(weapons[2].isPurchased && weapons[2].isSelected);
    EXPECT_FALSE(weapons[0].isSelected);
    EXPECT_FALSE(weapons[1].isSelected);
    EXPECT_EQ(store.storeData.selectedWeapon, 2);
    EXPECT_EQ(store.storeData.totalCategories[0], contentRecord().totalCategories[0]);
    EXPECT_EQ(store.storeData.selectedPlayer, 0);

    store.UnlockItem("Costumes", 1);
    EXPECT_EQ(store.storeData.selectedPlayer, 1);
    EXPECT_EQ(store.getSelectedPlayerName(), "Robo");

    const StoreData before = store.storeData;
    // The category name is case-sensitive, so "costumes" matches nothing and the record stays as
    // it was.
    store.UnlockItem("costumes", 2);
    EXPECT_EQ(store.storeData, before);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "GameData"));  // nothing saved
}

TEST_F(GameStoreData, SelectionHandlersFlagTheChosenItemAndSave) {
    // Subscribes the store to the selection events and sets the path that savedRecord reads.
    store.startUp();
    store.storeData.totalCategories[0].totalItems[2].isPurchased = true;
    store.storeData.totalCategories[0].totalItems[1].isSelected = true;  // not owned: left alone
    GameStoreEventHandler::PlayerSelected(2);
    const std::vector<Item>& costumes = store.storeData.totalCategories[0].totalItems;
    EXPECT_EQ(store.storeData.selectedPlayer, 2);
    EXPECT_TRUE(costumes[2].isSelected);
    EXPECT_FALSE(costumes[0].isSelected);
    EXPECT_TRUE(costumes[1].isSelected);
    // The handler saves by itself; no call to Save is made here.
    EXPECT_EQ(savedRecord(), store.storeData);

    GameStoreEventHandler::WeaponSelected(1);
    EXPECT_EQ(store.storeData.selectedWeapon, 1);
    EXPECT_TRUE(store.storeData.totalCategories[1].totalItems[1].isSelected);
    EXPECT_FALSE(store.storeData.totalCategories[1].totalItems[0].isSelected);
    EXPECT_EQ(savedRecord().selectedWeapon, 1);
}

TEST_F(GameStoreData, TheOfferChoiceFindsNothingWhenEverythingIsOwned) {
    for (Category& category : store.storeData.totalCategories) {
        for (Item& item : category.totalItems) item.isPurchased = true;
    }
    // Leftover values in both outputs, to show that a failed search resets them to 0 and an empty
    // name instead of leaving them.
    int id = 7;
    std::string category = "stale";
    EXPECT_FALSE(store.CalculateBestItemForBox(id, category));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(category, "");
    EXPECT_TRUE(store.totalItems.empty());
}

TEST_F(GameStoreData, TheOfferChoiceAlwaysFindsTheLastUnownedItem) {
    for (Category& category : store.storeData.totalCategories) {
        for (Item& item : category.totalItems) item.isPurchased = true;
    }
    store.storeData.totalCategories[1].totalItems[2].isPurchased = false;
    // The draw is random, so it is repeated; with a single candidate every round must give the
    // same item.
    for (int round = 0; round < 50; ++round) {
        int id = -1;
        std::string category;
        ASSERT_TRUE(store.CalculateBestItemForBox(id, category));
        EXPECT_EQ(id, 2);
        EXPECT_EQ(category, "Weapons");
    }
}

TEST_F(GameStoreData, TheOfferChoiceDrawsUniformlyAmongTheCandidatesInListOrder) {
    std::vector<std::pair<int, int>> ranges;
    // Replaces the random source. The upper bound is exclusive, so hi - 1 picks the last
    // candidate: the range 0 to 4 gives index 3, weapon 2.
    store.setRandomRange([&](int lo, int hi) {
        ranges.emplace_back(lo, hi);
        return hi - 1;
    });
    int id = -1;
    std::string category;
    ASSERT_TRUE(store.CalculateBestItemForBox(id, category));
    const std::vector<GameStore::boxItem> expected = {
        {1, "Costumes"}, {2, "Costumes"}, {1, "Weapons"}, {2, "Weapons"}};
    EXPECT_EQ(store.totalItems, expected);
    EXPECT_EQ(store.itemBox, expected.back());
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 4}}));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(category, "Weapons");

    // With the default source every candidate turns up.
    store.setRandomRange({});
    GameStore fresh;
    fresh.setContent(contentRecord());
    std::set<std::pair<int, std::string>> seen;
    // With four equally likely candidates, the chance of missing a given one in 200 draws is 0.75
    // to the power of 200, far too small to make this test flaky.
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(fresh.CalculateBestItemForBox(id, category));
        seen.emplace(id, category);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(GameStoreData, AnUnknownLevelGetsAnUnsavedDefaultRecord) {
    // A known level comes back as a reference into the record, so the shot counted through it is
    // part of what a save would write.
    LevelDesignData& known = store.getLevelData(2);
    EXPECT_EQ(&known, &store.storeData.LevelData[1]);
    known.UpdateShots();
    EXPECT_EQ(store.storeData.LevelData[1].playerShots, 1);

    LevelDesignData& unknown = store.getLevelData(40);
    EXPECT_EQ(unknown, LevelDesignData{});
    EXPECT_EQ(unknown.totalTargets, 1);
    EXPECT_EQ(unknown.possibleShot, 1);
    // Changes only the stand-alone default record: the list keeps its 3 levels, and the next
    // unknown level starts from 0 shots again.
    unknown.UpdateShots();
    EXPECT_EQ(store.storeData.LevelData.size(), 3u);
    EXPECT_EQ(store.getLevelData(41).playerShots, 0);  // fresh again
}

TEST_F(GameStoreData, NextCostumeIsMinusOneAfterTheLast) {
    EXPECT_EQ(store.getNextCostumeID(), 1);
    store.setSelectedPlayer(2);
    EXPECT_EQ(store.getNextCostumeID(), -1);
    // The ID after the largest int does not exist, so the search must end in -1 here as well.
    store.setSelectedPlayer(std::numeric_limits<int>::max());
    EXPECT_EQ(store.getNextCostumeID(), -1);
    store.storeData.totalCategories.clear();
    EXPECT_EQ(store.getNextCostumeID(), -1);
}

TEST_F(GameStoreData, SelectedNamesFallBackToTheFirstOwnedItem) {
    EXPECT_EQ(store.getSelectedPlayerName(), "Astro");
    EXPECT_EQ(store.getSelectedWeaponName(), "Blaster");
    store.setSelectedWeapon(1);
    EXPECT_EQ(store.getSelectedWeaponName(), "Ray Gun");
    // 99 and -3 match no item, so each name falls back to the first owned one. With the Weapons
    // category removed, there is nothing to fall back to and the name is empty.
    store.setSelectedPlayer(99);
    store.setSelectedWeapon(-3);
    EXPECT_EQ(store.getSelectedPlayerName(), "Astro");
    EXPECT_EQ(store.getSelectedWeaponName(), "Blaster");
    store.storeData.totalCategories.resize(1);
    EXPECT_EQ(store.getSelectedWeaponName(), "");
}

TEST_F(GameStoreData, CurrencyAndXpAddAndHoldAtTheLimits) {
    store.storeData.playerXps = 20;
    store.setCurrentXps(30);
    EXPECT_EQ(store.getCurrentXps(), 50);
    EXPECT_TRUE(store.setToCurrency(25));
    // Amounts are added and may be negative: 25 - 40 leaves -15, which is not raised to 0.
    EXPECT_TRUE(store.setToCurrency(-40));
    EXPECT_EQ(store.getTotalCurrency(), -15);
    store.setToCurrency(std::numeric_limits<int>::max());
    // The balance is 15 below the maximum here, so adding 100 would overflow and is held at the
    // maximum. The lower limit works the same way: 5 above the minimum, less 10, stays at the
    // minimum.
    store.setToCurrency(100);
    EXPECT_EQ(store.getTotalCurrency(), std::numeric_limits<int>::max());
    store.storeData.totalCurrency = std::numeric_limits<int>::min() + 5;
    store.setToCurrency(-10);
    EXPECT_EQ(store.getTotalCurrency(), std::numeric_limits<int>::min());
    store.setCurrentXps(std::numeric_limits<int>::max());
    EXPECT_EQ(store.getCurrentXps(), std::numeric_limits<int>::max());
}

TEST_F(GameStoreData, LevelAndSelectionAccessors) {
    store.setCurrentLevel(5);
    EXPECT_EQ(store.getCurrentLevel(), 5);
    store.setSelectedPlayer(1);
    EXPECT_EQ(store.getSelectedPlayerID(), 1);
    // The setter changes no item flags.
    EXPECT_TRUE(store.storeData.totalCategories[0].totalItems[0].isSelected);
    EXPECT_FALSE(store.storeData.totalCategories[0].totalItems[1].isSelected);
}

TEST_F(GameStoreData, ADestroyedStoreLeavesTheHub) {
    {
        // Lives only in the inner scope, so its destructor runs before the final checks. The
        // fixture's own store never starts here, which is why the list holds exactly one handler.
        GameStore other;
        other.setEnvironment(env);
        other.setContent(contentRecord());
        other.startUp();
        EXPECT_EQ(GameStoreEventHandler::OnPlayerSelectedEvt.size(), 1u);
    }
    EXPECT_EQ(GameStoreEventHandler::OnPlayerSelectedEvt.size(), 0u);
    EXPECT_EQ(GameStoreEventHandler::OnWeaponSelectedEvt.size(), 0u);
}

}  // namespace

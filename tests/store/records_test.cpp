/*
 * Checks the store's record types on their own: what an Item takes over from another, what
 * unlocking changes, which entry a lookup picks, and how the mute flag and threshold index move.
 */
#include <gtest/gtest.h>

#include "store/store_data.h"
#include "store_fixtures.h"

namespace {

using namespace StoreManagement;
using StoreTesting::item;

TEST(Item, UpdateItemDataKeepsTheReceiversCost) {
    Item receiver = item("Old", 1, 300, false, false);
    receiver.UpdateItemData(item("New", 4, 999, true, true));
    // Name, ID and both flags come from the argument, while the cost stays at 300 instead of 999.
    EXPECT_EQ(receiver, item("New", 4, 300, true, true));
}

TEST(Item, UnlockOwnsAndSelects) {
    Item robo = item("Robo", 1, 150, false, false);
    robo.Unlock();
    EXPECT_TRUE(robo.isPurchased);
    EXPECT_TRUE(robo.isSelected);
    EXPECT_EQ(robo.getName(), "Robo");
    EXPECT_EQ(robo.getCost(), 150);
}

TEST(Lookups, TakeTheFirstExactMatchOrNothing) {
    StoreData record;
    record.totalCategories = {
        Category{"Costumes", {item("a", 3, 0, false, false), item("b", 3, 0, false, false)}},
        Category{"Costumes", {}}, Category{"Weapons", {}}};
    // Comparing addresses shows that the entry itself is returned, not a copy.
    EXPECT_EQ(record.FindCategory("Costumes"), &record.totalCategories[0]);
    EXPECT_EQ(record.FindCategory("costumes"), nullptr);
    EXPECT_EQ(record.FindCategory("Weapons "), nullptr);
    EXPECT_EQ(record.totalCategories[0].FindItem(3)->Name, "a");
    EXPECT_EQ(record.totalCategories[0].FindItem(0), nullptr);
}

TEST(StoreData, SoundToggleAndThresholdIndex) {
    StoreData record;
    record.setGameMuted(true);
    EXPECT_TRUE(record.isGameSoundsMuted());
    record.updateIndex();
    record.updateIndex();
    // The index starts at 0 and each call adds one.
    EXPECT_EQ(record.xpNeededForPlayerSkinIndex, 2);
}

}  // namespace

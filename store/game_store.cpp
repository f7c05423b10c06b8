/*
 * Keeps the player's progress in memory and answers the game's questions about it: levels,
 * currency, XP, ownership and the random item offer. setContent supplies the first record, and
 * most methods then read or change storeData in place without writing to disk. The two selection
 * handlers are the exception: both go through select, which ends in Save. They and the name
 * lookups address costumes as category 0 and weapons as category 1, while UnlockItem and
 * getNextCostumeID go by category name.
 */
#include "store/game_store.h"

#include <algorithm>
#include <limits>

#include "store/game_store_event_handler.h"
#include "store/saturating.h"

namespace StoreManagement {
namespace {

constexpr std::int32_t kThresholdStep = 150;

// Uses the selection as a position in the list, which matches the item's ID because
// buildInitialRecord numbers items from 0 in order. With three items, selection 3 is out of range
// and the first owned item's name is returned, or an empty string when none is owned.
std::string nameAt(const StoreData& record, std::size_t categoryIndex, std::int32_t selection) {
    if (record.totalCategories.size() <= categoryIndex) return {};
    const std::vector<Item>& items = record.totalCategories[categoryIndex].totalItems;
    if (selection >= 0 && static_cast<std::size_t>(selection) < items.size()) {
        return items[static_cast<std::size_t>(selection)].Name;
    }
    for (const Item& item : items) {
        if (item.isPurchased) return item.Name;
    }
    return {};
}

}  // namespace

GameStore::GameStore()
    : randomRange_([this](int minInclusive, int maxExclusive) {
          // The distribution includes both its ends and needs min <= max, hence the early return
          // and the minus one: a request for 0 to 3 draws 0, 1 or 2.
          if (maxExclusive <= minInclusive) return minInclusive;
          return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(defaultRandom_);
      }),
      clock_([] { return std::chrono::system_clock::now(); }) {
}

GameStore::~GameStore() {
    unsubscribeSelectionHandlers();
}

void GameStore::setContent(StoreData initialRecord) {
    content_ = std::move(initialRecord);
    // A copy, so play changes storeData while content_ stays as the reference that Load merges
    // with and Save checks the old file against.
    storeData = content_;
    hasContent_ = true;
}

LevelDesignData& GameStore::getLevelData(int levelNum) {
    for (LevelDesignData& level : storeData.LevelData) {
        if (level.levelNumber == levelNum) return level;
    }
    // One member serves every miss, so a reference handed out by an earlier miss shows the reset
    // too, and writes to it never reach the saved record.
    unsavedLevel_ = LevelDesignData{};
    return unsavedLevel_;
}

// The item loop runs on after a match so that owned items further down are deselected as well.
// With costumes 0 and 1 owned and 0 selected, unlocking 2 clears the flag of 0 and sets
// selectedPlayer to 2.
void GameStore::UnlockItem(const std::string& catName, int itemID) {
    for (Category& category : storeData.totalCategories) {
        if (category.Name != catName) continue;
        for (Item& item : category.totalItems) {
            if (item.ID == itemID) {
                item.isPurchased = true;
                item.isSelected = true;
                if (catName == kCostumes) {
                    storeData.selectedPlayer = itemID;
                } else if (catName == kWeapons) {
                    storeData.selectedWeapon = itemID;
                }
            } else if (item.isPurchased) {
                item.isSelected = false;
            }
        }
    }
}

std::string GameStore::getSelectedPlayerName() const {
    return nameAt(storeData, 0, storeData.selectedPlayer);
}

std::string GameStore::getSelectedWeaponName() const {
    return nameAt(storeData, 1, storeData.selectedWeapon);
}

bool GameStore::setToCurrency(int value) {
    storeData.totalCurrency = saturatingAdd(storeData.totalCurrency, value);
    return true;
}

void GameStore::setCurrentXps(int earnedXp) {
    storeData.playerXps = saturatingAdd(storeData.playerXps, earnedXp);
}

int GameStore::getXpNeededForSkin() {
    std::vector<std::int32_t>& thresholds = storeData.XpNeededForPlayerSkin;
    const std::int32_t index = storeData.xpNeededForPlayerSkinIndex;
    if (index >= 0 && static_cast<std::size_t>(index) < thresholds.size()) {
        return thresholds[static_cast<std::size_t>(index)];
    }
    // Beyond the authored list every further offer costs 150 XP more than the last.
    const std::int32_t last = thresholds.empty() ? 0 : thresholds.back();
    // The new threshold joins the record, so asking again at the same index finds it instead of
    // growing the list. With thresholds 100 and 200 and index 2, this appends and returns 350.
    thresholds.push_back(saturatingAdd(last, kThresholdStep));
    return thresholds.back();
}

int GameStore::getNextCostumeID() const {
    const Category* costumes = storeData.FindCategory(kCostumes);
    // At the largest 32-bit ID the + 1 below would overflow, so that case counts as having no next
    // costume.
    if (!costumes || storeData.selectedPlayer == std::numeric_limits<std::int32_t>::max())
        return -1;
    const Item* next = costumes->FindItem(storeData.selectedPlayer + 1);
    return next ? next->ID : -1;
}

bool GameStore::CalculateBestItemForBox(int& itemID, std::string& itemCategory) {
    totalItems.clear();
    itemID = 0;
    itemCategory.clear();
    for (const Category& category : storeData.totalCategories) {
        for (const Item& item : category.totalItems) {
            if (item.isPurchased) continue;
            itemBox = boxItem{item.ID, category.Name};
            totalItems.push_back(itemBox);
        }
    }
    if (totalItems.empty()) return false;
    const int count =
        static_cast<int>(std::min<std::size_t>(totalItems.size(), std::numeric_limits<int>::max()));
    // The random source can be replaced from outside, so its answer is held inside the list: with
    // three candidates a returned 3 becomes 2. The empty case has already left, so count is at
    // least 1.
    const int picked = std::clamp(randomRange_(0, count), 0, count - 1);
    itemID = totalItems[static_cast<std::size_t>(picked)].boxID;
    itemCategory = totalItems[static_cast<std::size_t>(picked)].boxCategory;
    return true;
}

GameStore::BoxChoice GameStore::CalculateBestItemForBox() {
    BoxChoice choice;
    choice.found = CalculateBestItemForBox(choice.itemID, choice.itemCategory);
    return choice;
}

// `selection` refers to the field of storeData that belongs to this category, and it is written
// only when an item has the given ID. Save comes last so that the file holds the new flags and
// selection together.
void GameStore::select(std::size_t categoryIndex, int id, std::int32_t& selection) {
    if (categoryIndex < storeData.totalCategories.size()) {
        for (Item& item : storeData.totalCategories[categoryIndex].totalItems) {
            if (item.ID == id) {
                selection = id;
                item.isSelected = true;
            } else if (item.isPurchased && item.isSelected) {
                item.isSelected = false;
            }
        }
    }
    Save();
}

void GameStore::UpdatePlayerInfo(int playerID) {
    select(0, playerID, storeData.selectedPlayer);
}

void GameStore::UpdateWeaponInfo(int weaponID) {
    select(1, weaponID, storeData.selectedWeapon);
}

void GameStore::subscribeSelectionHandlers() {
    if (subscribed_) return;
    GameStoreEventHandler::OnPlayerSelectedEvt.subscribe(
        GameStoreEventHandler::OnPlayerSelected::bind<&GameStore::UpdatePlayerInfo>(*this));
    GameStoreEventHandler::OnWeaponSelectedEvt.subscribe(
        GameStoreEventHandler::OnWeaponSelected::bind<&GameStore::UpdateWeaponInfo>(*this));
    subscribed_ = true;
}

// Binds the same object and methods as the subscription to name the handlers to remove. Both
// OnDestroy and the destructor come here; the flag turns the second call into a no-op.
void GameStore::unsubscribeSelectionHandlers() {
    if (!subscribed_) return;
    GameStoreEventHandler::OnPlayerSelectedEvt.unsubscribe(
        GameStoreEventHandler::OnPlayerSelected::bind<&GameStore::UpdatePlayerInfo>(*this));
    GameStoreEventHandler::OnWeaponSelectedEvt.unsubscribe(
        GameStoreEventHandler::OnWeaponSelected::bind<&GameStore::UpdateWeaponInfo>(*this));
    subscribed_ = false;
}

}  // namespace StoreManagement

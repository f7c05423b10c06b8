/*
 * Checks a progress record without changing it and gathers a line of text for each rule it finds
 * broken. The two fixed categories are checked first, each against its own selection index, then
 * level numbers, thresholds and totals. Repair runs these checks on the content before merging and
 * on the mended record afterwards, so a rule added here binds both.
 */
#include "store/record_invariants.h"

#include <set>

namespace StoreManagement {
namespace {

void checkCategory(const Category& category, std::int32_t selected, const char* selectionName,
                   std::vector<std::string>& breaks) {
    for (std::size_t position = 0; position < category.totalItems.size(); ++position) {
        if (category.totalItems[position].ID != static_cast<std::int32_t>(position)) {
            breaks.push_back(category.Name + " item at position " + std::to_string(position) +
                             " has ID " + std::to_string(category.totalItems[position].ID));
        }
    }
    int selectedOwned = 0;
    for (const Item& item : category.totalItems) {
        if (item.isPurchased && item.isSelected) ++selectedOwned;
    }
    // No selected item at all passes here, and one flagged selected but not owned is not counted.
    if (selectedOwned > 1) {
        breaks.push_back(category.Name + " has " + std::to_string(selectedOwned) +
                         " owned items selected");
    }
    // Guards the lookup below: in an empty list no index is in range, so the category is reported
    // instead of being read out of bounds.
    const bool inRange =
        selected >= 0 && static_cast<std::size_t>(selected) < category.totalItems.size();
    if (!inRange || !category.totalItems[static_cast<std::size_t>(selected)].isPurchased) {
        breaks.push_back(std::string(selectionName) + " " + std::to_string(selected) +
                         " is not an owned item of " + category.Name);
    }
}

}  // namespace

std::vector<std::string> findInvariantBreaks(const StoreData& record) {
    std::vector<std::string> breaks;
    if (record.totalCategories.size() < 2) {
        breaks.push_back("fewer than two categories");
    } else {
        if (record.totalCategories[0].Name != kCostumes)
            breaks.push_back("category entry 0 is not Costumes");
        if (record.totalCategories[1].Name != kWeapons)
            breaks.push_back("category entry 1 is not Weapons");
        // A wrong name above does not stop these checks, so one record can yield several lines.
        checkCategory(record.totalCategories[0], record.selectedPlayer, "selectedPlayer", breaks);
        checkCategory(record.totalCategories[1], record.selectedWeapon, "selectedWeapon", breaks);
    }
    std::set<std::int32_t> levelNumbers;
    for (const LevelDesignData& level : record.LevelData) {
        // insert gives false for a number already present, so a level listed three times adds two
        // lines.
        if (!levelNumbers.insert(level.levelNumber).second) {
            breaks.push_back("level " + std::to_string(level.levelNumber) + " appears twice");
        }
    }
    if (record.XpNeededForPlayerSkin.empty()) breaks.push_back("no XP thresholds");
    if (record.xpNeededForPlayerSkinIndex < 0) breaks.push_back("negative threshold index");
    if (record.playLevel < 1) breaks.push_back("playLevel below 1");
    if (record.playerXps < 0) breaks.push_back("negative XP total");
    return breaks;
}

}  // namespace StoreManagement

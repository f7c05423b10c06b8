/*
 * Builds the record a new player starts with from the item catalogue and the level figures. Levels
 * are sorted and checked one at a time, then the catalogue's categories become items with IDs and
 * selections, and the finished record is held against the shared invariants. The first problem
 * found ends the build with a message, so a caller gets either a complete record or none.
 */
#include "store/initial_record.h"

#include <algorithm>
#include <vector>

#include "store/record_invariants.h"

namespace StoreManagement {
namespace {

// Starts an error message with the figures' source when there is one, as in "source: level 4",
// otherwise just "level 4".
std::string levelPlace(const LevelFigures& figures) {
    std::string place = figures.source.empty() ? std::string() : figures.source + ": ";
    return place + "level " + std::to_string(figures.levelNumber);
}

}  // namespace

tl::expected<StoreData, std::string> buildInitialRecord(
    const Catalogue& catalogue, std::span<const LevelFigures> levelFigures) {
    if (levelFigures.empty()) return tl::make_unexpected(std::string("no levels"));
    // Exactly two, because GameStore reaches costumes and weapons by position 0 and 1.
    if (catalogue.categories.size() != 2 || catalogue.xpThresholds.empty()) {
        return tl::make_unexpected(
            std::string("the catalogue needs Costumes, Weapons and XP thresholds"));
    }
    std::vector<LevelFigures> sorted(levelFigures.begin(), levelFigures.end());
    // Sorting a copy leaves the caller's figures alone and puts equal numbers side by side, so the
    // duplicate check need only look one back. Being stable, it keeps equal numbers in the order
    // given, and the error names the later one.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const LevelFigures& a, const LevelFigures& b) { return a.levelNumber < b.levelNumber; });
    StoreData record;
    record.Name = catalogue.recordName;
    record.totalCurrency = catalogue.startingCurrency;
    record.XpNeededForPlayerSkin = catalogue.xpThresholds;
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        const LevelFigures& figures = sorted[index];
        if (figures.levelNumber < 1)
            return tl::make_unexpected(levelPlace(figures) + ": the number must be 1 or more");
        // For numbers 2, 1, 2 the sorted order is 1, 2, 2 and the third entry fails here. A gap
        // such as 1, 3 passes this loop.
        if (index > 0 && sorted[index - 1].levelNumber == figures.levelNumber) {
            return tl::make_unexpected(levelPlace(figures) + ": the number is used twice");
        }
        if (figures.totalTargets < 1)
            return tl::make_unexpected(levelPlace(figures) + ": totalTargets must be 1 or more");
        if (figures.possibleShot < 1)
            return tl::make_unexpected(levelPlace(figures) + ": possibleShot must be 1 or more");
        if (figures.levelXpPoints < 0)
            return tl::make_unexpected(levelPlace(figures) + ": levelXpPoints may not be negative");
        LevelDesignData level;
        level.levelNumber = figures.levelNumber;
        level.totalTargets = figures.totalTargets;
        level.possibleShot = figures.possibleShot;
        level.levelXpPoints = figures.levelXpPoints;
        record.LevelData.push_back(level);
    }
    for (const CatalogueCategory& source : catalogue.categories) {
        Category category;
        category.Name = source.name;
        for (std::size_t position = 0; position < source.items.size(); ++position) {
            const CatalogueItem& from = source.items[position];
            Item item;
            item.Name = from.name;
            // The ID is the place in the catalogue's list, counted from 0, so the third item gets
            // 2. GameStore's name lookup relies on this, so reordering items changes what a
            // selection means.
            item.ID = static_cast<std::int32_t>(position);
            item.purchaseCost = from.price;
            item.isPurchased = from.owned;
            item.isSelected = from.selected;
            // If several items of a category are marked selected, the last one sets the record's
            // selection; if none is, the field keeps its default.
            if (from.selected) {
                (category.Name == kCostumes ? record.selectedPlayer : record.selectedWeapon) =
                    item.ID;
            }
            category.totalItems.push_back(std::move(item));
        }
        record.totalCategories.push_back(std::move(category));
    }
    // A catalogue put together in code skips the file checks; hold it to the record's rules.
    if (std::vector<std::string> breaks = findInvariantBreaks(record); !breaks.empty()) {
        // Only the first break is reported, though the check may return several.
        return tl::make_unexpected("the initial record is unsound: " + breaks.front());
    }
    return record;
}

}  // namespace StoreManagement

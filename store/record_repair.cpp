/*
 * Turns a parsed save into a record that passes findInvariantBreaks, or fails with a reason.
 * repairRecord checks the content, looks for contradictions in the save, merges the content in,
 * then mends single figures and last the two selections. Contradictions are sought before the
 * merge so that a duplicate is refused as it was saved, and the selections wait for the merged
 * item lists. Each mend adds a note, which the loader uses to tell damage from a plain content
 * update.
 */
#include "store/record_repair.h"

#include <set>

#include "store/content_merge.h"
#include "store/record_invariants.h"

namespace StoreManagement {
namespace {

// A contradiction leaves no way to tell which entry is the player's, so the record goes back
// to the recovery path rather than being guessed at.
std::string findContradiction(const StoreData& saved) {
    std::set<std::string> categoryNames;
    for (const Category& category : saved.totalCategories) {
        if (!categoryNames.insert(category.Name).second)
            return "category \"" + category.Name + "\" appears twice";
        // A fresh set for each category, so ID 0 may occur in both Costumes and Weapons but not
        // twice in either.
        std::set<std::int32_t> ids;
        for (const Item& item : category.totalItems) {
            if (item.ID < 0)
                return category.Name + " item \"" + item.Name + "\" has negative ID " +
                       std::to_string(item.ID);
            if (!ids.insert(item.ID).second)
                return category.Name + " item ID " + std::to_string(item.ID) + " appears twice";
        }
    }
    std::set<std::int32_t> levelNumbers;
    for (const LevelDesignData& level : saved.LevelData) {
        if (level.levelNumber < 1)
            return "level number " + std::to_string(level.levelNumber) + " is below 1";
        if (!levelNumbers.insert(level.levelNumber).second) {
            return "level " + std::to_string(level.levelNumber) + " appears twice";
        }
    }
    return {};
}

// Position of the first item the content marks both selected and owned, or 0 when there is none,
// which is a usable index only if the list is not empty.
std::size_t initialSelection(const Category& content) {
    for (std::size_t position = 0; position < content.totalItems.size(); ++position) {
        if (content.totalItems[position].isSelected && content.totalItems[position].isPurchased)
            return position;
    }
    return 0;
}

void repairSelection(Category& category, const Category& content, std::int32_t& selected,
                     const char* selectionName, std::vector<std::string>& notes) {
    const auto owned = [&](std::int32_t position) {
        return position >= 0 && static_cast<std::size_t>(position) < category.totalItems.size() &&
               category.totalItems[static_cast<std::size_t>(position)].isPurchased;
    };
    if (!owned(selected)) {
        std::int32_t fallback = -1;
        // The lowest owned position wins: with items 0 and 2 owned and selected at 7, the
        // selection moves to 0.
        for (std::size_t position = 0; position < category.totalItems.size(); ++position) {
            if (category.totalItems[position].isPurchased) {
                fallback = static_cast<std::int32_t>(position);
                break;
            }
        }
        if (fallback < 0) {
            // Nothing owned at all: hand back the item every new player starts with.
            fallback = static_cast<std::int32_t>(initialSelection(content));
            // A position found in the content's list is used as an index into the merged one, so
            // both must agree in order.
            category.totalItems[static_cast<std::size_t>(fallback)].isPurchased = true;
            notes.push_back("repaired: no owned item in " + category.Name + "; " +
                            category.totalItems[static_cast<std::size_t>(fallback)].Name +
                            " owned again");
        }
        // Written before selected changes, because the note quotes the old value.
        notes.push_back("repaired: " + std::string(selectionName) + " " + std::to_string(selected) +
                        " is not an owned item of " + category.Name + "; now " +
                        std::to_string(fallback));
        selected = fallback;
    }
    bool flagsChanged = false;
    // Runs even when the index was fine: with items 0 and 2 owned, selected at 2 and the flag on
    // item 0, item 0 is cleared and item 2 set.
    for (std::size_t position = 0; position < category.totalItems.size(); ++position) {
        Item& item = category.totalItems[position];
        const bool shouldBeSelected = static_cast<std::int32_t>(position) == selected;
        // Flags of items not owned are left alone, as the selection handlers leave them.
        if (item.isPurchased && item.isSelected != shouldBeSelected) {
            item.isSelected = shouldBeSelected;
            flagsChanged = true;
        }
    }
    if (flagsChanged)
        notes.push_back("repaired: " + category.Name + " selection flags matched to " +
                        selectionName);
}

}  // namespace

tl::expected<RepairedRecord, std::string> repairRecord(StoreData saved, const StoreData& content) {
    // Checked first because the content supplies the fallback values below, and its entries 0 and
    // 1 are indexed without a further test.
    if (std::vector<std::string> contentBreaks = findInvariantBreaks(content);
        !contentBreaks.empty()) {
        return tl::make_unexpected("the content itself is unsound: " + contentBreaks.front());
    }
    if (std::string contradiction = findContradiction(saved); !contradiction.empty()) {
        return tl::make_unexpected(contradiction);
    }
    RepairedRecord result;
    // An alias into result, so the notes of the merge and of the mends leave with it.
    std::vector<std::string>& notes = result.notes;
    mergeContent(saved, content, notes);

    if (saved.XpNeededForPlayerSkin.empty()) {
        saved.XpNeededForPlayerSkin = content.XpNeededForPlayerSkin;
        notes.push_back("repaired: empty XP threshold list restored from the content");
    }
    if (saved.xpNeededForPlayerSkinIndex < 0) {
        notes.push_back("repaired: threshold index " +
                        std::to_string(saved.xpNeededForPlayerSkinIndex) + " set to 0");
        saved.xpNeededForPlayerSkinIndex = 0;
    }
    if (saved.playLevel < 1) {
        notes.push_back("repaired: playLevel " + std::to_string(saved.playLevel) + " set to 1");
        saved.playLevel = 1;
    }
    if (saved.playerXps < 0) {
        notes.push_back("repaired: XP total " + std::to_string(saved.playerXps) + " set to 0");
        saved.playerXps = 0;
    }
    // Reached by position, so these two calls rely on the merge having left Costumes at 0 and
    // Weapons at 1.
    repairSelection(saved.totalCategories[0], content.totalCategories[0], saved.selectedPlayer,
                    "selectedPlayer", notes);
    repairSelection(saved.totalCategories[1], content.totalCategories[1], saved.selectedWeapon,
                    "selectedWeapon", notes);

    // The final gate: a break the steps above did not mend becomes an error, so a returned record
    // has passed every check.
    if (std::vector<std::string> breaks = findInvariantBreaks(saved); !breaks.empty()) {
        return tl::make_unexpected("still unsound after repair: " + breaks.front());
    }
    result.record = std::move(saved);
    return result;
}

}  // namespace StoreManagement

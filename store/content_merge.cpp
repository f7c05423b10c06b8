/*
 * Brings a saved record in line with the current content. The content decides which categories,
 * items and levels exist, in what order and with what fixed data; the save supplies only the
 * player's flags and results, matched by category name, item ID and level number. Entries new to
 * the content come in with its starting values, and saved entries it lacks are dropped. Additions
 * and drops are reported in `notes`.
 */
#include "store/content_merge.h"

namespace StoreManagement {
namespace {

const Item* itemWithId(const Category& category, std::int32_t id) {
    return category.FindItem(id);
}

const LevelDesignData* levelWithNumber(const std::vector<LevelDesignData>& levels,
                                       std::int32_t number) {
    for (const LevelDesignData& level : levels) {
        if (level.levelNumber == number) return &level;
    }
    return nullptr;
}

Category mergeCategory(const Category& saved, const Category& content,
                       std::vector<std::string>& notes) {
    bool outOfOrder = false;
    for (std::size_t position = 0; position < saved.totalItems.size(); ++position) {
        // IDs 0, 2, 1 set the flag, and so does a gap such as 0, 2. It only decides the note: the
        // merged list follows the content's order either way.
        if (saved.totalItems[position].ID != static_cast<std::int32_t>(position)) outOfOrder = true;
    }
    if (outOfOrder) notes.push_back("repaired: " + saved.Name + " items put back in ID order");

    Category merged;
    merged.Name = content.Name;
    for (const Item& contentItem : content.totalItems) {
        const Item* savedItem = itemWithId(saved, contentItem.ID);
        // Starting from the content's copy lets a changed name reach old saves, while the two
        // flags are carried over by ID. If the save holds an ID twice, the first entry counts.
        Item item = contentItem;
        if (savedItem) {
            item.isSelected = savedItem->isSelected;
            item.isPurchased = savedItem->isPurchased;
        } else {
            notes.push_back("content update: " + content.Name + " item " +
                            std::to_string(contentItem.ID) + " \"" + contentItem.Name + "\" added");
        }
        merged.totalItems.push_back(std::move(item));
    }
    // The loop above sees content items only, so saved items without a counterpart need this
    // second pass to be reported.
    for (const Item& savedItem : saved.totalItems) {
        if (!itemWithId(content, savedItem.ID)) {
            notes.push_back("dropped: " + saved.Name + " item " + std::to_string(savedItem.ID) +
                            " \"" + savedItem.Name + "\" is not in the content");
        }
    }
    return merged;
}

}  // namespace

void mergeContent(StoreData& saved, const StoreData& content, std::vector<std::string>& notes) {
    // Built apart from `saved`, whose old list is still read by the lookups and by the reporting
    // loop below.
    std::vector<Category> categories;
    for (const Category& contentCategory : content.totalCategories) {
        if (const Category* savedCategory = saved.FindCategory(contentCategory.Name)) {
            categories.push_back(mergeCategory(*savedCategory, contentCategory, notes));
        } else {
            notes.push_back("repaired: category " + contentCategory.Name +
                            " restored from the content");
            categories.push_back(contentCategory);
        }
    }
    // This pass only writes notes. A save with Weapons before Costumes gets two "moved" notes when
    // the content has them the other way round; a position past the content's end also counts as
    // moved.
    for (std::size_t position = 0; position < saved.totalCategories.size(); ++position) {
        const Category& savedCategory = saved.totalCategories[position];
        if (!content.FindCategory(savedCategory.Name)) {
            notes.push_back("dropped: category \"" + savedCategory.Name +
                            "\" is not in the content");
        } else if (position >= content.totalCategories.size() ||
                   content.totalCategories[position].Name != savedCategory.Name) {
            // The distance from the start of the content's list is the new index: 1 for the second
            // category.
            notes.push_back("repaired: category " + savedCategory.Name + " moved to entry " +
                            std::to_string(&*content.FindCategory(savedCategory.Name) -
                                           content.totalCategories.data()));
        }
    }
    saved.totalCategories = std::move(categories);

    std::vector<LevelDesignData> levels;
    for (const LevelDesignData& contentLevel : content.LevelData) {
        // The level's design comes from the content; only the five result fields below are taken
        // from the save, so a redesigned level keeps what the player achieved.
        LevelDesignData level = contentLevel;
        if (const LevelDesignData* savedLevel =
                levelWithNumber(saved.LevelData, contentLevel.levelNumber)) {
            level.playerShots = savedLevel->playerShots;
            level.xpPointsEarned = savedLevel->xpPointsEarned;
            level.StarEarned = savedLevel->StarEarned;
            level.targetKilled = savedLevel->targetKilled;
            level.rewardEearned = savedLevel->rewardEearned;
        } else {
            notes.push_back("content update: level " + std::to_string(contentLevel.levelNumber) +
                            " added");
        }
        levels.push_back(level);
    }
    for (const LevelDesignData& savedLevel : saved.LevelData) {
        if (!levelWithNumber(content.LevelData, savedLevel.levelNumber)) {
            notes.push_back("dropped: level " + std::to_string(savedLevel.levelNumber) +
                            " is not in the content");
        }
    }
    // Replaced last, because both loops above still read the saved levels.
    saved.LevelData = std::move(levels);
}

}  // namespace StoreManagement

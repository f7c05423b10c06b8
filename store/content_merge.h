#pragma once
// Lays a player's saved record over the current content: what the content has and the save
// lacks is added, design figures come from the content, the player's own figures stay.

#include <string>
#include <vector>

#include "store/store_data.h"

namespace StoreManagement {

/// Rebuilds the categories, items and levels of `saved` in the content's order and shape.
/// Kept from the save: ownership and selection flags, attempt figures, thresholds and every
/// root figure. Taken from the content: item names and prices, the level design figures, and
/// whatever the save lacks. Entries the content no longer has are dropped. Each change that is
/// more than a refreshed figure adds one line to `notes`. Expects IDs, level numbers and
/// category names to be unique in `saved` and `content` to be sound.
void mergeContent(StoreData& saved, const StoreData& content, std::vector<std::string>& notes);

}  // namespace StoreManagement

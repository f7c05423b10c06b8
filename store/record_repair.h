#pragma once
// Makes a freshly parsed save safe to play: content merged in, invariants checked and mended.

#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "store/store_data.h"

namespace StoreManagement {

/// A record that passed repair, and one line for each change made to it.
struct RepairedRecord {
    StoreData record;                ///< sound: findInvariantBreaks finds nothing
    std::vector<std::string> notes;  ///< what was added, dropped, moved or clamped
};

/// Merges `content` into `saved` (see mergeContent), then mends what play can mend: selections
/// moved to an owned item, selection flags matched to them, an empty threshold list restored,
/// a negative threshold index, a playLevel below 1 and a negative XP total clamped. Fails,
/// naming the fault, for a record that contradicts itself (a category name, item ID or level
/// number twice, a negative item ID or a level number below 1), or when `content` is unsound.
tl::expected<RepairedRecord, std::string> repairRecord(StoreData saved, const StoreData& content);

}  // namespace StoreManagement

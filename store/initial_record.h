#pragma once
// A new player's progress record, put together from the content so nothing is typed twice.

#include <span>
#include <string>

#include <tl/expected.hpp>

#include "store/catalogue.h"
#include "store/level_figures.h"
#include "store/store_data.h"

namespace StoreManagement {

/// The record a first run writes: the catalogue's items, thresholds and starting figures, and
/// one level entry per level (sorted by number, attempt figures zero). Fails, naming the level
/// and figure, for a level number below 1 or twice, fewer than one target, a par below 1, a
/// negative XP figure, or no level at all.
tl::expected<StoreData, std::string> buildInitialRecord(const Catalogue& catalogue,
                                                        std::span<const LevelFigures> levelFigures);

}  // namespace StoreManagement

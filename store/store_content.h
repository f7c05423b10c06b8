#pragma once
// The game's content for the store, read from the asset folders: the catalogue of costumes and
// weapons and, from every level map, that level's design figures.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "platform/data/resources.h"
#include "store/level_figures.h"
#include "store/store_data.h"

namespace StoreManagement {

/// Resource path of the catalogue (a ".json" file).
inline constexpr std::string_view kCatalogueResource = "store/catalogue";
/// The design figures of every level map "level-<n>.tmj" in `folder`, in number order: the
/// level set's own reading (levels::readLevelFolder), so the records always match the levels
/// played. Fails, naming the file, for a map that does not load or fails the level checks, and
/// when the numbers do not run 1, 2, 3, ... without a gap or a repeat; fails for a folder without
/// level maps.
tl::expected<std::vector<LevelFigures>, std::string> readLevelFigures(
    const std::filesystem::path& folder);

/// The initial record from the asset folders of `resources`: the catalogue
/// "store/catalogue.json" (the first folder that has it) and the level maps of the first folder
/// that has "levels/level-<n>.tmj" files (levels::findLevelFolder). Errors name the file and the
/// place.
tl::expected<StoreData, std::string> assembleStoreContent(const engine::Resources& resources);

}  // namespace StoreManagement

#include "store/store_content.h"

#include <charconv>

#include "level/tiled_level.h"
#include "store/catalogue.h"
#include "store/initial_record.h"

namespace StoreManagement {
namespace {

namespace fs = std::filesystem;

// findLevelFiles only returns "level-<digits>.tmj", so the number is always there.
std::int32_t levelNumberOf(const fs::path& file) {
    const std::string stem = file.stem().string();
    const std::string_view digits =
        std::string_view(stem).substr(std::string_view("level-").size());
    std::int32_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

std::string folderList(const engine::Resources& resources) {
    std::string list;
    for (const fs::path& root : resources.roots()) {
        list += (list.empty() ? "" : ", ") + root.string();
    }
    return list.empty() ? "none" : list;
}

}  // namespace

tl::expected<std::vector<LevelFigures>, std::string> readLevelFigures(const fs::path& folder) {
    const std::vector<fs::path> files = levels::findLevelFiles(folder);
    if (files.empty()) {
        return tl::unexpected(folder.string() + ": no level maps (level-<number>.tmj)");
    }
    std::vector<LevelFigures> figures;
    figures.reserve(files.size());
    for (const fs::path& file : files) {
        const std::int32_t number = levelNumberOf(file);
        const auto expected = static_cast<std::int32_t>(figures.size()) + 1;
        // The level to play is looked up by number: a hole would be a level without a map.
        if (number != expected) {
            if (!figures.empty() && number == figures.back().levelNumber) {
                return tl::unexpected(file.string() + ": level " + std::to_string(number) +
                                      " again (also " + figures.back().source + ")");
            }
            return tl::unexpected(file.string() + ": level " + std::to_string(expected) +
                                  " is missing; level maps are numbered from 1 without gaps");
        }
        auto level = levels::loadTiledLevel(file);
        if (!level) return tl::unexpected(level.error().describe());
        figures.push_back(LevelFigures{number, level->figures.totalTargets,
                                       level->figures.possibleShot, level->figures.levelXpPoints,
                                       file.string()});
    }
    return figures;
}

tl::expected<StoreData, std::string> assembleStoreContent(const engine::Resources& resources) {
    const std::string catalogueName = std::string(kCatalogueResource) + ".json";
    const auto catalogueFile = resources.find(kCatalogueResource, ".json");
    if (!catalogueFile) {
        return tl::unexpected(catalogueName + ": not found in the asset folders (" +
                              folderList(resources) + ")");
    }
    auto catalogue = loadCatalogue(*catalogueFile);
    if (!catalogue) return tl::unexpected(catalogue.error());

    for (const fs::path& root : resources.roots()) {
        const fs::path folder = root / kLevelFolder;
        if (levels::findLevelFiles(folder).empty()) continue;
        auto figures = readLevelFigures(folder);
        if (!figures) return tl::unexpected(figures.error());
        return buildInitialRecord(*catalogue, *figures);
    }
    return tl::unexpected(std::string(kLevelFolder) +
                          "/level-<number>.tmj: no level maps in the asset folders (" +
                          folderList(resources) + ")");
}

}  // namespace StoreManagement

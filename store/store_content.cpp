/*
 * Assembles the initial record from the asset folders: the catalogue is found and loaded first,
 * then the level maps are turned into numbered figures, and both go to buildInitialRecord. The
 * first failure ends the work and its text is returned.
 */
#include "store/store_content.h"

#include "level/level_set.h"
#include "store/catalogue.h"
#include "store/initial_record.h"

namespace StoreManagement {
namespace {

namespace fs = std::filesystem;

// Used in error texts only, to show where the search took place.
std::string folderList(const engine::Resources& resources) {
    std::string list;
    for (const fs::path& root : resources.roots()) {
        list += (list.empty() ? "" : ", ") + root.string();
    }
    return list.empty() ? "none" : list;
}

}  // namespace

tl::expected<std::vector<LevelFigures>, std::string> readLevelFigures(const fs::path& folder) {
    auto levels = levels::readLevelFolder(folder);
    if (!levels) return tl::unexpected(levels.error().describe());
    std::vector<LevelFigures> figures;
    figures.reserve(levels->size());
    for (const levels::LevelDescription& level : *levels) {
        // The number is the position in the list, not read from the map: the size is taken before
        // the entry goes in, so the third level gets 2 + 1 = 3. It therefore depends on the order
        // readLevelFolder returns.
        figures.push_back(LevelFigures{static_cast<std::int32_t>(figures.size()) + 1,
                                       level.figures.totalTargets, level.figures.possibleShot,
                                       level.figures.levelXpPoints, level.file.string()});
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

    if (auto folder = levels::findLevelFolder(resources.roots())) {
        auto figures = readLevelFigures(*folder);
        if (!figures) return tl::unexpected(figures.error());
        return buildInitialRecord(*catalogue, *figures);
    }
    return tl::unexpected(std::string(levels::kLevelFolder) +
                          "/level-<number>.tmj: no level maps in the asset folders (" +
                          folderList(resources) + ")");
}

}  // namespace StoreManagement

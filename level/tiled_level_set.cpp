/*
 * Awake turns a list of level files, or the authored level folder, into layout objects under this
 * component's transform. Both readers return either a complete list or one message, so the first
 * bad level discards the rest and Awake has a single failure path before anything is built.
 * Building follows list order, and a DataError partway destroys the layouts already made. The
 * count behind builtLevels is written last, so it stays at 0 after a failure.
 */
#include "level/tiled_level_set.h"

#include <fmt/format.h>
#include <tl/expected.hpp>

#include "level/level_builder.h"
#include "level/level_set.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/data/data_error.h"
#include "platform/data/resources.h"

namespace {

// Layouts exist before any other component wakes: the level controller gathers them in Start.
constexpr int kBuildsFirst = -1000;

using LevelList = tl::expected<std::vector<levels::LevelDescription>, std::string>;

// An empty path list is not a fault: it gives an empty list, and Awake then builds nothing and
// logs nothing.
LevelList readListed(const std::vector<std::string>& paths, const engine::Resources* resources) {
    std::vector<levels::LevelDescription> out;
    for (const std::string& path : paths) {
        // A missing resource service is treated like a path that was not found, so both end in the
        // message below.
        const auto file = resources ? resources->find(path) : std::nullopt;
        if (!file)
            return tl::unexpected(
                fmt::format("level file \"{}\" is not in the asset folders", path));
        auto level = levels::loadCheckedLevel(*file);
        if (!level) return tl::unexpected(level.error().describe());
        out.push_back(std::move(*level));
    }
    return out;
}

LevelList readAuthored(const engine::Resources* resources) {
    if (!resources) return tl::unexpected(std::string("no asset folders"));
    auto levels = levels::readAuthoredLevels(resources->roots());
    if (!levels) return tl::unexpected(levels.error().describe());
    return std::move(*levels);
}

}  // namespace

void TiledLevelSet::Awake() {
    auto& log = world().log();
    const auto* resources = world().service<engine::Resources>();
    const LevelList list = authoredLevels ? readAuthored(resources) : readListed(levels, resources);
    if (!list) {
        log.write("TiledLevelSet: " + list.error() + "; no level is built");
        return;
    }
    std::vector<engine::GameObject*> built;
    for (const levels::LevelDescription& level : *list) {
        levels::LevelBuildOptions options;
        options.parent = &transform();
        options.active = showLevels;
        try {
            built.push_back(&levels::buildLevel(world(), level, options));
        } catch (const engine::DataError& e) {
            // The levels after a missing one would take its place: none at all is plainer.
            log.write(std::string("TiledLevelSet: ") + e.what() + "; no level is built");
            // The list holds just the layouts whose buildLevel call returned; the level that threw
            // was not added to it.
            for (engine::GameObject* layout : built) world().Destroy(*layout);
            return;
        }
    }
    built_ = static_cast<int>(built.size());
}

void registerTiledLevelSet(engine::TypeRegistry& registry) {
    registry.add<TiledLevelSet>("TiledLevelSet")
        .order(kBuildsFirst)
        .field("authoredLevels", &TiledLevelSet::authoredLevels)
        .field("levels", &TiledLevelSet::levels)
        .field("showLevels", &TiledLevelSet::showLevels)
        .method("builtLevels", &TiledLevelSet::builtLevels);
}

#include "level/tiled_level_set.h"

#include <fmt/format.h>

#include "level/level_builder.h"
#include "level/tiled_level.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/data/data_error.h"
#include "platform/data/resources.h"

namespace {

// Layouts exist before any other component wakes: the level controller gathers them in Start.
constexpr int kBuildsFirst = -1000;

}  // namespace

void TiledLevelSet::Awake() {
    auto& log = world().log();
    auto* resources = world().service<engine::Resources>();
    for (const std::string& path : levels) {
        const auto file = resources ? resources->find(path) : std::nullopt;
        if (!file) {
            log.write(
                fmt::format("TiledLevelSet: level file \"{}\" is not in the asset folders", path));
            continue;
        }
        auto level = levels::loadTiledLevel(*file);
        if (!level) {
            log.write("TiledLevelSet: " + level.error().describe());
            continue;
        }
        levels::LevelBuildOptions options;
        options.parent = &transform();
        options.active = showLevels;
        try {
            levels::buildLevel(world(), *level, options);
            ++built_;
        } catch (const engine::DataError& e) {
            log.write(std::string("TiledLevelSet: ") + e.what());
        }
    }
}

void registerTiledLevelSet(engine::TypeRegistry& registry) {
    registry.add<TiledLevelSet>("TiledLevelSet")
        .order(kBuildsFirst)
        .field("levels", &TiledLevelSet::levels)
        .field("showLevels", &TiledLevelSet::showLevels)
        .method("builtLevels", &TiledLevelSet::builtLevels);
}

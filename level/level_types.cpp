/*
 * Describes the level components to the global type registry, so the engine can reach their fields
 * and methods by name. GameLevel's entry is written out here, while the other components are
 * handed to their own register functions. One entry point runs them all, after the render types
 * and at most once.
 */
#include "level/level_types.h"

#include "level/chapter_tint.h"
#include "level/enemy.h"
#include "level/game_level.h"
#include "level/glass_hurdle.h"
#include "level/mover.h"
#include "level/shape_renderer.h"
#include "level/spinner.h"
#include "level/sprite_effect.h"
#include "level/switch_gate.h"
#include "level/target_type.h"
#include "level/tiled_level_set.h"
#include "platform/core/reference_fields.h"
#include "platform/render/components/render_types.h"

namespace {

// Each name is given apart from its member pointer, so renaming a C++ member leaves the registered
// name as it was.
void registerGameLevel(engine::TypeRegistry& registry) {
    registry.add<GameLevel>("GameLevel")
        .field("playerPosition", &GameLevel::playerPosition)
        .field("_PlayerFacing", &GameLevel::_PlayerFacing)
        .field("isLoaded", &GameLevel::isLoaded)
        .field("TotalEnemies", &GameLevel::TotalEnemies)
        .field("uiItem", &GameLevel::uiItem)
        .field("title", &GameLevel::title)
        .method("getPlayerPosition", &GameLevel::getPlayerPosition)
        .method("getPlayerFace", &GameLevel::getPlayerFace)
        .method("getPlayerSize", &GameLevel::getPlayerSize)
        .method("Activate", &GameLevel::Activate)
        .method("Deactivate", &GameLevel::Deactivate)
        .method("OnReplay", &GameLevel::OnReplay);
}

}  // namespace

void registerLevelTypes() {
    auto& registry = engine::TypeRegistry::global();
    // GameLevel stands for the whole set: it is the first level type added below, so finding it
    // means the rest was registered too. Registering it from elsewhere beforehand would make this
    // call skip the others.
    if (registry.find<GameLevel>()) return;
    // ShapeRenderer derives from Renderer.
    engine::registerRenderTypes();
    registerGameLevel(registry);
    registerEnemy(registry);
    registerMover(registry);
    registerShapeRenderer(registry);
    registerSpinner(registry);
    registerSpriteEffect(registry);
    registerTiledLevelSet(registry);
    registerChapterTint(registry);
    registerGlassHurdle(registry);
    registerSwitchAndGate(registry);
}

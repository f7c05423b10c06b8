#pragma once
// One scene per authored level ("level-03"): that level alone, shown, for looking at it or
// taking its picture. The scenes are made from the maps when opened; there is no scene file per
// level.

#include <string_view>
#include <vector>

#include "level/level_description.h"
#include "platform/data/resources.h"
#include "platform/services/scene_manager.h"

namespace orbitkick {

/// The scene every level scene starts from (camera, backdrop and an empty level container).
inline constexpr std::string_view kLevelViewScene = "scenes/level-view.scene.json";

/// Registers a scene named after each level's file ("level-03" for level-03.tmj): the level
/// view scene with that one level in its container.
void registerLevelScenes(engine::SceneManager& scenes, engine::Resources& resources,
                         const std::vector<levels::LevelDescription>& authoredLevels);

}  // namespace orbitkick

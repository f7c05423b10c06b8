/*
 * Registers one scene per authored level as a callback that copies the level view scene's JSON and
 * puts that level's path into its level container. Registration reads no JSON, so an absent or
 * unsuitable view scene surfaces as a DataError when the callback runs. The callbacks hold a
 * reference to the resources, which must outlive them.
 */
#include "app/level_scenes.h"

#include <string>

#include "level/level_set.h"
#include "platform/data/data_error.h"
#include "platform/data/resources.h"

namespace orbitkick {
namespace {

/// The level view scene with `levelPath` as its container's one level.
nlohmann::json levelScene(engine::Resources& resources, const std::string& levelPath) {
    const nlohmann::json* view = resources.json(kLevelViewScene);
    if (!view) throw engine::DataError(std::string(kLevelViewScene) + ": not in the asset folders");
    // The edits below go into this copy, so the shared document stays unchanged for the next
    // level.
    nlohmann::json scene = *view;
    bool placed = false;
    // Checks contains first because operator[] on a non-const object would insert a null under an
    // absent key.
    auto arrayAt = [](nlohmann::json& owner, const char* key) {
        return owner.is_object() && owner.contains(key) && owner[key].is_array();
    };
    if (arrayAt(scene, "objects")) {
        for (nlohmann::json& object : scene["objects"]) {
            if (!arrayAt(object, "components")) continue;
            for (nlohmann::json& component : object["components"]) {
                if (!component.is_object() || component.value("type", "") != "TiledLevelSet")
                    continue;
                component["fields"]["levels"] = nlohmann::json::array({levelPath});
                component["fields"]["showLevels"] = true;
                placed = true;
            }
        }
    }
    if (!placed) {
        throw engine::DataError(std::string(kLevelViewScene) +
                                ": no object with a TiledLevelSet to hold the level");
    }
    return scene;
}

}  // namespace

void registerLevelScenes(engine::SceneManager& scenes, engine::Resources& resources,
                         const std::vector<levels::LevelDescription>& authoredLevels) {
    for (const levels::LevelDescription& level : authoredLevels) {
        const std::string levelPath =
            std::string(levels::kLevelFolder) + "/" + level.file.filename().string();
        // Captures the path by value since the loop's string dies with its iteration.
        scenes.registerScene(level.file.stem().string(),
                             [&resources, levelPath] { return levelScene(resources, levelPath); });
    }
}

}  // namespace orbitkick

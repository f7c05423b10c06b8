/*
 * Keeps a table of scene sources by name and swaps the world's objects from one to the next.
 * Requests only record a name; afterLateUpdate then carries out at most one load per call, through
 * loadNow. An asynchronous request first runs its progress up, then joins the same path by filling
 * pending_.
 */
#include "platform/services/scene_manager.h"

#include "platform/data/data_error.h"
#include "platform/data/resources.h"
#include "platform/data/scene_loader.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {
}

// Registering a name again replaces its source. The empty maker is what sends loadNow to the data
// file.
void SceneManager::registerScene(std::string name, std::string resourcePath) {
    scenes_[std::move(name)] = Source{std::move(resourcePath), {}};
}

void SceneManager::registerScene(std::string name, SceneMaker make) {
    scenes_[std::move(name)] = Source{{}, std::move(make)};
}

bool SceneManager::isRegistered(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

std::vector<std::string> SceneManager::registeredNames() const {
    std::vector<std::string> out;
    for (const auto& [name, source] : scenes_) out.push_back(name);
    return out;
}

bool SceneManager::loadNow(std::string_view name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        world_.log().write("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    const Source& source = it->second;
    if (source.make) {
        // Made before the old scene goes, so a document that cannot be made leaves it standing.
        const Json doc = source.make();
        world_.unloadScene();
        loadSceneObjects(world_, doc, "scene '" + it->first + "'");
    } else {
        auto& resources = world_.requireService<Resources>();
        const Json* doc = resources.json(source.resourcePath);
        // Thrown before the unload below, so a missing file leaves the current scene standing.
        if (!doc) throw DataError("scene '" + it->first + "': no data file " + source.resourcePath);
        world_.unloadScene();
        loadSceneObjects(world_, *doc, source.resourcePath);
    }
    active_ = it->first;
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!isRegistered(name)) {
        world_.log().write("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    pending_ = std::string(name);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!isRegistered(name)) {
        world_.log().write("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    // One asynchronous load runs at a time: a new request takes the place of the old, whose
    // operation stops advancing.
    async_ = std::make_shared<AsyncOperation>();
    asyncName_ = std::string(name);
    return async_;
}

void SceneManager::afterLateUpdate(float dtSec) {
    if (async_) {
        // Reading and parsing is quick; spread the visible progress over about half a second.
        if (async_->progress < 0.9f)
            async_->progress = std::min(0.9f, async_->progress + dtSec * 1.8f);
        if (async_->progress >= 0.9f && async_->allowSceneActivation) {
            auto op = async_;
            async_.reset();
            // Takes the place of a LoadScene name still waiting from this frame.
            pending_ = asyncName_;
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
    if (!pending_.empty()) {
        // Emptied before loading, so a scene requested during the load is kept for the next call.
        std::string name = std::exchange(pending_, {});
        world_.guarded("SceneManager.LoadScene", [&] { loadNow(name); });
    }
}

}  // namespace engine

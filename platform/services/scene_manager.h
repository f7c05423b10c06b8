#pragma once
// Scenes by registered name. Only registered names load, never a path from outside. Loading
// happens at the end of a frame; an asynchronous load reports its progress over a few frames.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/world.h"

namespace engine {

/// Progress of an asynchronous scene load (0..1, done at 1).
class AsyncOperation {
  public:
    float progress = 0.0f;
    bool isDone = false;
    /// When false the load waits at 0.9 until set (as the loading screen may want).
    bool allowSceneActivation = true;
};

class SceneManager : public WorldSystem {
  public:
    explicit SceneManager(World& world);

    /// Builds a scene document at the moment the scene opens.
    using SceneMaker = std::function<nlohmann::json()>;

    /// Make `name` loadable from the data file at resource path `resourcePath`.
    void registerScene(std::string name, std::string resourcePath);
    /// Make `name` loadable from the document `make` builds when the scene opens (a scene made
    /// from other data, one per level map for instance). `make` may throw DataError.
    void registerScene(std::string name, SceneMaker make);
    bool isRegistered(std::string_view name) const;
    std::vector<std::string> registeredNames() const;

    /// Replace the current scene with `name` now (objects kept across scenes stay). False and
    /// logged when unknown; throws DataError when the scene's data is bad.
    bool loadNow(std::string_view name);
    /// Replace the current scene at the end of this frame.
    bool LoadScene(std::string_view name);
    /// Load over several frames, reporting progress; nullptr when unknown.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    const std::string& activeScene() const { return active_; }

    void afterLateUpdate(float dtSec) override;

  private:
    World& world_;
    struct Source {
        std::string resourcePath;
        SceneMaker make;
    };
    std::map<std::string, Source, std::less<>> scenes_;
    std::string active_;
    std::string pending_;
    std::shared_ptr<AsyncOperation> async_;
    std::string asyncName_;
};

}  // namespace engine

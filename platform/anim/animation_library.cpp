/*
 * Loads animation controllers and clips on first request and hands out the same shared object
 * afterwards. A controller's parser asks for its clips through clip(), so two controllers naming
 * one path share a single parsed clip. Entries are stored only after parsing succeeds; a DataError
 * leaves the map without that path, and the next call tries again.
 */
#include "platform/anim/animation_library.h"

#include "platform/data/data_error.h"
#include "platform/data/resources.h"

namespace engine {

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(Resources& resources,
                                                                       std::string_view path) {
    if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
    const Json* json = resources.json(path);
    if (!json) throw DataError(std::string(path) + ": no such file in the asset folders");
    auto parsed = std::make_shared<AnimatorController>(parseAnimatorController(
        *json, path, [&](const std::string& clipPath, const std::string& where) {
            return clip(resources, clipPath, where);
        }));
    controllers_.emplace(std::string(path), parsed);
    return parsed;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(Resources& resources,
                                                            std::string_view path,
                                                            const std::string& where) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    const Json* json = resources.json(path);
    if (!json)
        throw DataError((where.empty() ? std::string(path) : where) + ": no clip '" +
                        std::string(path) + "' in the asset folders");
    auto parsed = std::make_shared<AnimationClip>(parseAnimationClip(*json, path));
    // The name becomes the full resource path, which Animator quotes when a curve of this clip
    // fails to bind.
    parsed->name = std::string(path);
    clips_.emplace(std::string(path), parsed);
    return parsed;
}

// Drops only the library's own references: animators holding a controller keep using it until they
// load again.
void AnimationLibrary::clear() {
    controllers_.clear();
    clips_.clear();
}

}  // namespace engine

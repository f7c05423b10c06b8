/*
 * Returns a stored clip when the normalized path matches, otherwise calls the loader and stores a
 * successful result.
 */
#include "platform/audio/clip_cache.h"

namespace engine {

ClipResult ClipCache::get(const std::filesystem::path& path) {
    std::string key = keyOf(path);
    if (auto found = clips_.find(key); found != clips_.end()) return found->second;
    ClipResult loaded = loader_(path);
    if (loaded) clips_.emplace(std::move(key), *loaded);
    return loaded;
}

bool ClipCache::contains(const std::filesystem::path& path) const {
    return clips_.find(keyOf(path)) != clips_.end();
}

std::string ClipCache::keyOf(const std::filesystem::path& path) {
    // Purely textual: the disk is not consulted, so relative and absolute spellings stay separate
    // entries.
    return path.lexically_normal().generic_string();
}

}  // namespace engine

/*
 * Remembers the outcome for each path in two maps, one for textures and one for error texts.
 * `load` looks in both before it reads a file, so an outcome stands until `add`, `forget` or
 * `clear` changes it. Handles are shared, so dropping an entry frees the texture only when no one
 * else holds it.
 */
#include "platform/render/texture_cache.h"

namespace engine {

tl::expected<TextureHandle, std::string> TextureCache::load(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    if (auto it = failures_.find(path); it != failures_.end()) return tl::unexpected(it->second);
    auto image = loadImage(path);
    if (!image) {
        std::string error = "render: missing texture '" + path + "': " + image.error();
        failures_.emplace(path, error);
        return tl::unexpected(error);
    }
    auto texture = Texture::fromImage(video_, *image, path);
    if (!texture) {
        std::string error = "render: cannot use texture '" + path + "': " + texture.error();
        failures_.emplace(path, error);
        return tl::unexpected(error);
    }
    TextureHandle handle = std::move(*texture);
    textures_.emplace(path, handle);
    return handle;
}

tl::expected<TextureHandle, std::string> TextureCache::add(const std::string& key,
                                                           const Image& image) {
    auto texture = Texture::fromImage(video_, image, key);
    // A failed add changes neither map, so an earlier texture under this key stays in use.
    if (!texture) return tl::unexpected("render: " + texture.error());
    failures_.erase(key);
    TextureHandle handle = std::move(*texture);
    // A plain `emplace` would keep the old texture when the key exists.
    textures_.insert_or_assign(key, handle);
    return handle;
}

TextureHandle TextureCache::missingTexture() {
    if (missing_) return missing_;
    constexpr int kSize = 16;
    Image checker(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Squares of 8 texels: (0,0) sums to 0 and is magenta, (8,0) to 1 and is black.
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            checker.set(x, y, magenta ? Rgba8{255, 0, 255, 255} : Rgba8{0, 0, 0, 255});
        }
    }
    auto texture = Texture::fromImage(video_, checker, "<missing>");
    // On failure `missing_` stays null, so the caller gets a null handle and the next call tries
    // again.
    if (texture) missing_ = std::move(*texture);
    return missing_;
}

void TextureCache::forget(const std::string& key) {
    textures_.erase(key);
    failures_.erase(key);
}

void TextureCache::clear() {
    textures_.clear();
    failures_.clear();
    missing_.reset();
}

}  // namespace engine

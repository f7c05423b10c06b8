#pragma once
// Textures loaded with SDL_image, cached by path; a missing file is an error naming it, never a
// crash.

#include <map>
#include <string>

#include <tl/expected.hpp>

#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/render/video.h"

namespace engine {

/// Loads each texture once. Failures are remembered, so a missing file is not retried every frame.
class TextureCache {
  public:
    /// Makes textures on `video`, which must outlive the cache's use (handles stay safe
    /// regardless).
    explicit TextureCache(const Video& video) : video_(video) {}

    /// The texture at file `path`, loaded on first use; the error names the file.
    tl::expected<TextureHandle, std::string> load(const std::string& path);
    /// Adds (or replaces) a texture made from pixels under `key`, which `load(key)` then finds.
    tl::expected<TextureHandle, std::string> add(const std::string& key, const Image& image);
    /// A magenta and black checker to draw in place of a texture that failed to load.
    TextureHandle missingTexture();

    /// Whether `key` is loaded (failed loads do not count).
    bool contains(const std::string& key) const { return textures_.contains(key); }
    /// Number of loaded textures.
    std::size_t size() const { return textures_.size(); }
    /// Drops `key` (loaded or failed), so the next load reads the file again.
    void forget(const std::string& key);
    /// Drops everything.
    void clear();

  private:
    const Video& video_;
    std::map<std::string, TextureHandle, std::less<>> textures_;
    std::map<std::string, std::string, std::less<>> failures_;
    TextureHandle missing_;
};

}  // namespace engine

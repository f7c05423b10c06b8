#pragma once
// Textures of sprites by resource path, for one Renderer2D. A path that names no file, or a file
// that does not load, is logged once (naming the path and the object that wanted it) and drawn
// as the magenta checker, so a missing asset shows instead of vanishing.

#include <map>
#include <string>
#include <string_view>

#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace engine {

class Component;
class Log;
class Renderer2D;
class Resources;

/// Whether `sprite` shows its whole texture (no rect). World sprites do not use nine-slice borders.
inline bool showsWholeTexture(const Sprite& sprite) {
    return sprite.rect.width <= 0.0f || sprite.rect.height <= 0.0f;
}

/// Resolves sprite paths through the asset folders ("art/planets/Earth", ".png" optional).
class SpriteTextures {
  public:
    /// The texture for `resourcePath`; the magenta checker when it is missing or broken.
    /// `user` names the asker in the one log line of a failure. An empty path gives null.
    TextureHandle get(Renderer2D& renderer, const Resources* resources, Log& log,
                      std::string_view resourcePath, const Component* user);
    /// Forget every lookup (the next frame resolves paths again).
    void clear() { byPath_.clear(); }
    /// Number of paths looked up so far (found or not).
    std::size_t size() const { return byPath_.size(); }

  private:
    std::map<std::string, TextureHandle, std::less<>> byPath_;
};

}  // namespace engine

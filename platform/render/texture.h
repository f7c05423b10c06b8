#pragma once
// A texture on the video device's renderer.

#include <cstdint>
#include <memory>
#include <string>

#include <tl/expected.hpp>

#include "platform/render/image.h"
#include "platform/render/video.h"

struct SDL_Texture;

namespace engine {

/// An image on the renderer. Safe to outlive the device: it then just lets go.
class Texture {
  public:
    /// Uploads `image` to the renderer of `video`; `name` is kept for messages.
    static tl::expected<std::shared_ptr<Texture>, std::string> fromImage(const Video& video,
                                                                         const Image& image,
                                                                         std::string name);
    /// Wraps an SDL texture made on `renderer`, taking ownership; `opaque` when every texel's
    /// alpha is full.
    Texture(std::weak_ptr<SDL_Renderer> renderer, SDL_Texture* owned, std::string name,
            bool opaque = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Size in texels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Whether every texel is fully opaque, so a copy need not blend.
    bool opaque() const { return opaque_; }
    /// The path or key it was made from.
    const std::string& name() const { return name_; }
    /// A number no other texture of this process has, even after this one is gone: lets a
    /// cache of pictures made from a texture tell it from a later one at the same address.
    std::uint64_t serial() const { return serial_; }
    /// Whether its texels can change after it was made (a texture drawn into).
    bool drawnInto() const { return drawnInto_; }
    /// The SDL texture, owned by this object; null once the device has gone.
    SDL_Texture* sdlTexture() const;

  private:
    /// Destroys the texture only while its renderer lives (a gone renderer freed it already).
    struct Deleter {
        std::weak_ptr<SDL_Renderer> renderer;
        void operator()(SDL_Texture* texture) const;
    };
    std::unique_ptr<SDL_Texture, Deleter> texture_;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    bool drawnInto_ = false;
    std::uint64_t serial_ = 0;
    std::string name_;
};

/// Shared ownership of a texture; caches and drawables hold these.
using TextureHandle = std::shared_ptr<const Texture>;

}  // namespace engine

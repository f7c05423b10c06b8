/*
 * Turns image pixels into SDL textures and ties each one to the life of its renderer. `fromImage`
 * wraps the pixels in a surface, converts it when nothing is see-through, uploads it and gives the
 * raw texture to the constructor, which reads back the size and sets blending and filtering. The
 * deleter holds a weak reference to the renderer, and both destruction and `sdlTexture` consult it
 * before using the pointer.
 */
#include "platform/render/texture.h"

#include <SDL.h>

#include <atomic>

#include "platform/render/sdl_ptr.h"

namespace engine {

namespace {
bool everyTexelOpaque(const Image& image) {
    const std::vector<std::uint8_t>& bytes = image.bytes();
    // Alpha is the fourth byte of each texel, so two texels are tested at bytes 3 and 7.
    for (std::size_t i = 3; i < bytes.size(); i += 4) {
        if (bytes[i] != 255) return false;
    }
    return true;
}

// Atomic, so textures made on different threads still get distinct numbers; the first gets 1.
std::atomic<std::uint64_t> lastSerial{0};
}  // namespace

tl::expected<std::shared_ptr<Texture>, std::string> Texture::fromImage(const Video& video,
                                                                       const Image& image,
                                                                       std::string name) {
    if (image.empty()) return tl::unexpected("texture '" + name + "' has no pixels");
    // SDL only reads the pixels while making the texture.
    detail::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.bytes().data()), image.width(), image.height(), 32,
        image.width() * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return tl::unexpected("texture '" + name + "': " + SDL_GetError());
    const bool opaque = everyTexelOpaque(image);
    if (opaque) {
        // The output's own format: an opaque picture then copies onto the frame like memcpy.
        detail::SurfacePtr native(
            SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!native) return tl::unexpected("texture '" + name + "': " + SDL_GetError());
        // The converted surface has its own copy of the pixels, so the wrapper around the image
        // can go.
        surface = std::move(native);
    }
    SDL_Texture* raw = SDL_CreateTextureFromSurface(video.sdlRenderer(), surface.get());
    if (!raw) return tl::unexpected("texture '" + name + "': " + SDL_GetError());
    return std::make_shared<Texture>(video.rendererRef(), raw, std::move(name), opaque);
}

void Texture::Deleter::operator()(SDL_Texture* texture) const {
    if (texture && !renderer.expired()) SDL_DestroyTexture(texture);
}

Texture::Texture(std::weak_ptr<SDL_Renderer> renderer, SDL_Texture* owned, std::string name,
                 bool opaque)
    : texture_(owned, Deleter{std::move(renderer)}),
      opaque_(opaque),
      serial_(++lastSerial),
      name_(std::move(name)) {
    if (texture_) {
        int access = SDL_TEXTUREACCESS_STATIC;
        SDL_QueryTexture(texture_.get(), nullptr, &access, &width_, &height_);
        // Streaming and render-target textures both count as changeable; if the query fails, the
        // preset keeps this false.
        drawnInto_ = access != SDL_TEXTUREACCESS_STATIC;
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
    }
}

Texture::~Texture() = default;

SDL_Texture* Texture::sdlTexture() const {
    return texture_.get_deleter().renderer.expired() ? nullptr : texture_.get();
}

}  // namespace engine

#pragma once
// Owning wrappers for SDL objects, private to the render module.

#include <SDL.h>

#include <memory>

namespace engine::detail {

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct SdlWindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

/// An owned SDL_Surface.
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
/// An owned SDL_Window.
using WindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;

/// A renderer shared with its textures through weak references, so a texture outliving it is safe.
inline std::shared_ptr<SDL_Renderer> makeRendererPtr(SDL_Renderer* r) {
    return std::shared_ptr<SDL_Renderer>(r, [](SDL_Renderer* p) {
        if (p) SDL_DestroyRenderer(p);
    });
}

}  // namespace engine::detail

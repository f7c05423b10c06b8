/*
 * Draws frames into a surface in memory through SDL's software renderer. The surface is made first
 * because the renderer draws into it, and the object then holds both until its destructor lets the
 * renderer go.
 */
#include "platform/render/headless_video.h"

namespace engine {

tl::expected<std::unique_ptr<Video>, VideoError> HeadlessVideo::create(const VideoDef& def) {
    // ARGB8888 is the software renderer's native format, so blits need no conversion.
    detail::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, def.width, def.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return tl::unexpected(
            VideoError{VideoErrorKind::Failed,
                       std::string("video: cannot make the frame: ") + SDL_GetError()});
    }
    auto renderer = detail::makeRendererPtr(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        return tl::unexpected(
            VideoError{VideoErrorKind::Failed,
                       std::string("video: cannot make the software renderer: ") + SDL_GetError()});
    }
    // SDL's default draw mode overwrites, which would ignore the alpha of plain fills.
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Video>(new HeadlessVideo(std::move(surface), std::move(renderer)));
}

HeadlessVideo::HeadlessVideo(detail::SurfacePtr surface, std::shared_ptr<SDL_Renderer> renderer)
    : Video(std::move(renderer)), surface_(std::move(surface)) {
}

HeadlessVideo::~HeadlessVideo() {
    // surface_ is destroyed before the base class's members, so the renderer that points into it
    // is released first.
    releaseRenderer();
}

void HeadlessVideo::present() {
    SDL_RenderPresent(sdlRenderer());
}

}  // namespace engine

#pragma once
// A frame without a window: a software renderer drawing into an SDL_Surface.

#include "platform/render/sdl_ptr.h"
#include "platform/render/video.h"

namespace engine {

/// The headless device; needs no display and no video driver.
class HeadlessVideo final : public Video {
  public:
    /// Makes a frame of def.width x def.height pixels.
    static tl::expected<std::unique_ptr<Video>, VideoError> create(const VideoDef& def);
    ~HeadlessVideo() override;

    VideoBackend backend() const override { return VideoBackend::Headless; }
    PixelSize windowSize() const override { return outputSize(); }
    void present() override;
    bool toggleFullscreen() override { return false; }
    bool isFullscreen() const override { return false; }
    bool setVsync(bool) override { return false; }

  private:
    HeadlessVideo(detail::SurfacePtr surface, std::shared_ptr<SDL_Renderer> renderer);
    detail::SurfacePtr surface_;
};

}  // namespace engine

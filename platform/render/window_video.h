#pragma once
// A real window with an SDL_Renderer: resizable, HiDPI aware, vsync, desktop fullscreen.

#include "platform/render/sdl_ptr.h"
#include "platform/render/video.h"

namespace engine {

/// The window device; fails with NoDisplay where no video driver can start.
class WindowVideo final : public Video {
  public:
    /// Opens the window `def` describes.
    static tl::expected<std::unique_ptr<Video>, VideoError> create(const VideoDef& def);
    ~WindowVideo() override;

    VideoBackend backend() const override { return VideoBackend::Window; }
    PixelSize windowSize() const override;
    void present() override;
    bool toggleFullscreen() override;
    bool isFullscreen() const override;
    bool setVsync(bool on) override;

  private:
    WindowVideo(detail::WindowPtr window, std::shared_ptr<SDL_Renderer> renderer);
    detail::WindowPtr window_;
};

}  // namespace engine

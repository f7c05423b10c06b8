#pragma once
// The window's mode as the game sees it (the DisplayMode service), on the loop's video device.

#include "platform/services/display_mode.h"

namespace engine {

class Video;

/// Fullscreen and vsync of `video`, which must outlive it. Headless, the values asked for are
/// kept and read back, since there is no window to show them.
class VideoDisplayMode final : public DisplayMode {
  public:
    explicit VideoDisplayMode(Video& video, bool vsync) : video_(video), vsync_(vsync) {}

    bool fullscreen() const override;
    void setFullscreen(bool on) override;
    bool vsync() const override { return vsync_; }
    void setVsync(bool on) override;

  private:
    Video& video_;
    bool vsync_;
    bool headlessFullscreen_ = false;
};

}  // namespace engine

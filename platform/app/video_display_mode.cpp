/*
 * Passes fullscreen and vsync on to the video device for a window and only remembers them when
 * headless.
 */
#include "platform/app/video_display_mode.h"

#include "platform/render/video.h"

namespace engine {

bool VideoDisplayMode::fullscreen() const {
    if (video_.backend() == VideoBackend::Headless) return headlessFullscreen_;
    return video_.isFullscreen();
}

void VideoDisplayMode::setFullscreen(bool on) {
    if (video_.backend() == VideoBackend::Headless) {
        headlessFullscreen_ = on;
        return;
    }
    // The device call is a toggle, so asking for the current state must not reach it.
    if (video_.isFullscreen() != on) video_.toggleFullscreen();
}

void VideoDisplayMode::setVsync(bool on) {
    if (on == vsync_) return;
    vsync_ = on;
    if (video_.backend() == VideoBackend::Window) video_.setVsync(on);
}

}  // namespace engine

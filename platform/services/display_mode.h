#pragma once
// What the game may change about its window while it runs: desktop fullscreen and waiting for
// the display's refresh. The frame loop provides it; a headless run remembers what was asked, so
// the settings read back the same with or without a window.

namespace engine {

/// The window's mode, as a world service.
class DisplayMode {
  public:
    virtual ~DisplayMode() = default;
    /// Whether the window fills the screen now (F11 may have changed it).
    virtual bool fullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;
    /// Whether presenting waits for the display's refresh.
    virtual bool vsync() const = 0;
    virtual void setVsync(bool on) = 0;
};

}  // namespace engine

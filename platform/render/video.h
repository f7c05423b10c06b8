#pragma once
// The video device: a real window or a headless frame, both drawn through one SDL_Renderer.
// Chosen at start, like SDL's dummy driver, so headless runs use the same drawing code as a window.

#include <memory>
#include <string>

#include <tl/expected.hpp>

#include "platform/core/math.h"
#include "platform/render/image.h"

struct SDL_Renderer;
union SDL_Event;

namespace engine {

/// The desktop identity: window class (X11) and app id (Wayland).
inline constexpr const char* kVideoAppId = "org.orbitkick.OrbitKick";

/// A size in whole pixels.
struct PixelSize {
    /// Width and height in pixels.
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
    /// The size as a float vector.
    constexpr Vector2 toVector() const {
        return {static_cast<float>(width), static_cast<float>(height)};
    }
};

/// Which device draws the frames.
enum class VideoBackend { Window, Headless };

/// How to open the video device.
struct VideoDef {
    /// Window or headless.
    VideoBackend backend = VideoBackend::Window;
    /// Window size in window coordinates, or the headless frame in pixels.
    int width = 1280;
    int height = 720;
    /// Window title.
    std::string title = "Orbit Kick";
    /// Window only: wait for the display's refresh, let the user resize, start in desktop
    /// fullscreen.
    bool vsync = true;
    bool resizable = true;
    bool fullscreen = false;
    /// Window only: a PNG shown as the window's icon; empty for none.
    std::string iconPath;
};

/// Why the device could not be opened: no display at all, or some other failure.
enum class VideoErrorKind { NoDisplay, Failed };

/// A failed open; `message` is one line fit for the user.
struct VideoError {
    /// What went wrong, and a line saying so.
    VideoErrorKind kind = VideoErrorKind::Failed;
    std::string message;
};

/// A drawing device. Owns the SDL_Renderer; textures made on it must not be used after it is gone.
class Video {
  public:
    /// Opens the device `def` asks for. A window where no display exists gives `NoDisplay`.
    static tl::expected<std::unique_ptr<Video>, VideoError> create(const VideoDef& def);

    virtual ~Video() = default;
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    /// Which backend this is.
    virtual VideoBackend backend() const = 0;
    /// Size of the drawing target in real pixels (larger than the window size on HiDPI screens).
    PixelSize outputSize() const;
    /// Size of the window in window coordinates (what mouse events use); headless: the frame size.
    virtual PixelSize windowSize() const = 0;
    /// Converts a point in window coordinates (mouse events) to output pixels.
    Vector2 windowToOutput(Vector2 windowPoint) const;

    /// Shows the frame drawn so far (window) or keeps it in the frame (headless).
    virtual void present() = 0;
    /// Switches desktop fullscreen on or off; returns the new state (headless: always false).
    virtual bool toggleFullscreen() = 0;
    /// Whether the window is in desktop fullscreen.
    virtual bool isFullscreen() const = 0;
    /// Makes presenting wait for the display's refresh or not; false when the device cannot
    /// (headless, or a driver that refuses).
    virtual bool setVsync(bool on) = 0;
    /// Handles the device's own keys (F11 toggles fullscreen); returns true when it used the event.
    bool handleEvent(const SDL_Event& event);

    /// Reads the frame drawn so far; for a window call it before `present()`.
    tl::expected<Image, std::string> readPixels() const;
    /// Writes the frame drawn so far to a PNG at `path`; for a window call it before `present()`.
    tl::expected<void, std::string> screenshot(const std::string& path) const;

    /// The renderer everything draws through; owned by this device.
    SDL_Renderer* sdlRenderer() const { return renderer_.get(); }
    /// A weak reference that expires when the device goes, for textures made on it.
    std::weak_ptr<SDL_Renderer> rendererRef() const { return renderer_; }

  protected:
    explicit Video(std::shared_ptr<SDL_Renderer> renderer) : renderer_(std::move(renderer)) {}
    /// Destroys the renderer (and with it every texture); derived devices call it before their
    /// window.
    void releaseRenderer() { renderer_.reset(); }

  private:
    std::shared_ptr<SDL_Renderer> renderer_;
};

}  // namespace engine

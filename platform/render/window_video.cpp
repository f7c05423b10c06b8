#include "platform/render/window_video.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/render/image.h"

namespace engine {

namespace {

/// Holds one reference on SDL's video subsystem for as long as a window lives.
struct VideoSubsystem {
    bool held = false;
    ~VideoSubsystem() {
        if (held) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Whether the user named `driver` in SDL_VIDEODRIVER (a comma-separated list).
bool driverRequested(std::string_view driver) {
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view list = wanted ? wanted : "";
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        if (list.substr(0, comma) == driver) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

VideoError failed(const std::string& what) {
    return {VideoErrorKind::Failed, "video: " + what + ": " + SDL_GetError()};
}

// The app icon on the window, so that docks and task switchers show it. A missing or broken
// icon file costs the icon, not the game.
void setWindowIcon(SDL_Window* window, const std::string& path) {
    auto icon = loadImage(path);
    if (!icon) {
        std::fprintf(stderr, "orbitkick: no window icon: %s\n", icon.error().c_str());
        return;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(icon->bytes().data(), icon->width(), icon->height(), 32,
                                           icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "orbitkick: no window icon: %s: %s\n", path.c_str(), SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
}

}  // namespace

tl::expected<std::unique_ptr<Video>, VideoError> WindowVideo::create(const VideoDef& def) {
    // The window class and app id must be in place before the driver starts; a user's own wins.
    setenv("SDL_VIDEO_X11_WMCLASS", kVideoAppId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kVideoAppId, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Orbit Kick");

    VideoSubsystem subsystem;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return tl::unexpected(
            VideoError{VideoErrorKind::NoDisplay,
                       std::string("no display available (") + SDL_GetError() + ")"});
    }
    subsystem.held = true;
    // Without a display SDL quietly falls back to drivers that show nothing; a window there
    // would be invisible, so only use them when asked for by name (tests ask for "dummy").
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !driverRequested(driver)) {
        return tl::unexpected(VideoError{VideoErrorKind::NoDisplay, "no display available"});
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        return tl::unexpected(VideoError{VideoErrorKind::NoDisplay, "no display available"});
    }

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    detail::WindowPtr window(SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, def.width, def.height,
                                              flags));
    if (!window) return tl::unexpected(failed("cannot open the window"));
    if (!def.iconPath.empty()) setWindowIcon(window.get(), def.iconPath);

    Uint32 rendererFlags = def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* raw = SDL_CreateRenderer(window.get(), -1, rendererFlags);
    // Some drivers refuse vsync or acceleration; any renderer beats no picture.
    if (!raw) raw = SDL_CreateRenderer(window.get(), -1, 0);
    if (!raw) return tl::unexpected(failed("cannot make a renderer for the window"));
    auto renderer = detail::makeRendererPtr(raw);
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);

    subsystem.held = false;
    return std::unique_ptr<Video>(new WindowVideo(std::move(window), std::move(renderer)));
}

WindowVideo::WindowVideo(detail::WindowPtr window, std::shared_ptr<SDL_Renderer> renderer)
    : Video(std::move(renderer)), window_(std::move(window)) {
}

WindowVideo::~WindowVideo() {
    releaseRenderer();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize WindowVideo::windowSize() const {
    PixelSize size;
    SDL_GetWindowSize(window_.get(), &size.width, &size.height);
    return size;
}

void WindowVideo::present() {
    SDL_RenderPresent(sdlRenderer());
}

bool WindowVideo::toggleFullscreen() {
    bool goFullscreen = !isFullscreen();
    SDL_SetWindowFullscreen(window_.get(), goFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return isFullscreen();
}

bool WindowVideo::setVsync(bool on) {
    return SDL_RenderSetVSync(sdlRenderer(), on ? 1 : 0) == 0;
}

bool WindowVideo::isFullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

}  // namespace engine

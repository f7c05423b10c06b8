/*
 * Chooses the window or headless device and supplies what both share, built on the renderer and
 * the virtual `windowSize` and `toggleFullscreen`. `outputSize` is the base of the rest:
 * `windowToOutput` scales by it, and `readPixels` sizes its image from it before `screenshot`
 * saves the result as a PNG.
 */
#include "platform/render/video.h"

#include <SDL.h>

#include "platform/render/headless_video.h"
#include "platform/render/window_video.h"

namespace engine {

tl::expected<std::unique_ptr<Video>, VideoError> Video::create(const VideoDef& def) {
    if (def.width <= 0 || def.height <= 0) {
        return tl::unexpected(
            VideoError{VideoErrorKind::Failed, "video: frame size must be positive, got " +
                                                   std::to_string(def.width) + "x" +
                                                   std::to_string(def.height)});
    }
    if (def.backend == VideoBackend::Headless) return HeadlessVideo::create(def);
    return WindowVideo::create(def);
}

PixelSize Video::outputSize() const {
    PixelSize size;
    // No renderer and a failed query both end in a 0x0 size, which `readPixels` turns into an
    // error.
    if (renderer_ && SDL_GetRendererOutputSize(renderer_.get(), &size.width, &size.height) != 0) {
        return {};
    }
    return size;
}

Vector2 Video::windowToOutput(Vector2 windowPoint) const {
    PixelSize window = windowSize();
    PixelSize output = outputSize();
    // Guards the divisions below: a window with no size returns the point unscaled.
    if (window.width <= 0 || window.height <= 0) return windowPoint;
    // With a window 1280 wide and an output 2560 wide, x = 100 becomes 200.
    return {windowPoint.x * static_cast<float>(output.width) / static_cast<float>(window.width),
            windowPoint.y * static_cast<float>(output.height) / static_cast<float>(window.height)};
}

bool Video::handleEvent(const SDL_Event& event) {
    // Key repeats are ignored, so holding F11 toggles once instead of flickering between modes.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
        toggleFullscreen();
        return true;
    }
    return false;
}

tl::expected<Image, std::string> Video::readPixels() const {
    PixelSize size = outputSize();
    if (!renderer_ || size.width <= 0 || size.height <= 0) {
        return tl::unexpected(std::string("video: no frame to read"));
    }
    // Sized before the read because SDL writes straight into its bytes, in rows of width * 4.
    Image image(size.width, size.height);
    // A null rect reads the current viewport, so read the whole output explicitly.
    SDL_Rect all{0, 0, size.width, size.height};
    if (SDL_RenderReadPixels(renderer_.get(), &all, SDL_PIXELFORMAT_RGBA32, image.bytes().data(),
                             size.width * 4) != 0) {
        return tl::unexpected(std::string("video: cannot read the frame: ") + SDL_GetError());
    }
    return image;
}

tl::expected<void, std::string> Video::screenshot(const std::string& path) const {
    auto image = readPixels();
    if (!image) return tl::unexpected(image.error());
    return savePng(*image, path);
}

}  // namespace engine

// The video device: both backends, read-back, screenshots, and the no-display error.

#include "platform/render/video.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "pixel_test_util.h"
#include "platform/render/renderer2d.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets (or clears) an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // The old value is copied into a string because the pointer from getenv() may stop being valid
    // once the environment is changed.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            // Unsetting is not the same as setting an empty value, so a null value gets its own
            // branch.
            unsetenv(name);
        }
    }
    // A variable that was not set before is removed again rather than left behind empty, so later
    // tests see the environment they would have had.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

  private:
    std::string name_;
    // Empty when the variable was not set at construction.
    std::optional<std::string> old_;
};

// Opens a device without vsync. On failure it records the error and returns null, so callers must
// check the pointer with ASSERT before using it.
std::unique_ptr<Video> open(VideoBackend backend, int w, int h) {
    VideoDef def;
    def.backend = backend;
    def.width = w;
    def.height = h;
    def.vsync = false;
    auto video = Video::create(def);
    // The error is read only when there is no value, since the message expression is chosen by the
    // same test.
    EXPECT_TRUE(video.has_value()) << (video ? "" : video.error().message);
    return video ? std::move(*video) : nullptr;
}

// A small scene touching every kind of primitive, to compare the two backends.
Image drawScene(Video& video) {
    Renderer2D renderer(video);
    Camera2D camera;
    renderer.beginFrame(camera, Color::hex(0x0b0f2a));
    renderer.fillCircle({-4, 1}, 1.5f, Color::hex(0x3070ff));
    // An L-shaped outline with an inward corner at 4,-1, so the slab is tested on a shape that is
    // not convex.
    const Vector2 wall[] = {{1, -3}, {6, -3}, {6, 2}, {4, 2}, {4, -1}, {1, -1}};
    renderer.drawSlab(wall, SlabStyle{});
    const Vector2 guide[] = {{-7, -4}, {-2, 0}, {3, 3.5f}};
    StrokeStyle dashed;
    dashed.width = 0.15f;
    dashed.dashLength = 0.4f;
    dashed.gapLength = 0.2f;
    renderer.drawPolyline(guide, dashed);
    renderer.fillRoundedRect({40, 40, 300, 120}, 24, Color::hex(0x000000, 0.6f));
    renderer.endFrame();
    // The pixels are read before the caller presents the frame, as SDL does not keep the back
    // buffer's contents after a present.
    auto image = video.readPixels();
    EXPECT_TRUE(image.has_value());
    return image ? *image : Image{};
}

TEST(Video, HeadlessFrameHasTheRequestedSize) {
    // An uneven size, so that swapped or rounded dimensions would show up.
    auto video = open(VideoBackend::Headless, 333, 222);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->backend(), VideoBackend::Headless);
    EXPECT_EQ(video->outputSize(), (PixelSize{333, 222}));
    EXPECT_EQ(video->windowSize(), (PixelSize{333, 222}));
    auto image = video->readPixels();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 333);
    EXPECT_EQ(image->height(), 222);
    // There is no window to switch, so the call reports false.
    EXPECT_FALSE(video->toggleFullscreen());
}

TEST(Video, RejectsAnEmptyFrame) {
    VideoDef def;
    def.backend = VideoBackend::Headless;
    // Only the width is overridden. The height keeps its default of 720, hence "0x720" in the
    // message below.
    def.width = 0;
    auto video = Video::create(def);
    ASSERT_FALSE(video);
    // A bad size is an ordinary failure and must not be reported as a missing display.
    EXPECT_EQ(video.error().kind, VideoErrorKind::Failed);
    EXPECT_NE(video.error().message.find("0x720"), std::string::npos);
}

TEST(Video, ScreenshotWritesAPngOfTheFrameThatLoadsBack) {
    auto video = open(VideoBackend::Headless, 320, 200);
    ASSERT_TRUE(video);
    Renderer2D renderer(*video);
    Camera2D camera;
    renderer.beginFrame(camera, Color{1, 0, 0, 1});
    // Drawn in canvas coordinates over the red clear colour. The rectangle starts at the top left,
    // so pixel 40,40 falls inside it and 280,150 outside.
    renderer.fillRect({0, 0, 640, 360}, Color{0, 1, 0, 1}, Space::Canvas);
    renderer.endFrame();

    fs::path path = fs::temp_directory_path() / "ok_render_screenshot_test.png";
    // Removes a leftover from an earlier run, so the image loaded below can only come from this
    // screenshot.
    fs::remove(path);
    ASSERT_TRUE(video->screenshot(path.string()));
    auto loaded = loadImage(path.string());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->width(), 320);
    EXPECT_EQ(loaded->height(), 200);
    // 320x200 letterboxes to 320x180 with 10 px bars.
    EXPECT_PIXEL_NEAR(*loaded, 160, 5, (Rgba8{0, 0, 0, 255}));
    EXPECT_PIXEL_NEAR(*loaded, 40, 40, (Rgba8{0, 255, 0, 255}));
    EXPECT_PIXEL_NEAR(*loaded, 280, 150, (Rgba8{255, 0, 0, 255}));
    fs::remove(path);
}

TEST(Video, ScreenshotIntoAMissingFolderIsAnError) {
    auto video = open(VideoBackend::Headless, 64, 36);
    ASSERT_TRUE(video);
    auto result = video->screenshot("/nonexistent-dir/shot.png");
    ASSERT_FALSE(result);
    // The message names the path that could not be written.
    EXPECT_NE(result.error().find("/nonexistent-dir/shot.png"), std::string::npos);
}

TEST(Video, WindowOnTheDummyDriverDrawsLikeTheHeadlessFrame) {
    // Declared before the window, so the old driver setting comes back only after the window is
    // destroyed.
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    auto window = open(VideoBackend::Window, 480, 270);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->backend(), VideoBackend::Window);
    EXPECT_EQ(window->outputSize(), (PixelSize{480, 270}));
    Image fromWindow = drawScene(*window);
    window->present();

    auto headless = open(VideoBackend::Headless, 480, 270);
    ASSERT_TRUE(headless);
    Image fromFrame = drawScene(*headless);
    // Sizes are compared first because the loop reads both images with the same coordinates.
    ASSERT_EQ(fromWindow.width(), fromFrame.width());
    ASSERT_EQ(fromWindow.height(), fromFrame.height());
    int differing = 0;
    for (int y = 0; y < fromFrame.height(); ++y) {
        for (int x = 0; x < fromFrame.width(); ++x) {
            // Counts a pixel as differing when nearRgb() rejects it at a tolerance of 8.
            differing += nearRgb(fromWindow.at(x, y), fromFrame.at(x, y), 8) ? 0 : 1;
        }
    }
    // The backends may differ in a few pixels, such as along edges: 480 * 270 / 500 allows up to
    // 259 out of 129600.
    EXPECT_LE(differing, fromFrame.width() * fromFrame.height() / 500);
}

TEST(Video, F11TogglesDesktopFullscreenAndOtherKeysPass) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    auto window = open(VideoBackend::Window, 320, 180);
    ASSERT_TRUE(window);
    // Zero-initialised so that the fields not set here, key.repeat among them, read as 0.
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_FALSE(window->handleEvent(other));

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    // The starting state is stored instead of assumed, so the test checks the change and not a
    // particular mode.
    bool before = window->isFullscreen();
    EXPECT_TRUE(window->handleEvent(f11));
    EXPECT_NE(window->isFullscreen(), before);
    // Key repeat must not flicker the window in and out.
    f11.key.repeat = 1;
    EXPECT_FALSE(window->handleEvent(f11));
    // A second toggle, made directly this time, must lead back to the starting state.
    window->toggleFullscreen();
    EXPECT_EQ(window->isFullscreen(), before);
}

TEST(Video, WindowWithoutADisplayIsAClearErrorAndHeadlessStillWorks) {
    // No X server, no Wayland compositor, and a real (not dummy) driver asked for.
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    // Null clears the variable for the length of the test.
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    VideoDef def;
    // The definition is left at its defaults, which ask for a window.
    auto window = Video::create(def);
    ASSERT_FALSE(window);
    EXPECT_EQ(window.error().kind, VideoErrorKind::NoDisplay);
    EXPECT_NE(window.error().message.find("no display"), std::string::npos);
    // The message must stay on a single line.
    EXPECT_EQ(window.error().message.find('\n'), std::string::npos);

    // Opened while the variables are still cleared and after the window attempt has failed, so
    // that failure must leave nothing behind that stops a headless device.
    auto headless = open(VideoBackend::Headless, 128, 72);
    ASSERT_TRUE(headless);
    Renderer2D renderer(*headless);
    Camera2D camera;
    renderer.beginFrame(camera, Color{0, 0, 1, 1});
    renderer.endFrame();
    auto image = headless->readPixels();
    ASSERT_TRUE(image);
    EXPECT_PIXEL_NEAR(*image, 64, 36, (Rgba8{0, 0, 255, 255}));
}

TEST(Video, FallbackToAnInvisibleDriverCountsAsNoDisplay) {
    // Left to itself, SDL would open an "offscreen" window that nobody can see.
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    // With no driver named and no display to connect to, SDL is free to choose an invisible
    // driver. That must give the same NoDisplay error as a driver that fails to start.
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    auto window = Video::create(VideoDef{});
    ASSERT_FALSE(window);
    EXPECT_EQ(window.error().kind, VideoErrorKind::NoDisplay);
}

TEST(Video, WindowPointsScaleToOutputPixels) {
    auto video = open(VideoBackend::Headless, 200, 100);
    ASSERT_TRUE(video);
    // Headless has no HiDPI scaling: window and output coordinates agree.
    EXPECT_EQ(video->windowToOutput({50, 25}), (Vector2{50, 25}));
}

TEST(Video, TexturesOutlivingTheDeviceAreSafe) {
    // Declared outside the block so that it outlives both the cache and the device.
    TextureHandle kept;
    {
        auto video = open(VideoBackend::Headless, 64, 64);
        ASSERT_TRUE(video);
        TextureCache cache(*video);
        auto texture = cache.add("solid", Image(4, 4, {255, 255, 255, 255}));
        ASSERT_TRUE(texture);
        // Copying the handle shares ownership, so the texture object survives when the cache is
        // destroyed.
        kept = *texture;
        EXPECT_NE(kept->sdlTexture(), nullptr);
    }
    // The object is still there, but its SDL texture went with the device, so the pointer reads as
    // null and there is nothing left for the handle to free.
    EXPECT_EQ(kept->sdlTexture(), nullptr);
    kept.reset();  // must not touch the freed renderer (the sanitizer build checks this)
}

}  // namespace
}  // namespace engine

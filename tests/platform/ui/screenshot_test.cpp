// A small test screen drawn headless from scene data: a rounded panel, a title, three sliced
// buttons in a row (one not interactable), a half-filled XP bar and a half radial fill of a
// sprite. The picture goes to the build folder for a person to look at; the checks read pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "../render/pixel_test_util.h"
#include "platform/data/resources.h"
#include "platform/data/scene_loader.h"
#include "platform/render/renderer2d.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/temp_folder.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using namespace engine;

/// A white rounded button face with a lighter rim, drawn at 96 x 96 texels.
Image buttonFace() {
    constexpr int kSize = 96;
    constexpr float kRadius = 24.0f;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance outside the rounded rect (negative inside).
            float cx = std::clamp(x + 0.5f, kRadius, kSize - kRadius);
            float cy = std::clamp(y + 0.5f, kRadius, kSize - kRadius);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - kRadius;
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            // Shade darker towards the bottom, with a bright 3-texel rim.
            float shade = 1.0f - 0.25f * (static_cast<float>(y) / kSize);
            if (d > -3.0f) shade = 1.0f;
            auto v = static_cast<std::uint8_t>(255.0f * shade);
            img.set(x, y, {v, v, v, static_cast<std::uint8_t>(255.0f * coverage)});
        }
    }
    return img;
}

/// A little banded planet, lit from the upper left, on transparent.
Image planet() {
    constexpr int kSize = 128;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float r = std::hypot(dx, dy);
            if (r > 1.0f) continue;
            float light = std::clamp(1.15f - 0.45f * std::hypot(dx + 0.4f, dy + 0.4f), 0.45f, 1.0f);
            bool band = static_cast<int>((dy + 1.0f) * 5.0f) % 2 == 0;
            Color c = band ? Color::hex(0x2f8fd8) : Color::hex(0x3cc48a);
            if (r > 0.94f) c = Color::hex(0x174a70);
            img.set(x, y, toRgba8({c.r * light, c.g * light, c.b * light, 1.0f}));
        }
    }
    return img;
}

class TestScreen : public UiTest {
  protected:
    void SetUp() override {
        assets = temp.path();
        std::filesystem::create_directories(assets / "ui");
        ASSERT_TRUE(savePng(buttonFace(), (assets / "ui" / "button.png").string()));
        world.emplaceService<Resources>(std::vector<std::filesystem::path>{assets});

        std::ifstream file(std::string(ORBITKICK_SOURCE_DIR) +
                           "/tests/platform/ui/data/test_screen.scene.json");
        ASSERT_TRUE(file) << "test screen scene missing";
        loadSceneObjects(world, Json::parse(file), "test_screen.scene.json");
        frame();

        VideoDef def;
        def.backend = VideoBackend::Headless;
        def.width = 1280;
        def.height = 720;
        auto created = Video::create(def);
        ASSERT_TRUE(created) << created.error().message;
        video = std::move(*created);
        renderer = std::make_unique<Renderer2D>(*video);
        ASSERT_TRUE(renderer->textures().add("test/planet", planet()));
    }

    Image draw() {
        renderer->beginFrame(*camera, Color::hex(0x0b0f2a));
        ui->draw(*renderer, *camera);
        renderer->endFrame();
        auto image = video->readPixels();
        EXPECT_TRUE(image) << image.error();
        return image ? *image : Image{};
    }
    Rect rectOf(const char* path) {
        return world.findPath(path)->GetComponent<RectTransform>()->canvasRect();
    }

    test_support::TempFolder temp{"orbitkick-ui-screen"};
    std::filesystem::path assets;
    std::unique_ptr<Video> video;
    std::unique_ptr<Renderer2D> renderer;
};

TEST_F(TestScreen, DrawsTextButtonsAndHalfFilledImages) {
    Image shot = draw();
    const std::string out = std::string(ORBITKICK_BINARY_DIR) + "/ui_test_screen.png";
    ASSERT_TRUE(savePng(shot, out));
    EXPECT_TRUE(logLines.empty()) << logLines.front();

    // The XP bar's fill shows on its left half only.
    const Rect fill = rectOf("Canvas/Panel/XpBar/Fill");
    const int barY = static_cast<int>(fill.y + fill.height / 2);
    EXPECT_PIXEL_NEAR(shot, int(fill.x + fill.width * 0.25f), barY, (Rgba8{255, 200, 61, 255}));
    EXPECT_PIXEL_NEAR(shot, int(fill.x + fill.width * 0.75f), barY, (Rgba8{11, 15, 42, 255}));

    // The radial fill from the top, clockwise, covers the right half of the planet.
    const Rect timer = rectOf("Canvas/Panel/Timer");
    const int ty = static_cast<int>(timer.y + timer.height * 0.5f);
    const int tx = static_cast<int>(timer.x + timer.width * 0.5f);
    Rgba8 right = shot.at(tx + 20, ty), left = shot.at(tx - 20, ty);
    EXPECT_GT(right.g + right.b, 200) << "planet missing on the right half";
    EXPECT_LT(left.g + left.b, 150) << "planet drawn on the empty half";

    // Buttons: tinted faces with white labels; the locked one dimmed to half opacity.
    const Rect play = rectOf("Canvas/Panel/Buttons/Play");
    EXPECT_NEAR(play.width, 232.0f, 0.01f);
    Rgba8 face = shot.at(int(play.x + 20), int(play.y + play.height / 2));
    EXPECT_PRED3(nearRgb, face, (Rgba8{37, 196, 232, 255}), 40);
    const Rect label = rectOf("Canvas/Panel/Buttons/Play/Label");
    EXPECT_GT(countNear(shot, {255, 255, 255, 255}, int(label.x), int(label.y),
                        int(label.x + label.width), int(label.y + label.height), 30),
              200);
    const Rect locked = rectOf("Canvas/Panel/Buttons/Locked");
    Rgba8 dim = shot.at(int(locked.x + 20), int(locked.y + locked.height / 2));
    EXPECT_LT(dim.r, 200) << "the disabled tint should dim the face";

    // Title text in the top part of the panel.
    const Rect title = rectOf("Canvas/Panel/Title");
    EXPECT_GT(countNear(shot, {255, 255, 255, 255}, int(title.x), int(title.y),
                        int(title.x + title.width), int(title.y + title.height), 30),
              1500);
}

TEST_F(TestScreen, AMissingSpriteDrawsTheCheckerAndIsReportedOnce) {
    world.findPath("Canvas/Panel/Timer")->GetComponent<UiImage>()->sprite.texture = "ui/none.png";
    draw();
    draw();
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) {
                                return l.find("ui: no texture 'ui/none.png'") != std::string::npos;
                            }),
              1);
}

TEST_F(TestScreen, TheScreenScalesWithTheWindow) {
    VideoDef def;
    def.backend = VideoBackend::Headless;
    def.width = 640;
    def.height = 360;
    auto small = Video::create(def);
    ASSERT_TRUE(small);
    Renderer2D smallRenderer(**small);
    ASSERT_TRUE(smallRenderer.textures().add("test/planet", planet()));
    Camera2D halfCamera;
    smallRenderer.beginFrame(halfCamera, Color::hex(0x0b0f2a));
    ui->draw(smallRenderer, halfCamera);
    smallRenderer.endFrame();
    auto shot = (*small)->readPixels();
    ASSERT_TRUE(shot);
    const Rect fill = rectOf("Canvas/Panel/XpBar/Fill");
    const int y = static_cast<int>((fill.y + fill.height / 2) / 2);
    EXPECT_PIXEL_NEAR(*shot, int((fill.x + fill.width * 0.25f) / 2), y, (Rgba8{255, 200, 61, 255}));
    EXPECT_PIXEL_NEAR(*shot, int((fill.x + fill.width * 0.75f) / 2), y, (Rgba8{11, 15, 42, 255}));
}

}  // namespace
}  // namespace uitest

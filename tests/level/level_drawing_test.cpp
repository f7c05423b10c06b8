// Level solids on a headless frame: a slab shows its body inside and its rim along the edge,
// an open chain is drawn as a line, and a built wall and hurdle look apart.

#include <gtest/gtest.h>

#include <memory>

#include "level/level_builder.h"
#include "level/shape_renderer.h"
#include "level_world.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/scene_renderer.h"
#include "platform/render/pixel_test_util.h"
#include "platform/render/video.h"

namespace levels::testing {
namespace {

using engine::Rgba8;

constexpr Rgba8 kSky{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};

engine::Color color(Rgba8 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

/// The brightest pixel of column `x` between rows `y0` and `y1` (a thin rim may straddle two).
Rgba8 brightest(const engine::Image& image, int x, int y0, int y1) {
    Rgba8 best = image.at(x, y0);
    for (int y = y0; y < y1; ++y) {
        const Rgba8 p = image.at(x, y);
        if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
    }
    return best;
}

// A 640 x 360 frame: one unit is 40 px, the origin at (320, 180); a canvas pixel is half a pixel.
class LevelDrawing : public LevelWorld {
  protected:
    void SetUp() override {
        engine::VideoDef def;
        def.backend = engine::VideoBackend::Headless;
        def.width = 640;
        def.height = 360;
        auto created = engine::Video::create(def);
        ASSERT_TRUE(created) << created.error().message;
        video = std::move(*created);
        scene = &engine::installSceneRenderer(world);
        engine::GameObject& cam = world.CreateGameObject("Main Camera");
        cam.setTag(engine::kMainCameraTag);
        cam.transform().setPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().backgroundColor = color(kSky);
    }

    engine::Image frame() {
        world.tick(kFrameSec);
        engine::Renderer2D& renderer = scene->renderer(*video);
        scene->draw(world, renderer);
        renderer.endFrame();
        auto image = video->readPixels();
        EXPECT_TRUE(image) << (image ? "" : image.error());
        return image ? *image : engine::Image{};
    }

    ShapeRenderer& shape(std::vector<Vector2> points, bool closed) {
        engine::GameObject& go = world.CreateGameObject("Shape");
        auto& s = go.AddComponent<ShapeRenderer>();
        s.points = std::move(points);
        s.closed = closed;
        s.fill = color(kRed);
        s.rim = color(kGreen);
        s.glow = engine::Color::clear();
        s.rimWidth = 8.0f;
        s.lineWidth = 8.0f;
        return s;
    }

    std::unique_ptr<engine::Video> video;
    engine::SceneRenderer* scene = nullptr;
};

TEST_F(LevelDrawing, SlabShowsItsBodyInsideAndItsRimAlongTheEdge) {
    // A 4 x 2 slab moved by its object to (1, 0): x from 280 to 440 px, y from 140 to 220.
    ShapeRenderer& slab = shape({{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}, true);
    slab.transform().setPosition({1, 0, 0});
    engine::Image image = frame();
    EXPECT_PIXEL_NEAR(image, 360, 180, kRed);
    EXPECT_PIXEL_NEAR(image, 320, 140, kGreen);
    EXPECT_PIXEL_NEAR(image, 440, 180, kGreen);
    EXPECT_PIXEL_NEAR(image, 320, 130, kSky);
    EXPECT_PIXEL_NEAR(image, 270, 180, kSky);
    // The rim is 8 canvas px, 4 px at this size, centred on the outline.
    EXPECT_NEAR(engine::countNear(image, kGreen, 320, 130, 321, 150), 4, 1);
}

TEST_F(LevelDrawing, OpenChainIsDrawnAsALine) {
    shape({{-3, -3}, {3, -3}, {3, 0}}, false);
    engine::Image image = frame();
    EXPECT_PIXEL_NEAR(image, 320, 300, kGreen);
    EXPECT_PIXEL_NEAR(image, 440, 240, kGreen);
    EXPECT_PIXEL_NEAR(image, 320, 250, kSky) << "nothing is filled";
}

TEST_F(LevelDrawing, BuiltWallsAndHurdlesHaveTheirOwnRims) {
    LevelDescription level = fieldWith({});
    level.walls.push_back({source(10, "Wall", "Wall"), {}, box({-6, -1}, {-2, 1}), {}, {}});
    level.hurdles.push_back({source(11, "Hurdle", "Hurdle"), {}, box({2, -1}, {6, 1}), {}, {}});
    buildLevel(world, level);
    engine::Image image = frame();
    // Top edges at y 140: the wall's rim is cyan, the hurdle's violet; both bodies are dark.
    const Rgba8 wallRim = brightest(image, 160, 136, 144);
    const Rgba8 hurdleRim = brightest(image, 480, 136, 144);
    EXPECT_GT(wallRim.g, 180);
    EXPECT_GT(wallRim.b, 180);
    EXPECT_LT(wallRim.r, 120);
    EXPECT_GT(hurdleRim.r, 150);
    EXPECT_GT(hurdleRim.b, 180);
    EXPECT_LT(hurdleRim.g, 150);
    for (int x : {160, 480}) {
        const Rgba8 body = image.at(x, 180);
        EXPECT_LT(body.r + body.g + body.b, 200) << "a dark body at x " << x;
    }
}

}  // namespace
}  // namespace levels::testing

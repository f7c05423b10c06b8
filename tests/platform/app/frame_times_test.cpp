// The frame-time averages behind the F3 readout, the readout's text, and the readout drawn
// with the overlay only.

#include <gtest/gtest.h>

#include "platform/core/frame_times.h"
#include "platform/core/world.h"
#include "platform/render/components/frame_time_overlay.h"
#include "platform/render/components/scene_renderer.h"
#include "platform/render/pixel_test_util.h"
#include "platform/render/video.h"

namespace engine {
namespace {

TEST(FrameTimes, SplitsThePhysicsStepsOutOfTheTick) {
    FrameTimes times;
    // Two steps in one frame add up; the update is the rest of the tick.
    times.addPhysics(0.001);
    times.addPhysics(0.002);
    times.endFrame(0.010, 0.004, 0.001, 0.016);
    FrameTimes::Averages a = times.averages();
    EXPECT_EQ(a.frames, 1u);
    EXPECT_NEAR(a.physicsMs, 3.0, 1e-9);
    EXPECT_NEAR(a.updateMs, 7.0, 1e-9);
    EXPECT_NEAR(a.drawMs, 4.0, 1e-9);
    EXPECT_NEAR(a.presentMs, 1.0, 1e-9);
    EXPECT_NEAR(a.frameMs, 16.0, 1e-9);

    // The next frame starts with no physics of its own.
    times.endFrame(0.002, 0.0, 0.0, 0.016);
    a = times.averages();
    EXPECT_NEAR(a.physicsMs, 1.5, 1e-9);
    EXPECT_NEAR(a.updateMs, 4.5, 1e-9);
}

TEST(FrameTimes, AveragesOnlyTheLastWindowOfFrames) {
    FrameTimes times;
    EXPECT_EQ(times.averages().frames, 0u);
    // A slow start, then a full window of fast frames: the slow ones no longer count.
    for (int i = 0; i < 10; ++i) times.endFrame(0.1, 0.1, 0.1, 0.3);
    for (std::size_t i = 0; i < FrameTimes::kWindow; ++i)
        times.endFrame(0.001, 0.002, 0.0005, 0.004);
    FrameTimes::Averages a = times.averages();
    EXPECT_EQ(a.frames, FrameTimes::kWindow);
    EXPECT_NEAR(a.updateMs, 1.0, 1e-9);
    EXPECT_NEAR(a.drawMs, 2.0, 1e-9);
    EXPECT_NEAR(a.presentMs, 0.5, 1e-9);
    EXPECT_NEAR(a.frameMs, 4.0, 1e-9);
}

TEST(FrameTimes, PhysicsNeverExceedsTheTickItRanIn) {
    FrameTimes times;
    times.addPhysics(0.005);
    times.endFrame(0.004, 0.0, 0.0, 0.016);
    FrameTimes::Averages a = times.averages();
    EXPECT_NEAR(a.physicsMs, 4.0, 1e-9);
    EXPECT_NEAR(a.updateMs, 0.0, 1e-9);
}

TEST(FrameTimeText, NamesTheRateAndEachPart) {
    EXPECT_EQ(frameTimeText({}), "-- fps");
    FrameTimes::Averages a;
    a.updateMs = 0.44;
    a.physicsMs = 0.06;
    a.drawMs = 12.34;
    a.presentMs = 3.96;
    a.frameMs = 1000.0 / 60.0;
    a.frames = 30;
    EXPECT_EQ(frameTimeText(a),
              "60 fps  update 0.44 ms  physics 0.06 ms  draw 12.34 ms  present 3.96 ms");
}

TEST(FrameTimeReadout, ShowsWithTheOverlayOnly) {
    VideoDef def;
    def.backend = VideoBackend::Headless;
    def.width = 1280;
    def.height = 720;
    auto video = Video::create(def);
    ASSERT_TRUE(video) << video.error().message;
    World world;
    world.emplaceService<FrameTimes>().endFrame(0.001, 0.002, 0.0, 1.0 / 60.0);
    SceneRenderer& scene = installSceneRenderer(world);
    Renderer2D& renderer = scene.renderer(**video);
    auto frame = [&] {
        scene.draw(world, renderer);
        scene.drawOverlayReadout(world, renderer);
        renderer.endFrame();
        auto image = (*video)->readPixels();
        EXPECT_TRUE(image) << (image ? "" : image.error());
        return image ? *image : Image{};
    };
    // The strip under the HUD's top row, at the left.
    const Rgba8 background = toRgba8(kDefaultBackgroundColor);
    const Rgba8 text{217, 255, 217, 255};
    const int x0 = 8, y0 = 100, x1 = 300, y1 = 130;
    const int area = (x1 - x0) * (y1 - y0);

    Image off = frame();
    EXPECT_EQ(countNear(off, background, x0, y0, x1, y1, 4), area) << "nothing without F3";

    scene.setPhysicsDebug(true);
    Image on = frame();
    EXPECT_GT(countNear(on, text, x0, y0, x1, y1), 100) << "the readout's letters";
    EXPECT_LT(countNear(on, background, x0, y0, x1, y1, 4), area / 4) << "its dark strip";
}

}  // namespace
}  // namespace engine

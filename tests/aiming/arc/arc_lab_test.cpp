// The arc lab scene as the game would run it: every tool of the lab loaded from its scene file,
// driven by the pointer and the keyboard, and one frame drawn headless.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "aiming/arc/arc_types.h"
#include "aiming/arc/ball_controls.h"
#include "aiming/arc/render_arc.h"
#include "aiming/arc/shooter.h"
#include "aiming/arc/trajectroy_simulation.h"
#include "aiming/preview/preview_types.h"
#include "aiming/preview/reflect_rays.h"
#include "app/type_registration.h"
#include "arc_fixture.h"
#include "fx/decor/decor_registration.h"
#include "fx/decor/splatter.h"
#include "platform/input/input.h"
#include "platform/physics3d/physics3d.h"
#include "platform/render/components/line_renderer.h"
#include "platform/render/components/scene_renderer.h"
#include "platform/render/image.h"
#include "platform/render/video.h"

namespace {

using arctest::near;
using engine::Vector2;
using engine::Vector3;

class ArcLab : public arctest::ArcTest {
  protected:
    ArcLab() {
        registerPreviewTypes();
        registerFxDecorTypes();
        play.loadScene("scenes/arc-lab.scene.json");
    }
    engine::LineRenderer& lineOf(const std::string& path) {
        auto* line = object(path).GetComponent<engine::LineRenderer>();
        if (!line) throw std::runtime_error(path + " has no line");
        return *line;
    }
};

TEST_F(ArcLab, EveryToolDrawsFromTheFirstFramesWithoutALogLine) {
    play.frames(3);
    EXPECT_TRUE(play.logLines.empty()) << play.logLines.front();
    // The preview bounces in its channel and stops at its limit of 3 bounces.
    const auto& preview = lineOf("Preview/Origin");
    EXPECT_GE(preview.positionCount(), 4);
    EXPECT_LE(preview.positionCount(), 1 + 4 + 1);
    EXPECT_EQ(lineOf("Throw/Arc").positionCount(), 10);
    EXPECT_EQ(lineOf("Sight/Path").positionCount(), 6);
    EXPECT_TRUE(near(lineOf("Sight/Path").GetPosition(0), {-2.0f, -3.5f, 0.0f}));
}

TEST_F(ArcLab, ThePreviewFollowsItsOrbitingMarker) {
    play.frames(1);
    Vector3 before = lineOf("Preview/Origin").GetPosition(1);
    play.seconds(1.0f);
    EXPECT_FALSE(near(lineOf("Preview/Origin").GetPosition(1), before, 0.01f));
    EXPECT_TRUE(near(lineOf("Preview/Origin").GetPosition(0), {-7.0f, 2.4f, 0.0f}));
}

TEST_F(ArcLab, TheSightLineAimsAtThePointer) {
    play.move(play.screenOf({3.0f, -3.5f}));
    play.frames(2);
    EXPECT_TRUE(
        near(object("Sight/PointerMarker").transform().position(), {3.0f, -3.5f, 0.0f}, 0.02f));
    // A level marker 5 units away at 45 degrees: the first step is sqrt(5 g) along (1, 1).
    const float step = std::sqrt(5.0f * 9.81f) * 0.70710678f;
    EXPECT_TRUE(
        near(lineOf("Sight/Path").GetPosition(1), {-2.0f + step, -3.5f + step, 0.0f}, 0.05f));
    // Just below and in front of the player: out of reach at 45 degrees, the path stays.
    std::vector<Vector3> before = lineOf("Sight/Path").GetPositions();
    play.move(play.screenOf({-1.9f, -4.4f}));
    play.frames(2);
    EXPECT_EQ(lineOf("Sight/Path").GetPositions(), before);
    EXPECT_TRUE(play.logLines.empty());
}

TEST_F(ArcLab, SpaceLobsTheBallOntoTheTarget) {
    play.frames(1);
    auto* controls = object("Lob/Controls").GetComponent<BallControls>();
    const float flight = controls->CalculateLaunchData()->timeToTarget;
    play.input->keyDown(engine::Key::Space);
    play.frames(1);
    play.input->keyUp(engine::Key::Space);
    play.seconds(flight);
    Vector3 ball = object("Lob/Ball").transform().position();
    Vector3 target = object("Lob/Target").transform().position();
    EXPECT_NEAR(ball.x, target.x, 0.15f);
    // Semi-implicit steps land g dt t / 2 (0.24) low, and the last frame may add 0.2 of fall.
    EXPECT_NEAR(ball.y, target.y, 0.5f);
}

TEST_F(ArcLab, AClickLeavesASplatOnTheFrame) {
    play.frames(1);
    Vector2 screen = play.screenOf({4.0f, 2.0f});
    play.press(screen);
    play.release(screen);
    auto splats = play.world.FindObjectsOfType<Splatter>();
    ASSERT_EQ(splats.size(), 1u);
    // From the shooter at the origin toward (4, 2): the right frame's face at x = 7.5.
    EXPECT_TRUE(near(splats[0]->transform().position(), {7.5f, 3.75f, 0.0f}, 0.03f));
}

TEST_F(ArcLab, OneFrameDrawsHeadlessWithTheOverlay) {
    engine::VideoDef def;
    def.backend = engine::VideoBackend::Headless;
    def.width = 1280;
    def.height = 720;
    auto video = engine::Video::create(def);
    ASSERT_TRUE(video) << video.error().message;
    play.move(play.screenOf({3.0f, 0.5f}));
    play.frames(30);
    play.world.requireService<engine::SceneRenderer>().setPhysicsDebug(true);
    play.frames(1);
    orbitkick::drawFrame(play.world, **video);
    auto image = (*video)->readPixels();
    ASSERT_TRUE(image) << image.error();
    EXPECT_TRUE(play.logLines.empty()) << play.logLines.front();
    // Kept beside the build for a look at the lab.
    std::filesystem::path out = std::filesystem::path(ORBITKICK_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(engine::savePng(*image, (out / "arc-lab.png").string()));
}

}  // namespace

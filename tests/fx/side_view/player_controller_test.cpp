// The side-view runner: speeds from the horizontal axis, no inertia, jumps (in the air too) and
// splats only while running right across "Surface" triggers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fx/decor/decor_registration.h"
#include "fx/decor/splatter.h"
#include "fx/side_view/player_controller.h"
#include "fx/side_view/side_view_registration.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/components/rigidbody2d.h"
#include "play/play_world.h"

namespace {

using engine::Key;

/// Speed lost to gravity in one physics step.
constexpr float kStepGravity = 9.81f * 0.02f;

class PlayerControllerTest : public ::testing::Test {
  protected:
    PlayerControllerTest() : play(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        registerFxDecorTypes();
        registerFxSideViewTypes();
    }

    /// A runner at `x` (gravity scale `gravity`) and the given extra objects (JSON, may be "").
    PlayerController& runner(float x, float gravity, const std::string& extra = "") {
        play.loadSceneText(R"({"objects": [
          {"name": "Runner", "position": [)" +
                           std::to_string(x) + R"(, 0, 0], "components": [
            {"type": "Rigidbody2D", "fields": {"gravityScale": )" +
                           std::to_string(gravity) + R"(, "freezeRotation": true}},
            {"type": "BoxCollider2D", "fields": {"size": [0.8, 0.8]}},
            {"type": "PlayerController", "fields": {"splatter": "Effects/Splats/Splatter"}}]})" +
                           (extra.empty() ? "" : ", " + extra) + "]}");
        auto* p = play.world.findPath("Runner")->GetComponent<PlayerController>();
        // The first frame runs Start; the second holds a physics step.
        play.frames(2);
        return *p;
    }
    engine::Vector2 velocity(const PlayerController& p) const { return p.myBody->velocity(); }
    std::vector<Splatter*> decals() const { return play.world.FindObjectsOfType<Splatter>(); }
    /// Frames of 1/60 s until at least one physics step has run.
    void untilStep() { play.frames(2); }

    playtest::PlayWorld play;
};

struct AxisCase {
    std::vector<Key> held;
    float vx;
    bool moving;
};

class RunnerAxis : public PlayerControllerTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(RunnerAxis, SetsTheSpeedFromTheAxisAndMovingOnlyToTheRight) {
    PlayerController& p = runner(0.0f, 0.0f);
    ASSERT_EQ(p.myBody.get(), p.GetComponent<engine::Rigidbody2D>());
    for (Key k : GetParam().held) play.input->keyDown(k);
    untilStep();
    EXPECT_FLOAT_EQ(velocity(p).x, GetParam().vx);
    EXPECT_EQ(p.moving, GetParam().moving);
}

INSTANTIATE_TEST_SUITE_P(Keys, RunnerAxis,
                         ::testing::Values(AxisCase{{Key::Right}, 5.0f, true},
                                           AxisCase{{Key::D}, 5.0f, true},
                                           AxisCase{{Key::Left}, -5.0f, false},
                                           AxisCase{{Key::Left, Key::Right}, 0.0f, false},
                                           AxisCase{{}, 0.0f, false}));

TEST_F(PlayerControllerTest, ReleasingStopsAtTheNextStepAndLeavesTheFallToGravity) {
    PlayerController& p = runner(0.0f, 1.0f);
    play.input->keyDown(Key::Right);
    play.frames(30);
    ASSERT_FLOAT_EQ(velocity(p).x, 5.0f);
    play.input->keyUp(Key::Right);
    untilStep();
    EXPECT_FLOAT_EQ(velocity(p).x, 0.0f);
    EXPECT_FALSE(p.moving);
    float vy = velocity(p).y;
    EXPECT_LT(vy, -1.0f);
    play.frames(10);
    EXPECT_LT(velocity(p).y, vy);
}

TEST_F(PlayerControllerTest, SpaceWhileFallingReplacesTheFallWithTheJumpSpeed) {
    PlayerController& p = runner(0.0f, 1.0f);
    play.frames(30);
    ASSERT_LT(velocity(p).y, -3.0f);
    play.input->keyDown(Key::Space);
    untilStep();
    play.input->keyUp(Key::Space);
    // 12 at the step, less gravity of the one or two steps since.
    EXPECT_NEAR(velocity(p).y, 12.0f - 1.5f * kStepGravity, 0.6f * kStepGravity);
    // A second press in the air jumps again.
    play.frames(20);
    ASSERT_LT(velocity(p).y, 10.0f);
    play.input->keyDown(Key::Space);
    untilStep();
    EXPECT_NEAR(velocity(p).y, 12.0f - 1.5f * kStepGravity, 0.6f * kStepGravity);
}

TEST_F(PlayerControllerTest, APressInAFrameWithoutAStepJumpsOnceAtTheNextStep) {
    PlayerController& p = runner(0.0f, 0.0f);
    // The runner's two frames left 13 ms toward the next step: a 1 ms press frame holds none.
    play.input->keyDown(Key::Space);
    play.world.tick(0.001f);
    play.input->endFrame();
    ASSERT_FLOAT_EQ(velocity(p).y, 0.0f);
    play.input->keyUp(Key::Space);
    for (int i = 0; i < 30; ++i) {
        play.world.tick(0.005f);
        play.input->endFrame();
    }
    // With no gravity one jump leaves exactly the jump speed; a second would not show, so the
    // speed is cleared and must stay clear.
    EXPECT_FLOAT_EQ(velocity(p).y, 12.0f);
    p.myBody->setVelocity({0.0f, 0.0f});
    for (int i = 0; i < 30; ++i) {
        play.world.tick(0.005f);
        play.input->endFrame();
    }
    EXPECT_FLOAT_EQ(velocity(p).y, 0.0f);
}

constexpr const char* kSurfaceAt0 = R"({"name": "Puddle", "tag": "Surface",
    "position": [0, 0.25, 0], "components": [
      {"type": "BoxCollider2D", "fields": {"size": [0.5, 2], "isTrigger": true}}]})";

TEST_F(PlayerControllerTest, RunningRightAcrossASurfaceSplatsAtTheSurfacesPosition) {
    runner(-3.0f, 0.0f, kSurfaceAt0);
    play.input->keyDown(Key::Right);
    play.frames(60);
    auto found = decals();
    ASSERT_EQ(found.size(), 1u);
    engine::Vector3 at = found[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 0.25f);
    EXPECT_GT(play.world.findPath("Runner")->transform().position().x, 1.0f);
}

struct NoSplatCase {
    std::string name;
    float startX;
    std::vector<Key> held;
    std::string surface;
};

class RunnerNoSplat : public PlayerControllerTest,
                      public ::testing::WithParamInterface<NoSplatCase> {};

TEST_P(RunnerNoSplat, LeavesNothing) {
    const NoSplatCase& c = GetParam();
    runner(c.startX, 0.0f, c.surface);
    for (Key k : c.held) play.input->keyDown(k);
    play.frames(60);
    EXPECT_TRUE(decals().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerNoSplat,
    ::testing::Values(NoSplatCase{"RunningLeft", 3.0f, {Key::Left}, kSurfaceAt0},
                      NoSplatCase{"StandingOnIt", 0.0f, {}, kSurfaceAt0},
                      NoSplatCase{"UntaggedTrigger", -3.0f, {Key::Right}, R"({"name": "Mat",
            "components": [{"type": "BoxCollider2D", "fields": {"size": [0.5, 2],
            "isTrigger": true}}]})"}),
    [](const auto& info) { return info.param.name; });

}  // namespace

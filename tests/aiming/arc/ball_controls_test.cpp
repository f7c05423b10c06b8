/*
 * Checks a throw that is set by a rise h, a gravity and a target: the computed launch data, the
 * flight that Space starts and the path drawn while debugPath is on. The fixture loads one scene,
 * and the tests move the target or change the settings before they calculate or step frames. The
 * parameterized cases check the numbers without simulating, while the flight test compares the
 * simulated ball with the computed time. Before a launch the ball ignores gravity and the world
 * keeps its default 3D gravity.
 */
#include "aiming/arc/ball_controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "arc_fixture.h"
#include "platform/input/input.h"
#include "platform/physics3d/physics3d.h"
#include "platform/render/components/debug_lines.h"

namespace {

using arctest::near;
using engine::Vector3;

// A ball at (0, 0, 0) and a target 10 units away at the same height.
const char* kScene = R"({"objects": [
  {"name": "Ball", "components": [{"type": "Rigidbody"}]},
  {"name": "Target", "position": [10, 0, 0]},
  {"name": "Thrower", "components": [{"type": "BallControls",
    "fields": {"ball": "Ball", "target": "Target"}}]}
]})";

class BallControlsTest : public arctest::ArcTest {
  protected:
    BallControlsTest() {
        load(kScene);
        controls = object("Thrower").GetComponent<BallControls>();
        ball = object("Ball").GetComponent<engine::Rigidbody>();
    }
    // The frame has to run between key down and key up, so that the controls see the key during an
    // update.
    void pressSpace() {
        play.input->keyDown(engine::Key::Space);
        play.frames(1);
        play.input->keyUp(engine::Key::Space);
    }
    void placeTarget(Vector3 p) { object("Target").transform().setPosition(p); }

    BallControls* controls = nullptr;
    engine::Rigidbody* ball = nullptr;
};

// The top is 25 up under a gravity of 18, so the up speed is sqrt(2 * 18 * 25) = 30. Rising takes
// 30 / 18 = 5/3 s and falling the same, and 10 units in 10/3 s make 3 per second along x.
TEST_F(BallControlsTest, DefaultsWithATargetAtBallHeightFlyThreeAndAThirdSecondsAt30Up) {
    std::optional<BallControls::LaunchData> launch = controls->CalculateLaunchData();
    ASSERT_TRUE(launch);
    EXPECT_NEAR(launch->timeToTarget, 10.0f / 3.0f, 1e-4f);
    EXPECT_TRUE(near(launch->initialVelocity, {10.0f / (10.0f / 3.0f), 30.0f, 0.0f}, 1e-3f));
}

// time and velocity count only when reachable is true; the other cases leave them zero.
struct LaunchCase {
    const char* name;
    float h;
    float gravity;
    Vector3 target;
    bool reachable;
    float time;
    Vector3 velocity;
};

class BallControlsLaunch : public BallControlsTest,
                           public ::testing::WithParamInterface<LaunchCase> {};

// In Below the ball rises 25 in 5/3 s and falls 50 in about 2.357 s, so 8 units along z need about
// 1.988 per second. The unreachable cases have no usable result: AboveTheTop and TopBelowStart put
// a negative number under a root, NoGravity divides by zero, and NoRise gives a flight time of
// zero to divide the distance by.
TEST_P(BallControlsLaunch, LaunchData) {
    const LaunchCase& c = GetParam();
    controls->h = c.h;
    controls->gravity = c.gravity;
    placeTarget(c.target);
    std::optional<BallControls::LaunchData> launch = controls->CalculateLaunchData();
    // An assert, so that a wrong answer stops here before launch is dereferenced.
    ASSERT_EQ(launch.has_value(), c.reachable);
    if (!launch) return;
    EXPECT_NEAR(launch->timeToTarget, c.time, 1e-3f);
    EXPECT_TRUE(near(launch->initialVelocity, c.velocity, 1e-3f));
}

// time = sqrt(-2h/g) + sqrt(2(dy - h)/g); up speed sqrt(-2gh) against the gravity's sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, BallControlsLaunch,
    ::testing::Values(LaunchCase{"Below",
                                 25,
                                 -18,
                                 {0, -25, 8},
                                 true,
                                 5.0f / 3.0f + std::sqrt(100.0f / 18.0f),
                                 {0, 30, 8 / (5.0f / 3.0f + std::sqrt(100.0f / 18.0f))}},
                      LaunchCase{"GravityUp",
                                 -5,
                                 18,
                                 {3, 0, 0},
                                 true,
                                 2 * std::sqrt(10.0f / 18.0f),
                                 {3 / (2 * std::sqrt(10.0f / 18.0f)), -std::sqrt(180.0f), 0}},
                      LaunchCase{"AboveTheTop", 25, -18, {10, 30, 0}, false, 0, {}},
                      LaunchCase{"NoGravity", 25, 0, {10, 0, 0}, false, 0, {}},
                      LaunchCase{"NoRise", 0, -18, {10, 0, 0}, false, 0, {}},
                      LaunchCase{"TopBelowStart", -5, -18, {10, 0, 0}, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallControlsTest, TheBallWaitsWithoutGravityUntilSpace) {
    play.frames(30);
    EXPECT_FALSE(ball->useGravity);
    EXPECT_EQ(ball->position(), (Vector3{}));
    EXPECT_EQ(engine::physics3D(play.world).gravity(), engine::kDefaultGravity3D);
}

TEST_F(BallControlsTest, SpaceLaunchesAndTheBallLandsOnTheTargetAfterTheFlightTime) {
    play.frames(1);
    // Taken before Space, while the ball still rests at its start.
    const float flight = controls->CalculateLaunchData()->timeToTarget;
    pressSpace();
    EXPECT_TRUE(ball->useGravity);
    EXPECT_EQ(engine::physics3D(play.world).gravity(), (Vector3{0.0f, -18.0f, 0.0f}));
    // Still the full launch speed: a gravity step of even 0.001 s would take 0.018 off the 30,
    // more than the tolerance.
    EXPECT_TRUE(near(ball->velocity, {3.0f, 30.0f, 0.0f}, 1e-3f));
    const double launchedAt = play.world.time().timeSinceStart;
    // The loop below needs both halves of its condition. At the start the height is 0 and only the
    // upward speed keeps it going; on the way down only the height does.
    float top = 0.0f;
    // Fly until the ball comes back down through the target's height.
    while (ball->velocity.y > 0.0f || ball->position().y > 0.0f) {
        play.frames(1);
        top = std::max(top, ball->position().y);
        // Three times the expected 3.33 s, so a ball that stays up fails the test instead of
        // looping forever.
        ASSERT_LT(play.world.time().timeSinceStart - launchedAt, 10.0) << "never came down";
    }
    const double flown = play.world.time().timeSinceStart - launchedAt;
    EXPECT_NEAR(flown, flight, 0.05);
    EXPECT_NEAR(ball->position().x, 10.0f, 0.2f);
    EXPECT_NEAR(top, 25.0f, 0.4f) << "the top is h above the start";
}

// The target is 30 up but the top of the flight is only 25, so neither the drawn path nor the
// launch has data to use.
TEST_F(BallControlsTest, AnUnreachableTargetLaunchesNothingAndLogsNothing) {
    placeTarget({10.0f, 30.0f, 0.0f});
    controls->debugPath = true;
    play.frames(1);
    pressSpace();
    play.frames(10);
    EXPECT_FALSE(ball->useGravity);
    EXPECT_EQ(ball->velocity, Vector3{});
    EXPECT_EQ(engine::physics3D(play.world).gravity(), engine::kDefaultGravity3D);
    const auto* lines = play.world.service<engine::DebugLines>();
    // A null service also counts as no lines drawn.
    EXPECT_TRUE(!lines || lines->lines(play.world.time().frameCount).empty());
    EXPECT_TRUE(play.logLines.empty());
}

// The 15th of 30 equal time steps ends at 5/3 s, where x is 3 * 5/3 = 5 and the height is 30 * 5/3
// - 9 * 25/9 = 25.
TEST_F(BallControlsTest, TheDebugPathIs30GreenLinesFromTheBallToTheTarget) {
    controls->debugPath = true;
    play.frames(1);
    const auto* lines = play.world.service<engine::DebugLines>();
    ASSERT_NE(lines, nullptr);
    auto path = lines->lines(play.world.time().frameCount);
    ASSERT_EQ(path.size(), 30u);
    EXPECT_EQ(path.front().from, ball->position());
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_EQ(path[i].from, path[i - 1].to);
    EXPECT_TRUE(near(path.back().to, {10.0f, 0.0f, 0.0f}, 1e-3f));
    EXPECT_EQ(path.front().color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // The top of the drawn flight is h above the start, halfway.
    EXPECT_TRUE(near(path[14].to, {5.0f, 25.0f, 0.0f}, 1e-3f));
    controls->debugPath = false;
    // Lines are looked up by frame number, so a new frame is needed to see that none were added.
    play.frames(1);
    EXPECT_TRUE(lines->lines(play.world.time().frameCount).empty());
}

}  // namespace

// The decorations that follow the time: the blinking image, the pulsing and spinning object,
// the orbit and the scrolling texture; and the first two held still for reduced motion.

#include <cmath>
#include <string>

#include "decor_fixture.h"
#include "fx/decor/blinker.h"
#include "fx/decor/ping_pong_scale.h"
#include "fx/decor/rotate_around_object.h"
#include "fx/decor/scroll_background.h"
#include "platform/anim/animation_system.h"
#include "platform/core/transform.h"
#include "platform/render/components/material.h"
#include "platform/render/components/sprite_renderer.h"
#include "platform/ui/image.h"

namespace decortest {
namespace {

using engine::Color;
using engine::Vector3;

// The two colours differ in all four channels, alpha included, so a channel left out of the blend
// shows up in the comparison. They repeat the values in the scene texts below and must change
// together with them.
constexpr Color kNormal{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kReady{1.0f, 1.0f, 0.0f, 0.0f};

struct BlinkCase {
    float changeTime;
    float atSec;
    float share;  // of the way from normalColor to readyColor
};

// Each case gets a fresh world, so atSec counts from the moment the blinker's scene is loaded.
class BlinkerAt : public DecorTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkerAt, ShowsTheColourOfItsSwing) {
    const BlinkCase c = GetParam();
    engine::GameObject& go = build(R"({"objects": [{"name": "Canvas",
        "components": [{"type": "Canvas"}], "children": [{"name": "Ready",
        "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Blinker", "fields": {"normalColor": [0, 0, 1, 1], "readyColor": [1, 1, 0, 0],
           "changeTime": )" + std::to_string(c.changeTime) +
                                       "}}]}]}]}",
                                   "Canvas/Ready");
    // The sampled times are whole numbers of 1/60 s frames, such as 135 frames for 2.25 s, so the
    // colour is read at the stated time and not up to a frame later.
    runUntil(c.atSec);
    auto* blinker = go.GetComponent<Blinker>();
    // The scene does not set myImage, so the blinker must have found the Image on its own object.
    ASSERT_EQ(blinker->myImage.get(), go.GetComponent<engine::UiImage>());
    EXPECT_TRUE(near(go.GetComponent<engine::UiImage>()->color,
                     Color::lerp(kNormal, kReady, c.share), 2e-3f));
}

// The shares follow a time that runs up to changeTime and back down, capped at 1. With changeTime
// 2 at 3.5 s the time is on its way back at 4 - 3.5 = 0.5, so the share is 0.5; at 2 s it is 2 and
// the cap gives 1. With changeTime 0.5 it turns back at 0.5, so readyColor is not reached.
INSTANTIATE_TEST_SUITE_P(Swings, BlinkerAt,
                         ::testing::Values(
                             // One second there, one second back.
                             BlinkCase{1.0f, 0.5f, 0.5f}, BlinkCase{1.0f, 1.0f, 1.0f},
                             BlinkCase{1.0f, 1.5f, 0.5f}, BlinkCase{1.0f, 2.0f, 0.0f},
                             BlinkCase{1.0f, 2.25f, 0.25f},
                             // Half a second each way: only halfway, once per second.
                             BlinkCase{0.5f, 0.25f, 0.25f}, BlinkCase{0.5f, 0.5f, 0.5f},
                             BlinkCase{0.5f, 1.0f, 0.0f}, BlinkCase{0.5f, 1.5f, 0.5f},
                             // Longer swings rest at the ready colour past 1 second.
                             BlinkCase{2.0f, 1.0f, 1.0f}, BlinkCase{2.0f, 2.0f, 1.0f},
                             BlinkCase{2.0f, 3.5f, 0.5f}));

struct PulseCase {
    float atSec;
    float share;
};

class PingPongScaleAt : public DecorTest, public ::testing::WithParamInterface<PulseCase> {};

// The three axes have different spans, 1 to 3, 1 to 2 and a constant 1, so mixing up axes would
// fail. At 0.5 s the expected scale is (2, 1.5, 1).
TEST_P(PingPongScaleAt, SwingsBetweenTheTwoScales) {
    engine::GameObject& go = build(R"({"objects": [{"name": "Pulse", "components": [
        {"type": "PingPongScale", "fields": {"fromScale": [1, 1, 1], "toScale": [3, 2, 1],
         "canScale": true, "scaleSpeed": 1}}]}]})",
                                   "Pulse");
    runUntil(GetParam().atSec);
    Vector3 expected = Vector3::lerp({1, 1, 1}, {3, 2, 1}, GetParam().share);
    EXPECT_TRUE(near(go.transform().localScale(), expected, 3e-3f));
    // Without canRotate it does not turn.
    EXPECT_NEAR(go.transform().rotation().zDegrees(), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(OneSecondEachWay, PingPongScaleAt,
                         ::testing::Values(PulseCase{0.5f, 0.5f}, PulseCase{1.0f, 1.0f},
                                           PulseCase{1.5f, 0.5f}, PulseCase{2.0f, 0.0f}));

// Half a second at 90 degrees per second gives 45 degrees, counter-clockwise being positive. The
// scene leaves canScale out, so fromScale and toScale must have no effect on the object's own
// scale.
TEST_F(DecorTest, PingPongScaleSpinsAtItsSpeedAndLeavesTheScaleWhenNotScaling) {
    engine::GameObject& go = build(R"({"objects": [{"name": "Spin", "scale": [2, 2, 2],
        "components": [{"type": "PingPongScale", "fields": {"fromScale": [1, 1, 1],
         "toScale": [3, 3, 3], "canRotate": true, "rotationSpeed": 90}}]}]})",
                                   "Spin");
    runUntil(0.5f);
    EXPECT_NEAR(go.transform().rotation().zDegrees(), 45.0f, 0.1f);
    EXPECT_TRUE(near(go.transform().localScale(), {2, 2, 2}));
}

// Each case's pose: the blinker's colour, the object's scale and its turn about z.
struct Pose {
    Color color;
    Vector3 scale;
    float zDeg;
};

struct StillCase {
    const char* name;
    const char* sceneJson;
    const char* path;
    // The pose expected for as long as reduced motion is on. It is spelled out by hand rather than
    // read from the object, so an object held still in a wrong pose fails too.
    Pose first;
};

class ReducedMotion : public DecorTest, public ::testing::WithParamInterface<StillCase> {
  protected:
    // One reader serves all the cases. An object without an Image reports white, which is why the
    // PingPongScale cases list white as their colour.
    Pose poseOf(engine::GameObject& go) const {
        auto* image = go.GetComponent<engine::UiImage>();
        return {image ? image->color : Color::white(), go.transform().localScale(),
                go.transform().rotation().zDegrees()};
    }
    // Returns the first difference found, in the order colour, scale, turn, so the failure text
    // names the values that moved. The result is also used negated, to prove that something did
    // move.
    static ::testing::AssertionResult same(const Pose& a, const Pose& b) {
        if (auto colour = near(a.color, b.color); !colour) return colour;
        if (auto scale = near(a.scale, b.scale); !scale) return scale;
        if (std::fabs(a.zDeg - b.zDeg) > 1e-3f)
            return ::testing::AssertionFailure() << a.zDeg << " degrees is not " << b.zDeg;
        return ::testing::AssertionSuccess();
    }
};

TEST_P(ReducedMotion, HoldsTheFirstPoseAndMovesAgainWhenTurnedOff) {
    const StillCase& c = GetParam();
    // The game's own animation system: installing a second one would replace the service the
    // world ticks.
    engine::AnimationSystem* system = play.world.service<engine::AnimationSystem>();
    // A missing service ends the test here, before the pointer is dereferenced below.
    ASSERT_NE(system, nullptr);
    engine::AnimationSystem& animation = *system;
    // Set before the scene is built, so the decorations are already under reduced motion in their
    // first frame and cannot take a step away from the first pose.
    animation.setReducedMotion(true);
    engine::GameObject& go = build(c.sceneJson, c.path);
    // With motion allowed, a swing of one second each way would be a quarter, half, fully and half
    // over at these times, so none of them would show the first pose by coincidence.
    for (float at : {0.25f, 0.5f, 1.0f, 1.5f}) {
        runUntil(at);
        EXPECT_TRUE(same(poseOf(go), c.first)) << "at " << at << " s";
    }
    animation.setReducedMotion(false);
    // The extra quarter second matters: a swing of one second each way is back at its first pose
    // at 2 s, and sampling there would look like standing still.
    runUntil(2.25f);
    EXPECT_FALSE(same(poseOf(go), c.first)) << "still while motion is allowed";
}

// The blinker is held at normalColor and the pulse at fromScale. The last case turns on scaling
// and spinning together, and its fromScale equals the object's own scale, so both must hold for
// the pose to match. The lambda supplies the test names, which GoogleTest requires to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Decorations, ReducedMotion,
    ::testing::Values(StillCase{"BlinkerNoFlashing", R"({"objects": [{"name": "Canvas",
            "components": [{"type": "Canvas"}], "children": [{"name": "Ready",
            "components": [{"type": "RectTransform"}, {"type": "Image"},
              {"type": "Blinker", "fields": {"normalColor": [0, 0, 1, 1],
               "readyColor": [1, 1, 0, 0], "changeTime": 1}}]}]}]})",
                                "Canvas/Ready", Pose{kNormal, {1, 1, 1}, 0.0f}},
                      StillCase{"PulseNoScaling", R"({"objects": [{"name": "Pulse", "components": [
            {"type": "PingPongScale", "fields": {"fromScale": [1, 1, 1], "toScale": [3, 2, 1],
             "canScale": true, "scaleSpeed": 1}}]}]})",
                                "Pulse", Pose{Color::white(), {1, 1, 1}, 0.0f}},
                      StillCase{"PulseNoSpinning",
                                R"({"objects": [{"name": "Spin", "scale": [2, 2, 2],
            "components": [{"type": "PingPongScale", "fields": {"fromScale": [2, 2, 2],
             "toScale": [3, 3, 3], "canScale": true, "canRotate": true,
             "rotationSpeed": 90}}]}]})",
                                "Spin", Pose{Color::white(), {2, 2, 2}, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The moon starts 3 units to the right of the sun. After 1 s at 90 degrees per second the offset
// (3, 0) has become (0, 3), which puts it at (2, 4).
TEST_F(DecorTest, OrbitCirclesTheTargetAndTurnsWithIt) {
    engine::GameObject& go = build(R"({"objects": [
        {"name": "Sun", "position": [2, 1, 0]},
        {"name": "Moon", "position": [5, 1, 0], "components": [
          {"type": "RotateAroundObject", "fields": {"target": "Sun", "speed": 90}}]}]})",
                                   "Moon");
    runUntil(1.0f);
    // A quarter turn counter-clockwise about the sun, at the same distance.
    EXPECT_TRUE(near(go.transform().position(), {2, 4, 0}, 0.05f));
    // One frame is 1.5 degrees, so half a degree of tolerance catches a single frame too many or
    // too few.
    EXPECT_NEAR(go.transform().rotation().zDegrees(), 90.0f, 0.5f);
    Vector3 offset = go.transform().position() - Vector3{2, 1, 0};
    // The radius gets a tighter tolerance than the position: sixty small steps must not let the
    // moon creep inwards or outwards.
    EXPECT_NEAR(offset.magnitude(), 3.0f, 1e-3f);
}

TEST_F(DecorTest, OrbitFollowsAMovingTargetsPosition) {
    engine::GameObject& go = build(R"({"objects": [
        {"name": "Sun", "position": [0, 0, 0]},
        {"name": "Moon", "position": [1, 0, 0], "components": [
          {"type": "RotateAroundObject", "fields": {"target": "Sun", "speed": 90}}]}]})",
                                   "Moon");
    // Lets the orbit run once around the old place, so that a centre remembered from the start
    // would be found out by the move below.
    play.frames(1);
    // Takes back the step of that first frame, so the quarter turn starts from a known offset of
    // (-9, 0), which turns into (0, -9).
    go.transform().setPosition({1, 0, 0});
    play.world.findPath("Sun")->transform().setPosition({10, 0, 0});
    // runUntil counts from the world's start, so the second of turning has to be added to the time
    // already spent.
    float from = static_cast<float>(play.world.time().timeSinceStart);
    runUntil(from + 1.0f);
    // A quarter turn about where the target is now, 9 units off.
    EXPECT_TRUE(near(go.transform().position(), {10, -9, 0}, 0.1f));
}

TEST_F(DecorTest, SelfRotationTurnsAboutTheOwnAxisInPlace) {
    // Offset serves as the axis of the turn here and not as a displacement: pointing along -z, it
    // reverses the sense, so 60 degrees per second for 1 s reads as -60.
    engine::GameObject& go = build(R"({"objects": [{"name": "Wheel", "position": [3, 2, 0],
        "components": [{"type": "RotateAroundObject", "fields": {"rotateSelf": true,
         "speed": 60, "Offset": [0, 0, -1]}}]}]})",
                                   "Wheel");
    runUntil(1.0f);
    EXPECT_TRUE(near(go.transform().position(), {3, 2, 0}));
    EXPECT_NEAR(go.transform().rotation().zDegrees(), -60.0f, 0.5f);
}

// Neither a target nor rotateSelf is given. The component has to get through its frames with the
// empty reference and leave the position alone.
TEST_F(DecorTest, OrbitWithoutATargetStaysPut) {
    engine::GameObject& go = build(R"({"objects": [{"name": "Lost", "position": [1, 1, 0],
        "components": [{"type": "RotateAroundObject"}]}]})",
                                   "Lost");
    runUntil(1.0f);
    EXPECT_TRUE(near(go.transform().position(), {1, 1, 0}));
}

// The offset is side times speed times elapsed time: 1 * 0.1 * 5 = 0.5 on x, and 0 on y because
// side has no y part.
TEST_F(DecorTest, ScrollBackgroundOffsetIsAFunctionOfTime) {
    engine::GameObject& go = build(R"({"objects": [
        {"name": "Sky", "components": [
          {"type": "SpriteRenderer", "fields": {"sharedMaterial": "Players/GuideLine"}},
          {"type": "ScrollBackground", "fields": {"side": [1, 0], "speed": 0.1}}]},
        {"name": "Other", "components": [
          {"type": "SpriteRenderer", "fields": {"sharedMaterial": "Players/GuideLine"}}]}]})",
                                   "Sky");
    auto* renderer = go.GetComponent<engine::SpriteRenderer>();
    runUntil(5.0f);
    engine::Vector2 offset = renderer->mainTextureOffset();
    EXPECT_NEAR(offset.x, 0.5f, 1e-4f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-6f);
    // The renderer's own copy scrolls; the shared material asset stays where it was.
    auto* other = play.world.findPath("Other")->GetComponent<engine::SpriteRenderer>();
    // Both renderers were given the same material by name. Scrolling through the shared one would
    // move this object's texture as well.
    EXPECT_EQ(other->mainTextureOffset(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_NE(renderer->sharedMaterial(), other->sharedMaterial());
}

// Each axis has its own weight and sign: -0.5 * 0.2 * 2 = -0.2 and 2 * 0.2 * 2 = 0.8. Mover has no
// renderer of its own, so the offset can only arrive through the named reference.
TEST_F(DecorTest, ScrollBackgroundWeighsEachAxisAndUsesTheNamedRenderer) {
    build(R"({"objects": [
        {"name": "Far", "components": [{"type": "SpriteRenderer"}]},
        {"name": "Mover", "components": [{"type": "ScrollBackground",
          "fields": {"side": [-0.5, 2], "speed": 0.2, "renderer": "Far"}}]}]})",
          "Mover");
    runUntil(2.0f);
    engine::Vector2 offset =
        play.world.findPath("Far")->GetComponent<engine::SpriteRenderer>()->mainTextureOffset();
    EXPECT_NEAR(offset.x, -0.2f, 1e-4f);
    EXPECT_NEAR(offset.y, 0.8f, 1e-4f);
}

}  // namespace
}  // namespace decortest

// Easing curves and tweens: values over time, delays, loops and yoyo, completion, killing, and
// owners that go away.

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "platform/anim/easing.h"
#include "platform/anim/tween.h"

namespace animtest {
namespace {

using namespace engine;

struct EaseCase {
    Ease ease;
    float at;
    // Outside 0 to 1 for the curves that overshoot, so callers cannot take an eased value to be
    // within that range.
    float expected;
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easing, HasTheKnownShape) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(evaluateEase(c.ease, c.at), c.expected, 1e-4f);
    // Both ends must be exact, not just near, so that a finished tween lands on its target. Times
    // outside 0 to 1 are clamped to the ends, even for the curves that overshoot in between.
    EXPECT_EQ(evaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(evaluateEase(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(evaluateEase(c.ease, -3.0f), 0.0f);
    EXPECT_EQ(evaluateEase(c.ease, 7.0f), 1.0f);
}

// The in-out curves join two half-size copies of the basic shape. For InOutQuad, 0.25 gives 2 *
// 0.25 * 0.25 = 0.125, and 0.75 mirrors it as 1 - 0.125 = 0.875.
INSTANTIATE_TEST_SUITE_P(
    Tween, Easing,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
        EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
        EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f, 0.5f},
        // Back overshoots past the end before settling; in-back dips below 0.
        EaseCase{Ease::OutBack, 0.7f, 1.0802f}, EaseCase{Ease::InBack, 0.3f, -0.0802f},
        EaseCase{Ease::OutElastic, 0.1f, 1.25f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f}));

class Tweens : public AnimTest {
  protected:
    Tweens() { target = &world.CreateGameObject("Panel"); }
    GameObject* target;
};

TEST_F(Tweens, MovesFromWhereItStandsWhenTheDelayEnds) {
    target->transform().setLocalPosition({0, 0, 0});
    TweenDef def;
    def.durationSec = 0.5f;
    def.ease = Ease::Linear;
    def.delaySec = 0.25f;
    bool done = false;
    TweenId id = tweenLocalPosition(target->transform(), {10, 0, 0}, def);
    // A second tween on the same owner lasts 0.75 s, as long as the first one's delay and duration
    // together, and shows that the completion handler runs.
    animation->tweens().start(
        *target, {0.75f, Ease::Linear}, [](float) {}, [&] { done = true; });
    // Moved by someone else during the delay: the tween starts from there.
    frames(6);
    // Six frames are 0.1 s, still within the delay of 0.25 s. A start position read when the tween
    // was created would be 0 instead of 2.
    target->transform().setLocalPosition({2, 0, 0});
    frames(24);  // 0.25 s delay, then 0.25 s of 0.5
    // At 0.5 s the tween is halfway from 2 to 10, so x is 2 + 8 * 0.5 = 6. Starting from 0 it
    // would be 5, which is outside the tolerance.
    EXPECT_NEAR(target->transform().localPosition().x, 6.0f, 0.2f);
    EXPECT_TRUE(animation->tweens().isRunning(id));
    // 46 frames in all are about 0.767 s, one frame past the end at 0.75 s.
    frames(16);
    EXPECT_EQ(target->transform().localPosition().x, 10.0f);
    EXPECT_FALSE(animation->tweens().isRunning(id));
    EXPECT_TRUE(done);
}

TEST_F(Tweens, ScaleOvershootsWithBackAndEndsExactly) {
    TweenDef def{0.3f, Ease::OutBack};
    tweenLocalScale(target->transform(), {2, 2, 1}, def);
    float most = 0.0f;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // The overshoot shows only while the tween runs, so the largest scale is gathered frame by
        // frame. The end value alone would not reveal it.
        most = std::max(most, target->transform().localScale().x);
    }
    EXPECT_GT(most, 2.0f);
    EXPECT_EQ(target->transform().localScale(), (Vector3{2, 2, 1}));
}

TEST_F(Tweens, LoopsAndYoyoEndWhereTheyShould) {
    std::vector<float> seen;
    TweenDef def{0.1f, Ease::Linear};
    // With yoyo, the second loop runs backwards: 0 to 1, then 1 to 0. Together they take 0.2 s, 12
    // frames, so the tween has ended and left the runner well within 20.
    def.loops = 2;
    def.yoyo = true;
    animation->tweens().start(*target, def, [&](float k) { seen.push_back(k); });
    frames(20);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 0.0f);  // there and back
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 0.9f);
    EXPECT_EQ(animation->tweens().size(), 0u);

    seen.clear();
    // Zero loops means no end. After 120 frames, 2 s or 20 passes of 0.1 s, it still runs and has
    // to be killed.
    def.loops = 0;
    TweenId forever = animation->tweens().start(*target, def, [&](float k) { seen.push_back(k); });
    frames(120);
    EXPECT_TRUE(animation->tweens().isRunning(forever));
    animation->tweens().kill(forever);
    frames(1);
    EXPECT_EQ(animation->tweens().size(), 0u);
}

TEST_F(Tweens, KillWithCompleteJumpsToTheEnd) {
    float value = 0.0f;
    bool done = false;
    TweenId id = tweenFloat(
        target->AddComponent<AnimProbe>(), 0.0f, 1.0f, {2.0f, Ease::InQuad},
        [&](float v) { value = v; }, [&] { done = true; });
    frames(3);
    // 0.05 s of 2 s is 0.025, and squared by InQuad that is about 0.0006.
    EXPECT_LT(value, 0.1f);
    // Passing true applies the end value and calls the completion handler within the call itself,
    // with no frame in between.
    animation->tweens().kill(id, true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(Tweens, EndWhenTheirOwnerIsDestroyed) {
    int calls = 0;
    animation->tweens().start(*target, {1.0f, Ease::Linear}, [&](float) { ++calls; });
    frames(2);
    world.Destroy(*target);
    frames(1);
    // Read after the frame that follows the destruction, so the test does not depend on whether
    // the tween is called once more in that frame.
    const int before = calls;
    frames(10);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(animation->tweens().size(), 0u);
}

TEST_F(Tweens, AThrowingHandlerIsLoggedAndOthersGoOn) {
    int other = 0;
    animation->tweens().start(*target, {0.5f, Ease::Linear},
                              [](float) { throw std::runtime_error("bad"); });
    // Started after the throwing tween, so its count of 2 over two frames shows that the exception
    // does not cut the runner's pass short.
    animation->tweens().start(*target, {0.5f, Ease::Linear}, [&](float) { ++other; });
    frames(2);
    EXPECT_TRUE(logged("Exception in Tween: bad"));
    EXPECT_EQ(other, 2);
}

TEST_F(Tweens, ATweenStartedFromACompletionRunsNextFrame) {
    std::vector<std::string> order;
    TweenRunner& tweens = animation->tweens();
    // A tween of zero length still calls its update once and completes in the same frame. The one
    // started by its completion handler has to wait for the next frame, so a chain of such tweens
    // takes one frame per link and cannot keep a single frame going for ever.
    tweens.start(
        *target, {0.0f, Ease::Linear}, [&](float) { order.push_back("first"); },
        [&] {
            tweens.start(*target, {0.0f, Ease::Linear}, [&](float) { order.push_back("second"); });
        });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace animtest

// Animator state machines: transitions on bools and triggers, exit times, any-state transitions,
// curves on transforms and component fields, events, trigger reset, Rebind, enabling; and reduced
// motion holding what is only for show.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "anim_test_support.h"
#include "platform/data/resources.h"
#include "platform/data/scene_loader.h"

namespace animtest {
namespace {

using namespace engine;

TEST_F(AnimTest, StartsInTheDefaultStateWithDefaultParameters) {
    Animator& a = makeKicker();
    ASSERT_TRUE(a.isInitialized()) << (logLines.empty() ? "" : logLines.front());
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FALSE(a.GetBool("Ready"));
    EXPECT_FLOAT_EQ(a.GetFloat("Power"), 0.5f);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(AnimTest, ABoolMovesBetweenStatesAndTheClipPosesTheChild) {
    Animator& a = makeKicker();
    a.SetBool("Ready", true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Ready");
    // Entered this frame: the first pose shows at once.
    EXPECT_NEAR(armAngle(), 0.0f, 1e-3f);
    frames(6);
    EXPECT_NEAR(armAngle(), -20.0f, 0.01f);
    EXPECT_NEAR(probe->glow, 0.5f, 1e-4f);
    frames(30);
    EXPECT_NEAR(armAngle(), -40.0f, 0.01f);  // holds the last key
    a.SetBool("Ready", false);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
    // Idle does not animate the arm or the glow: they get their values from before animation.
    EXPECT_NEAR(armAngle(), 0.0f, 1e-3f);
    EXPECT_EQ(probe->glow, 0.0f);
}

TEST_F(AnimTest, ATriggerIsSpentByTheTransitionThatUsesIt) {
    Animator& a = makeKicker();
    a.SetBool("Ready", true);
    frames(2);
    a.SetTrigger("Kick");
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Kick");
    // Kick returns to Idle at its end (30 frames), then Ready again: no second kick.
    frames(30);
    EXPECT_EQ(a.currentStateName(), "Idle");
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Ready");
    frames(40);
    EXPECT_EQ(a.currentStateName(), "Ready");
}

TEST_F(AnimTest, ATriggerSetWhereNoTransitionUsesItWaitsUntilOneDoes) {
    Animator& a = makeKicker();
    a.SetTrigger("Kick");
    frames(10);
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.SetBool("Ready", true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Ready");
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Kick");
}

TEST_F(AnimTest, ResetTriggerClearsAWaitingTrigger) {
    Animator& a = makeKicker();
    a.SetTrigger("Kick");
    frames(3);
    a.ResetTrigger("Kick");
    a.SetBool("Ready", true);
    frames(20);
    EXPECT_EQ(a.currentStateName(), "Ready");
}

TEST_F(AnimTest, AnExitTimeTransitionWaitsForTheEndOfTheClip) {
    Animator& a = makeKicker();
    a.SetBool("Ready", true);
    frames(1);
    a.SetTrigger("Kick");
    frames(1);
    ASSERT_EQ(a.currentStateName(), "Kick");
    // 0.5 s at 1/60 s a frame: 30 frames after entering, the clip has played to its end.
    frames(29);
    EXPECT_EQ(a.currentStateName(), "Kick");
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimTest, CurvesOnComponentFieldsKeepTheFieldsKind) {
    Animator& a = makeKicker();
    a.SetBool("Ready", true);
    frames(1);
    a.SetTrigger("Kick");
    frames(1);
    ASSERT_EQ(a.currentStateName(), "Kick");
    EXPECT_EQ(probe->label, "wind");
    EXPECT_EQ(kicker->transform().localPosition().y, 0.0f);
    frames(15);  // 0.25 s into the kick
    EXPECT_EQ(probe->count, 5);
    EXPECT_EQ(probe->label, "kick");
    EXPECT_EQ(kicker->transform().localPosition().y, 0.0f);  // a step key waits for its time
    frames(4);                                               // 19/60 s: past the step at 0.3 s
    EXPECT_EQ(kicker->transform().localPosition().y, 0.5f);
    // Between the keys (0.1 s, 60 degrees) and (0.5 s, 0 degrees).
    EXPECT_NEAR(armAngle(), 60.0f - 60.0f * (19.0f / 60.0f - 0.1f) / 0.4f, 0.05f);
}

TEST_F(AnimTest, EventsCallOperationsOfComponentsOnTheSameObjectOnce) {
    Animator& a = makeKicker();
    a.SetBool("Ready", true);
    frames(1);
    a.SetTrigger("Kick");
    frames(40);
    EXPECT_EQ(probe->count_of("KickBall"), 1u);
    EXPECT_EQ(loggedCount("AnimationEvent 'NobodyListens' has no receiver"), 1u);
}

TEST_F(AnimTest, EventsOfALoopingClipFireOnEveryLoop) {
    makeKicker();
    // The idle clip loops every 0.5 s with a blink at 0.1 s: 1.5 s gives three blinks.
    frames(90);
    EXPECT_EQ(probe->count_of("Blink"), 3u);
    // Long frames may pass several loops at once; each pass still calls.
    probe->calls.clear();
    frames(1, 1.0f);
    EXPECT_EQ(probe->count_of("Blink"), 2u);
}

TEST_F(AnimTest, AnyStateTransitionsReachFromEveryStateAndEventsAtTheStartFire) {
    Animator& a = makeKicker();
    a.SetBool("Ready", true);
    frames(2);
    a.SetTrigger("OnDead");
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Dead");
    EXPECT_FALSE(face->activeSelf());
    EXPECT_EQ(probe->count_of("Say(ouch)"), 1u);
    // Not again into itself while it plays.
    a.SetTrigger("OnDead");
    frames(5);
    EXPECT_EQ(probe->count_of("Say(ouch)"), 1u);
}

TEST_F(AnimTest, RebindReturnsToTheDefaultStateParametersAndPose) {
    Animator& a = makeKicker();
    a.SetBool("Ready", true);
    frames(20);
    a.SetTrigger("OnDead");
    frames(1);
    ASSERT_FALSE(face->activeSelf());
    a.SetFloat("Power", 2.0f);
    a.Rebind();
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_TRUE(face->activeSelf());
    EXPECT_NEAR(armAngle(), 0.0f, 1e-3f);
    EXPECT_FALSE(a.GetBool("Ready"));
    EXPECT_FLOAT_EQ(a.GetFloat("Power"), 0.5f);
    frames(5);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimTest, ADisabledAnimatorHoldsItsPoseAndStartsOverWhenEnabled) {
    Animator& a = makeKicker();
    a.SetBool("Ready", true);
    frames(7);
    const float held = armAngle();
    a.setEnabled(false);
    frames(20);
    EXPECT_EQ(armAngle(), held);
    a.setEnabled(true);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FALSE(a.GetBool("Ready"));
    // Unless it is told to keep its state.
    a.keepAnimatorStateOnDisable = true;
    a.SetBool("Ready", true);
    frames(2);
    a.setEnabled(false);
    a.setEnabled(true);
    EXPECT_EQ(a.currentStateName(), "Ready");
}

TEST_F(AnimTest, PlayJumpsToAStateAndUnknownNamesAreReportedOnce) {
    Animator& a = makeKicker();
    a.PlayAt("Kick", 0.5f);
    EXPECT_EQ(a.currentStateName(), "Kick");
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-5f);
    a.Play("Fly");
    a.Play("Fly");
    a.SetBool("Jump", true);
    a.SetTrigger("Ready");  // a bool, not a trigger
    EXPECT_EQ(a.currentStateName(), "Kick");
    EXPECT_EQ(loggedCount("Play: no state 'Fly'"), 1u);
    EXPECT_TRUE(logged("Animator on 'Kicker': parameter 'Jump' does not exist"));
    EXPECT_TRUE(logged("parameter 'Ready' is of another type"));
}

TEST_F(AnimTest, MissingTargetsAreReportedAndTheRestStillAnimates) {
    Animator& a = makeKicker();
    world.Destroy(*arm);
    frames(1);
    a.Rebind();
    EXPECT_TRUE(logged("'localRotation.z': no child 'Arm'"));
    a.SetBool("Ready", true);
    frames(7);
    EXPECT_NEAR(probe->glow, 0.5f, 1e-4f);
}

TEST_F(AnimTest, AnimatorAndControllerFromSceneData) {
    const char* scene = R"({"objects": [{"name": "Kicker", "components": [
        {"type": "AnimProbe"},
        {"type": "Animator", "fields": {"controller": "anim/kicker.controller.json"}}],
      "children": [{"name": "Arm"}, {"name": "Face"}]}]})";
    loadSceneObjects(world, Json::parse(scene), "kicker.scene.json");
    auto* a = world.findPath("Kicker")->GetComponent<Animator>();
    ASSERT_TRUE(a && a->isInitialized());
    frames(1);
    EXPECT_GT(world.findPath("Kicker")->transform().localScale().x, 1.0f);
    // A missing controller file is reported with its path, and the animator stays idle.
    const char* broken = R"({"objects": [{"name": "Other", "components": [
        {"type": "Animator", "fields": {"controller": "anim/none.controller.json"}}]}]})";
    loadSceneObjects(world, Json::parse(broken), "other.scene.json");
    EXPECT_TRUE(logged("anim/none.controller.json: no such file in the asset folders"));
    frames(2);
}

struct StillCase {
    const char* name;
    bool reducedMotion;
    bool animatorDecorative;  // the whole animator is for show
    bool readyDecorative;     // only its Ready state is
    float readyArmDeg;        // 0.2 s into Ready (its first pose is 0, its last -40)
    bool kickPlays;           // the Kick state moves the arm and calls its event
};

class ReducedMotion : public AnimTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(ReducedMotion, HoldsWhatIsForShowAndLetsTheRestPlay) {
    const StillCase& c = GetParam();
    Animator& a = makeKicker();
    ASSERT_TRUE(a.isInitialized());
    auto marked = std::make_shared<AnimatorController>(*a.runtimeController());
    marked->states[static_cast<std::size_t>(marked->stateIndex("Ready"))].decorative =
        c.readyDecorative;
    a.setController(marked);
    a.decorative = c.animatorDecorative;
    animation->setReducedMotion(c.reducedMotion);

    a.SetBool("Ready", true);
    frames(1);
    ASSERT_EQ(a.currentStateName(), "Ready") << "a held state is still entered";
    frames(12);
    EXPECT_NEAR(armAngle(), c.readyArmDeg, 0.01f);
    // A trigger still leaves a held state.
    a.SetTrigger("Kick");
    frames(1);
    ASSERT_EQ(a.currentStateName(), "Kick");
    frames(6);
    EXPECT_EQ(std::abs(armAngle() - 60.0f) < 1.0f, c.kickPlays) << armAngle();
    frames(12);
    EXPECT_EQ(probe->count_of("KickBall"), c.kickPlays ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    States, ReducedMotion,
    ::testing::Values(StillCase{"MotionAllowed", false, false, true, -40.0f, true},
                      StillCase{"DecorativeStateHeld", true, false, true, 0.0f, true},
                      StillCase{"NothingMarked", true, false, false, -40.0f, true},
                      StillCase{"DecorativeAnimatorHeldThroughout", true, true, false, 0.0f,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace animtest

// The order in which the world calls components: creation, enabling, the first frame, every
// frame, every physics step, disabling and destruction.

#include <gmock/gmock.h>

#include "core_test_support.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifeCycle = CoreTest;

TEST_F(LifeCycle, AwakeAndOnEnableAtCreationThenStartOnceBeforeTheFirstUpdate) {
    spawn("a");
    // Both calls happen inside spawn, before any frame runs. Start is left for the first tick.
    EXPECT_THAT(journal.lines, ElementsAre("a.Awake", "a.OnEnable"));

    journal.clear();
    frames(1);
    // Filtering by hook keeps the check independent of physics steps, whose number depends on
    // accumulated time.
    EXPECT_THAT(journal.only({"Start", "Update", "LateUpdate"}),
                ElementsAre("a.Start", "a.Update", "a.LateUpdate"));

    journal.clear();
    frames(1);
    EXPECT_THAT(journal.only({"Start", "Update", "LateUpdate"}),
                ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifeCycle, EveryUpdateOfTheFrameRunsBeforeAnyLateUpdate) {
    spawn("a");
    spawn("b");
    // This first frame gets Start out of the way, so the next one holds only the regular calls.
    frames(1);
    journal.clear();
    frames(1);
    EXPECT_THAT(journal.only({"Update", "LateUpdate"}),
                ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifeCycle, FixedUpdateRunsBeforeUpdateAndSeesTheFixedStepAsFrameTime) {
    Probe& p = spawn("a");
    std::vector<float> deltas;
    p.on = [&](Probe& self, std::string_view hook) {
        // The time is read inside the hook, because the world shows a different deltaTime
        // depending on the phase it is in.
        if (hook == "FixedUpdate" || hook == "Update")
            deltas.push_back(self.world().time().deltaTime);
    };
    frames(1, 0.05f);  // two physics steps in one long frame
    EXPECT_THAT(journal.only({"FixedUpdate", "Update"}),
                ElementsAre("a.FixedUpdate", "a.FixedUpdate", "a.Update"));
    // 0.05 s holds two steps of 0.02 s and leaves 0.01 s over. The frame's own delta has to be put
    // back after the physics steps, or Update would see 0.02 as well.
    EXPECT_THAT(deltas, ElementsAre(0.02f, 0.02f, 0.05f));
}

// frameCount frames of frameSec each must give expectedSteps physics steps in total, not per
// frame.
struct FixedStepCase {
    const char* name;
    float frameSec;
    int frameCount;
    int expectedSteps;
};

class FixedSteps : public CoreTest, public ::testing::WithParamInterface<FixedStepCase> {};

// Physics steps come from an accumulator of frame time, 0.02 s each.
TEST_P(FixedSteps, StepCountFollowsTheAccumulatedFrameTime) {
    const FixedStepCase& c = GetParam();
    spawn("a");

    // Counts steps as a world system sees them, to show that systems and components get the same
    // number.
    struct CountSteps : engine::WorldSystem {
        int steps = 0;
        void fixedStep(float dtSec) override {
            EXPECT_FLOAT_EQ(dtSec, 0.02f);
            ++steps;
        }
    } system;
    world.addSystem(system);

    frames(c.frameCount, c.frameSec);
    EXPECT_EQ(static_cast<int>(journal.count("a.FixedUpdate")), c.expectedSteps);
    EXPECT_EQ(system.steps, c.expectedSteps);
    // The system is a local of this test and the world outlives it, so it has to be removed before
    // the test returns.
    world.removeSystem(system);
}

// The total time divided by 0.02, rounded down. One frame of 1/60 s is 0.0167 s and gives 0 steps,
// two are 0.033 s and give 1, five are 0.083 s and give 4. The other cases end exactly on a
// multiple, such as 2 x 0.05 s for 5 steps, so time lost to rounding would show as a step too few.
INSTANTIATE_TEST_SUITE_P(Accumulator, FixedSteps,
                         ::testing::Values(FixedStepCase{"OneSixtiethOnce", kFrame, 1, 0},
                                           FixedStepCase{"OneSixtiethTwice", kFrame, 2, 1},
                                           FixedStepCase{"OneSixtiethFiveTimes", kFrame, 5, 4},
                                           FixedStepCase{"OneSixtiethOneSecond", kFrame, 60, 50},
                                           FixedStepCase{"ExactlyTheStep", 0.02f, 10, 10},
                                           FixedStepCase{"OneThirtiethThreeTimes", 1.0f / 30.0f, 3,
                                                         5},
                                           FixedStepCase{"LongFrame", 0.05f, 2, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Execution order per type overrides creation order in every phase; ties keep creation order.
TEST_F(LifeCycle, ExecutionOrderPerTypeOverridesCreationOrder) {
    // The creation order is mixed on purpose: the type that must run last is made first.
    spawn<LateProbe>("late");
    spawn<Probe>("plain1");
    spawn<EarlyProbe>("early");
    spawn<Probe>("plain2");
    journal.clear();
    frames(3);  // three frames of 1/60 s hold two physics steps

    for (std::string_view hook : {"Start", "FixedUpdate", "Update", "LateUpdate"}) {
        std::vector<std::string> seen;
        // Keeps the first sighting of each line, since three frames repeat most hooks. The dot in
        // the suffix matters: "a.LateUpdate" ends with "Update" but not with ".Update".
        for (const auto& line : journal.lines)
            if (line.ends_with(std::string(".") + std::string(hook)) &&
                std::find(seen.begin(), seen.end(), line) == seen.end())
                seen.push_back(line);
        std::string h(hook);
        EXPECT_THAT(seen, ElementsAre("early." + h, "plain1." + h, "plain2." + h, "late." + h))
            << hook;
    }
}

// A loader builds objects silently, then wakes them in execution order.
TEST_F(LifeCycle, BuiltObjectsAwakeInExecutionOrder) {
    world.beginBuild();
    auto& root = world.CreateGameObject("root");
    attachProbe<LateProbe>(root, "late");
    auto& child = world.CreateGameObject("child", &root.transform());
    attachProbe<Probe>(child, "plain");
    attachProbe<EarlyProbe>(child, "early");
    EXPECT_THAT(journal.lines, IsEmpty());

    // Only the root is passed, yet the child's components wake too. The order spans objects, so
    // "early" on the child comes before "late" on the root, and each component gets Awake and
    // OnEnable together before the next one's turn.
    world.finishBuild({&root});
    EXPECT_THAT(journal.lines, ElementsAre("early.Awake", "early.OnEnable", "plain.Awake",
                                           "plain.OnEnable", "late.Awake", "late.OnEnable"));
}

// Something spawned during a frame starts on the next frame and is not updated in the frame
// it was born in, whichever phase spawned it.
TEST_F(LifeCycle, ObjectSpawnedDuringAFrameStartsNextFrame) {
    for (std::string_view phase : {"Update", "LateUpdate", "FixedUpdate"}) {
        SCOPED_TRACE(phase);
        journal.clear();
        // Each phase gets a world of its own, so leftover physics time and older objects can't
        // carry over. Its probes still write to the fixture's journal.
        engine::World local;
        local.log().setStderrEnabled(false);
        bool spawned = false;
        auto& spawnerObject = local.CreateGameObject("spawner");
        Probe& spawner = attachProbe(spawnerObject, "spawner");
        spawner.on = [&, phase](Probe& self, std::string_view hook) {
            // Without the flag the spawner would make another child every time the phase comes
            // round.
            if (hook != phase || spawned) return;
            spawned = true;
            attachProbe(self.world().CreateGameObject("child"), "child");
        };
        // Enough frame time for one physics step in the first frame.
        local.tick(0.025f);
        EXPECT_TRUE(spawned);
        EXPECT_THAT(journal.of("child"), ElementsAre("child.Awake", "child.OnEnable"));

        journal.clear();
        // The first tick left 0.005 s over, so this one has 0.03 s and runs a physics step as
        // well. That is why the child's list isn't checked in full, only that Start comes first
        // and Update comes once.
        local.tick(0.025f);
        std::vector<std::string> child = journal.of("child");
        // Stops the test here if the child got too few calls, before the list is indexed.
        ASSERT_GE(child.size(), 2u);
        EXPECT_EQ(child[0], "child.Start");
        EXPECT_EQ(journal.count("child.Update"), 1u);
        // Empties the world while `spawned` still exists. The spawner's callback refers to it, and
        // being declared after the world it would be destroyed first.
        local.clear();
    }
}

// Two ways to switch a component off and on again. hideCalls is everything journalled from
// creation up to and including the hiding.
struct HiddenBeforeStartCase {
    const char* name;
    std::function<void(Probe&)> hide;
    std::function<void(Probe&)> show;
    std::vector<std::string> hideCalls;
};

class HiddenBeforeStart : public CoreTest,
                          public ::testing::WithParamInterface<HiddenBeforeStartCase> {};

// A component switched off before its first frame gets no Start until switched on; then it gets
// Start and Update in its next frame.
TEST_P(HiddenBeforeStart, StartWaitsUntilEnabled) {
    const auto& c = GetParam();
    Probe& p = spawn("a");
    c.hide(p);
    EXPECT_THAT(journal.lines, ::testing::ContainerEq(c.hideCalls));

    journal.clear();
    frames(5);
    EXPECT_THAT(journal.lines, IsEmpty());

    c.show(p);
    // Showing it again brings OnEnable alone: Awake has already run, and Start waits for the next
    // frame.
    EXPECT_THAT(journal.lines, ElementsAre("a.OnEnable"));
    journal.clear();
    frames(1);
    EXPECT_THAT(journal.only({"Start", "Update", "LateUpdate"}),
                ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    EXPECT_EQ(journal.count("a.Start"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenBeforeStart,
    ::testing::Values(HiddenBeforeStartCase{"ComponentDisabled",
                                            [](Probe& p) { p.setEnabled(false); },
                                            [](Probe& p) { p.setEnabled(true); },
                                            {"a.Awake", "a.OnEnable", "a.OnDisable"}},
                      HiddenBeforeStartCase{"ObjectDeactivated",
                                            [](Probe& p) { p.gameObject().SetActive(false); },
                                            [](Probe& p) { p.gameObject().SetActive(true); },
                                            {"a.Awake", "a.OnEnable", "a.OnDisable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeCycle, DisabledWhileBeingAddedGetsAwakeButNoOnEnable) {
    auto& go = world.CreateGameObject("a");
    // The build phase delays Awake, which leaves room to disable the component before it wakes. It
    // was never enabled, so no OnDisable is written either.
    world.beginBuild();
    Probe& p = attachProbe(go, "a");
    p.setEnabled(false);
    world.finishBuild({&go});
    EXPECT_THAT(journal.lines, ElementsAre("a.Awake"));
    frames(2);
    EXPECT_THAT(journal.lines, ElementsAre("a.Awake"));
    p.setEnabled(true);
    frames(1);
    // The journal was never cleared, so this list covers the component's whole life and shows that
    // Awake came only once.
    EXPECT_THAT(journal.only({"Awake", "OnEnable", "Start", "Update"}),
                ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update"));
}

TEST_F(LifeCycle, InactiveParentHoldsBackAwakeUntilActivated) {
    auto& parent = world.CreateGameObject("parent");
    parent.SetActive(false);
    Probe& child = spawn("child", &parent.transform());
    auto& own = world.CreateGameObject("own");
    // The second way to be held back: here the object itself is inactive, not its parent. It is
    // never activated, so "own" stays silent to the end.
    own.SetActive(false);
    attachProbe(own, "own");
    frames(3);
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_FALSE(child.isActiveAndEnabled());

    parent.SetActive(true);
    // Activating the parent wakes the child inside the call, without waiting for a frame.
    EXPECT_THAT(journal.lines, ElementsAre("child.Awake", "child.OnEnable"));
    journal.clear();
    frames(1);
    EXPECT_THAT(journal.only({"Start", "Update"}), ElementsAre("child.Start", "child.Update"));

    // Awake and Start never repeat; hiding and showing only disables and enables.
    journal.clear();
    parent.SetActive(false);
    frames(2);
    parent.SetActive(true);
    frames(1);
    EXPECT_THAT(journal.only({"Awake", "OnEnable", "Start", "Update", "OnDisable"}),
                ElementsAre("child.OnDisable", "child.OnEnable", "child.Update"));
    EXPECT_TRUE(journal.of("own").empty());
}

TEST_F(LifeCycle, ActivatingAParentWhoseChildIsHiddenLeavesTheChildAsleep) {
    auto& parent = world.CreateGameObject("parent");
    parent.SetActive(false);
    Probe& child = spawn("child", &parent.transform());
    // The child is already asleep under its parent, so this only changes its own flag and calls
    // nothing.
    child.gameObject().SetActive(false);
    parent.SetActive(true);
    frames(1);
    EXPECT_THAT(journal.lines, IsEmpty());
    child.gameObject().SetActive(true);
    EXPECT_THAT(journal.lines, ElementsAre("child.Awake", "child.OnEnable"));
}

TEST_F(LifeCycle, InactiveObjectsGetNoFrameCalls) {
    Probe& p = spawn("a");
    frames(1);
    p.gameObject().SetActive(false);
    // Drops the OnDisable written by the line above.
    journal.clear();
    frames(10);
    // Focus changes skip hidden objects just as the frame hooks do.
    world.setApplicationFocus(false);
    EXPECT_THAT(journal.lines, IsEmpty());
}

TEST_F(LifeCycle, OnDisableOnDeactivateAndBeforeOnDestroy) {
    Probe& a = spawn("a");
    Probe& b = spawn("b");
    frames(1);
    journal.clear();

    a.gameObject().SetActive(false);
    EXPECT_THAT(journal.lines, ElementsAre("a.OnDisable"));

    journal.clear();
    world.Destroy(a.gameObject());  // already hidden: no second OnDisable
    world.Destroy(b.gameObject());
    EXPECT_THAT(journal.only({"OnDisable", "OnDestroy"}), IsEmpty());  // deferred to frame end
    frames(1);
    // "a" was disabled when it was hidden, so it gets OnDestroy alone. "b" was still enabled and
    // gets OnDisable first.
    EXPECT_THAT(journal.only({"OnDisable", "OnDestroy"}),
                ElementsAre("a.OnDestroy", "b.OnDisable", "b.OnDestroy"));
}

TEST_F(LifeCycle, OnDestroyOnlyWhenAwakeRan) {
    auto& parent = world.CreateGameObject("parent");
    parent.SetActive(false);
    Probe& child = spawn("child", &parent.transform());
    // The component never woke and so leaves no trace in the journal; the emptied Ref is the only
    // sign that it was really destroyed.
    engine::Ref<Probe> ref(child);
    world.Destroy(parent);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_THAT(journal.lines, IsEmpty());
}

TEST_F(LifeCycle, FocusLossAndReturnReachActiveComponents) {
    spawn("a");
    Probe& b = spawn("b");
    b.setEnabled(false);
    journal.clear();
    world.setApplicationFocus(false);
    world.setApplicationFocus(true);
    // "b" sits on an active object but is itself disabled, which is enough to leave it out.
    EXPECT_THAT(journal.lines, ElementsAre("a.Focus(false)", "a.Focus(true)"));
}

// A failing call is logged in one line naming the component and the hook; the frame goes on.
TEST_F(LifeCycle, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    Probe& a = spawn("a");
    spawn("b");
    a.on = [](Probe&, std::string_view hook) {
        if (hook == "Update") throw std::runtime_error("boom");
    };
    // Two frames show that a throw costs only the call that threw: "a" isn't switched off, and its
    // LateUpdate still runs in both.
    frames(2);
    EXPECT_EQ(journal.count("b.Update"), 2u);
    EXPECT_EQ(journal.count("a.LateUpdate"), 2u);
    EXPECT_TRUE(logged("Exception in Probe.Update: boom"));
}

TEST_F(LifeCycle, ComponentAddedToAnActiveObjectWakesAtOnce) {
    Probe& a = spawn("a");
    frames(1);
    journal.clear();
    attachProbe(a.gameObject(), "b");
    EXPECT_THAT(journal.lines, ElementsAre("b.Awake", "b.OnEnable"));
    frames(1);
    // The newcomer's Start comes even before the Update of the older "a", because pending Starts
    // are run before the first Update of the frame.
    EXPECT_THAT(journal.only({"Start", "Update"}), ElementsAre("b.Start", "a.Update", "b.Update"));
}

// Deactivating an object in its own Awake leaves the rest of it asleep but consistent.
TEST_F(LifeCycle, HidingItselfInAwakeStopsEnablingThatObject) {
    auto& go = world.CreateGameObject("go");
    // The object is hidden so that both probes can be attached, and `on` set, before any Awake
    // runs.
    go.SetActive(false);
    Probe& first = attachProbe(go, "first");
    attachProbe(go, "second");
    first.on = [](Probe& self, std::string_view hook) {
        if (hook == "Awake") self.gameObject().SetActive(false);
    };
    go.SetActive(true);
    // Once the first Awake hides the object, "first" gets no OnEnable and "second" isn't woken at
    // all. No OnDisable follows, since nothing had been enabled.
    EXPECT_THAT(journal.lines, ElementsAre("first.Awake"));
    frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("first.Awake"));

    // Removes the handler before the second try. Awake wouldn't repeat for "first" anyway: the
    // list below spans both activations and holds it once.
    first.on = nullptr;
    go.SetActive(true);
    frames(1);
    EXPECT_THAT(journal.only({"Awake", "OnEnable", "Start"}),
                ElementsAre("first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable",
                            "first.Start", "second.Start"));
}

// Components spawned by a Start get their own Start in the same pass, before any Update.
TEST_F(LifeCycle, ObjectSpawnedDuringStartStartsBeforeTheFirstUpdate) {
    Probe& spawner = spawn("spawner");
    spawner.on = [this](Probe& self, std::string_view hook) {
        if (hook == "Start") attachProbe(self.world().CreateGameObject("child"), "child");
    };
    journal.clear();
    frames(1);
    // The child also gets Update in this same frame, unlike one spawned during an update phase,
    // which waits for the next.
    EXPECT_THAT(journal.only({"Start", "Update"}),
                ElementsAre("spawner.Start", "child.Start", "spawner.Update", "child.Update"));
}

}  // namespace
}  // namespace coretest

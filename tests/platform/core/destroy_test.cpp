// Destroying objects and components: deferred to the end of the frame, or after a delay, and
// safe from inside any callback.

#include <gmock/gmock.h>

#include "core_test_support.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Destroying = CoreTest;

TEST_F(Destroying, ARefReadsEmptyOnceTheFrameEnds) {
    Probe& p = spawn("a");
    engine::Ref<engine::GameObject> object(p.gameObject());
    engine::Ref<Probe> component(p);
    frames(1);

    world.Destroy(object);
    // Still there for the rest of the frame, but marked and no longer found.
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->isBeingDestroyed());
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(world.findPath("a"), object.get());

    frames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(world.findPath("a"), nullptr);
    EXPECT_TRUE(world.roots().empty());
    EXPECT_THROW(object->name(), engine::NullReference);
}

TEST_F(Destroying, TheDestroyedGetNoFurtherFrameCalls) {
    Probe& a = spawn("a");
    Probe& b = spawn("b");
    a.on = [&b](Probe& self, std::string_view hook) {
        if (hook == "Update") self.world().Destroy(b.gameObject());
    };
    frames(1);
    EXPECT_THAT(journal.of("b"),
                ElementsAre("b.Awake", "b.OnEnable", "b.Start", "b.OnDisable", "b.OnDestroy"));
}

struct VictimCase {
    const char* name;
    /// Who is destroyed, chosen from the three probes (parent, child, other).
    std::function<engine::Object&(Probe& parent, Probe& child, Probe& other)> victim;
    /// The probes that must be gone after the frame.
    std::vector<std::string> gone;
};

class DestroyFromCallback : public CoreTest, public ::testing::WithParamInterface<VictimCase> {};

// The child destroys something in each of its callbacks in turn; nothing dangles and the victims
// are told (OnDisable then OnDestroy) at the end of the frame.
TEST_P(DestroyFromCallback, IsSafeInEveryHook) {
    for (std::string_view hook : {"Start", "FixedUpdate", "Update", "LateUpdate"}) {
        SCOPED_TRACE(hook);
        journal.clear();
        world.clear();
        Probe& parent = spawn("parent");
        Probe& child = spawn("child", &parent.transform());
        Probe& other = spawn("other");
        engine::Ref<Probe> refs[] = {parent, child, other};
        const char* labels[] = {"parent", "child", "other"};
        bool done = false;
        child.on = [&, hook](Probe& self, std::string_view now) {
            if (now != hook || done) return;
            done = true;
            self.world().Destroy(GetParam().victim(parent, self, other));
        };
        frames(2, 0.025f);
        ASSERT_TRUE(done);
        for (int i = 0; i < 3; ++i) {
            const auto& gone = GetParam().gone;
            bool shouldBeGone = std::find(gone.begin(), gone.end(), labels[i]) != gone.end();
            EXPECT_EQ(static_cast<bool>(refs[i]), !shouldBeGone) << labels[i];
        }
        for (const std::string& label : GetParam().gone) {
            auto calls = journal.of(label);
            ASSERT_GE(calls.size(), 2u) << label;
            EXPECT_EQ(calls[calls.size() - 2], label + ".OnDisable");
            EXPECT_EQ(calls.back(), label + ".OnDestroy");
            EXPECT_EQ(journal.count(label + ".OnDestroy"), 1u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Victims, DestroyFromCallback,
    ::testing::Values(VictimCase{"ItsOwnObject",
                                 [](Probe&, Probe& child, Probe&) -> engine::Object& {
                                     return child.gameObject();
                                 },
                                 {"child"}},
                      VictimCase{"ItsParent",
                                 [](Probe& parent, Probe&, Probe&) -> engine::Object& {
                                     return parent.gameObject();
                                 },
                                 {"parent", "child"}},
                      VictimCase{
                          "ItselfAlone",
                          [](Probe&, Probe& child, Probe&) -> engine::Object& { return child; },
                          {"child"}},
                      VictimCase{"AnotherObject",
                                 [](Probe&, Probe&, Probe& other) -> engine::Object& {
                                     return other.gameObject();
                                 },
                                 {"other"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Destroying, DestroyingAComponentLeavesItsObject) {
    Probe& a = spawn("a");
    Probe& b = attachProbe(a.gameObject(), "b");
    engine::Ref<Probe> refA(a), refB(b);
    engine::Ref<engine::GameObject> object(a.gameObject());
    frames(1);
    journal.clear();

    world.Destroy(b);
    frames(1);
    EXPECT_FALSE(refB);
    ASSERT_TRUE(refA);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetComponents<Probe>(), std::vector<Probe*>{refA.get()});
    EXPECT_EQ(object->components().size(), 2u);  // the transform and a
    EXPECT_THAT(journal.of("b"), ElementsAre("b.OnDisable", "b.OnDestroy"));
    EXPECT_EQ(journal.count("a.Update"), 1u);
}

TEST_F(Destroying, AComponentAloneCanBeDestroyedAfterADelay) {
    Probe& a = spawn("a");
    Probe& b = attachProbe(a.gameObject(), "b");
    engine::Ref<Probe> refB(b);
    world.Destroy(b, 0.5f);
    frames(29);
    EXPECT_TRUE(refB);
    frames(1);
    EXPECT_FALSE(refB);
    EXPECT_EQ(journal.count("b.Update"), 30u);
    EXPECT_EQ(a.gameObject().GetComponent<Probe>(), &a);
}

// A ball scheduled to vanish at the end of its lifetime may be asked to go sooner (it came to
// rest on a target); whichever request falls due first takes it.
TEST_F(Destroying, TheEarliestOfSeveralDelayedRequestsTakesTheObject) {
    struct Case {
        float first, second;
        int framesUntilGone;
    };
    for (Case c : {Case{2.0f, 0.5f, 30}, Case{0.5f, 2.0f, 30}, Case{1.0f, 0.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        Probe& p = spawn("p");
        engine::Ref<engine::GameObject> object(p.gameObject());
        world.Destroy(p.gameObject(), c.first);
        world.Destroy(p.gameObject(), c.second);
        frames(c.framesUntilGone - 1);
        EXPECT_TRUE(object);
        frames(1);
        EXPECT_FALSE(object);
        frames(150);  // the later request finds nothing and harms nothing
        EXPECT_FALSE(object);
    }
}

TEST_F(Destroying, ATransformCannotBeDestroyed) {
    Probe& a = spawn("a");
    world.Destroy(a.transform());
    frames(1);
    EXPECT_EQ(a.gameObject().GetComponent<engine::Transform>(), &a.transform());
    EXPECT_EQ(journal.count("a.OnDestroy"), 0u);
    EXPECT_TRUE(logged("Can't destroy the Transform of 'a'"));
}

// Destroy is deferred, so a child taken out of a doomed parent before the frame ends is spared,
// unless it was itself destroyed.
TEST_F(Destroying, AChildMovedOutOfADoomedParentIsSpared) {
    Probe& parent = spawn("parent");
    Probe& kept = spawn("kept", &parent.transform());
    Probe& doomed = spawn("doomed", &parent.transform());
    engine::Ref<Probe> refKept(kept), refDoomed(doomed), refParent(parent);
    frames(1);
    world.Destroy(parent.gameObject());
    world.Destroy(doomed.gameObject());
    EXPECT_TRUE(kept.isBeingDestroyed());
    kept.transform().SetParent(nullptr);
    doomed.transform().SetParent(nullptr);
    EXPECT_FALSE(kept.isBeingDestroyed());
    EXPECT_TRUE(kept.isActiveAndEnabled());
    frames(1);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refDoomed);
    ASSERT_TRUE(refKept);
    EXPECT_EQ(journal.count("kept.Update"), 2u);
    EXPECT_EQ(journal.count("kept.OnDestroy"), 0u);

    // Moving into a doomed object dooms, and a component added meanwhile sleeps until spared.
    auto& other = world.CreateGameObject("other");
    world.Destroy(other);
    kept.transform().SetParent(&other.transform());
    EXPECT_TRUE(kept.isBeingDestroyed());
    Probe& late = attachProbe(kept.gameObject(), "late");
    EXPECT_TRUE(journal.of("late").empty());
    kept.transform().SetParent(nullptr);
    EXPECT_THAT(journal.of("late"), ElementsAre("late.Awake", "late.OnEnable"));
    frames(1);
    EXPECT_TRUE(refKept);
    EXPECT_EQ(journal.count("late.Start"), 1u);
    (void)late;
}

TEST_F(Destroying, AnAbandonedBuildLeavesNothingBehind) {
    auto& existing = world.CreateGameObject("existing");
    world.beginBuild();
    auto& root = world.CreateGameObject("built");
    Probe& p = attachProbe(root, "built");
    spawn("child", &root.transform());
    auto& underExisting = world.CreateGameObject("underExisting", &existing.transform());
    world.DontDestroyOnLoad(root);
    engine::Ref<Probe> ref(p);
    world.abandonBuild({&root, &underExisting});
    EXPECT_FALSE(ref);
    EXPECT_FALSE(world.building());
    EXPECT_THAT(world.roots(), ElementsAre(&existing));
    EXPECT_EQ(existing.transform().childCount(), 0u);
    frames(2);
    EXPECT_THAT(journal.lines, IsEmpty());
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(world.isPersistent(world.CreateGameObject("new")));
}

struct DelayCase {
    const char* name;
    float delaySec;
    int framesBeforeDestroy;  // frames ticked before Destroy is called
    int freedAtFrame;         // the frame at whose end the object is gone
};

class DelayedDestroy : public CoreTest, public ::testing::WithParamInterface<DelayCase> {};

// Destroy(obj, s) frees the object at the end of the first frame whose game time reaches s.
TEST_P(DelayedDestroy, FreesAfterTheDelayInGameTime) {
    const auto& c = GetParam();
    Probe& p = spawn("a");
    engine::Ref<Probe> ref(p);
    frames(c.framesBeforeDestroy);
    world.Destroy(p.gameObject(), c.delaySec);
    EXPECT_FALSE(p.isBeingDestroyed());

    frames(c.freedAtFrame - c.framesBeforeDestroy - 1);
    ASSERT_TRUE(ref) << "freed too early";
    EXPECT_EQ(journal.count("a.OnDestroy"), 0u);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal.count("a.OnDestroy"), 1u);
    EXPECT_EQ(static_cast<int>(journal.count("a.Update")), c.freedAtFrame);
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroy,
                         ::testing::Values(DelayCase{"OneAndAHalfSecondsFromStart", 1.5f, 0, 90},
                                           DelayCase{"OneAndAHalfSecondsLater", 1.5f, 10, 100},
                                           DelayCase{"HalfASecond", 0.5f, 3, 33},
                                           DelayCase{"LessThanAFrame", 0.001f, 5, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Destroying, DestroyAtOnceOvertakesADelayedDestroy) {
    Probe& p = spawn("a");
    engine::Ref<Probe> ref(p);
    world.Destroy(p.gameObject(), 5.0f);
    world.Destroy(p.gameObject());
    world.Destroy(p.gameObject());  // a second request changes nothing
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal.count("a.OnDestroy"), 1u);
    frames(400);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(Destroying, DestroyRequestedInOnDestroyIsDoneInTheSameFrame) {
    Probe& a = spawn("a");
    Probe& b = spawn("b");
    engine::Ref<Probe> refB(b);
    a.on = [&](Probe& self, std::string_view hook) {
        if (hook == "OnDestroy" && refB) self.world().Destroy(refB->gameObject());
    };
    world.Destroy(a.gameObject());
    frames(1);
    EXPECT_FALSE(refB);
    EXPECT_THAT(journal.only({"OnDisable", "OnDestroy"}),
                ElementsAre("a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"));
}

// What a dying object's callbacks add to it (children, components, adopted objects) goes with
// it; nothing is left pointing at freed memory.
TEST_F(Destroying, WhatTheDyingAddToThemselvesGoesWithThem) {
    Probe& dying = spawn("dying");
    Probe& adopted = spawn("adopted");
    engine::Ref<Probe> adoptedRef(adopted);
    engine::Ref<engine::GameObject> newChild;
    engine::Ref<Probe> newComponent;
    dying.on = [&](Probe& self, std::string_view hook) {
        if (hook == "OnDisable") {
            auto& child = self.world().CreateGameObject("late child", &self.transform());
            newChild.reset(&child);
            attachProbe(child, "latechild");
            newComponent.reset(&attachProbe(self.gameObject(), "latecomponent"));
        }
        if (hook == "OnDestroy" && adoptedRef) adoptedRef->transform().SetParent(&self.transform());
    };
    frames(1);
    world.Destroy(dying.gameObject());
    frames(1);
    EXPECT_FALSE(newChild);
    EXPECT_FALSE(newComponent);
    EXPECT_FALSE(adoptedRef);
    EXPECT_EQ(journal.count("adopted.OnDestroy"), 1u);
    EXPECT_TRUE(world.roots().empty());
    frames(2);
}

// Unloading the scene from inside a callback frees everything at once; the rest of the frame
// skips the freed and nothing reads freed memory.
TEST_F(Destroying, UnloadingTheSceneFromAnUpdateIsSafe) {
    Probe& a = spawn("a");
    Probe& b = spawn("b");
    engine::Ref<Probe> refA(a), refB(b);
    frames(1);
    journal.clear();
    a.on = [&](Probe& self, std::string_view hook) {
        if (hook != "Update") return;
        self.world().unloadScene();
        EXPECT_FALSE(refA);
        EXPECT_FALSE(refB);
    };
    frames(1);
    EXPECT_THAT(journal.only({"Update", "LateUpdate", "OnDestroy"}),
                ElementsAre("a.Update", "a.OnDestroy", "b.OnDestroy"));
    EXPECT_TRUE(world.roots().empty());
    frames(1);
}

TEST_F(Destroying, AWorldGoingAwayTellsEveryAwakeComponent) {
    journal.clear();
    {
        engine::World local;
        local.log().setStderrEnabled(false);
        auto& go = local.CreateGameObject("a");
        attachProbe(go, "a");
        auto& hidden = local.CreateGameObject("hidden");
        hidden.SetActive(false);
        attachProbe(hidden, "hidden");
        local.tick(kFrame);
    }
    EXPECT_THAT(journal.only({"OnDisable", "OnDestroy"}),
                ElementsAre("a.OnDisable", "a.OnDestroy"));
    EXPECT_TRUE(journal.of("hidden").empty());
}

}  // namespace
}  // namespace coretest

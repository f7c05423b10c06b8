// Delayed self-calls by name and messages up the hierarchy, both through the registered
// operation table of each component type.

#include <gmock/gmock.h>

#include "core_test_support.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Frames in which `line` was written.
class Calls : public CoreTest {
  protected:
    /// Tick `count` frames and return the frame numbers in which `line` appeared.
    std::vector<std::uint64_t> framesOf(std::string_view line, int count) {
        // A frame number is added once for each time the line was written in that frame, so two
        // calls in one frame show up as a duplicate. Lines already in the journal are not counted,
        // because only the growth of the count since before the tick matters.
        std::vector<std::uint64_t> out;
        for (int i = 0; i < count; ++i) {
            std::size_t before = journal.count(line);
            world.tick(kFrame);
            for (std::size_t n = journal.count(line); n > before; --n)
                out.push_back(world.time().frameCount);
        }
        return out;
    }
};

TEST_F(Calls, InvokeCallsTheOperationOnceAfterTheDelay) {
    Probe& p = spawn("a");
    p.Invoke("Kick", 3.0f);
    EXPECT_TRUE(p.IsInvoking("Kick"));
    EXPECT_TRUE(p.IsInvoking());
    EXPECT_FALSE(p.IsInvoking("Reset"));
    // At 60 frames a second, 3 s is 180 frames. Watching for 300 also shows that the call doesn't
    // repeat.
    EXPECT_THAT(framesOf("a.Kick", 300), ElementsAre(180u));
    EXPECT_FALSE(p.IsInvoking("Kick"));
    EXPECT_FALSE(p.IsInvoking());
}

TEST_F(Calls, InvokeRunsAfterUpdatesAndBeforeLateUpdate) {
    Probe& p = spawn("a");
    spawn("b");
    frames(1);
    // With no delay the call still waits for the next frame. It runs there once all components
    // have had Update, not just its own, which is what "b" is here to show.
    p.Invoke("Kick", 0.0f);
    journal.clear();
    frames(1);
    EXPECT_THAT(journal.only({"Update", "Kick", "LateUpdate"}),
                ElementsAre("a.Update", "b.Update", "a.Kick", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(Calls, InvokeRepeatingKeepsCallingUntilCancelled) {
    Probe& p = spawn("a");
    p.InvokeRepeating("Kick", 1.0f, 0.5f);
    // The first call comes after 1 s, at frame 60, and the rest follow every 0.5 s or 30 frames:
    // 90, 120, 150.
    EXPECT_THAT(framesOf("a.Kick", 151), ElementsAre(60u, 90u, 120u, 150u));
    EXPECT_TRUE(p.IsInvoking("Kick"));
    p.CancelInvoke("Kick");
    EXPECT_FALSE(p.IsInvoking("Kick"));
    // Without the cancel, these 120 frames would hold four more calls.
    EXPECT_THAT(framesOf("a.Kick", 120), IsEmpty());
}

TEST_F(Calls, ARepeatingCallMayCancelItself) {
    Probe& p = spawn("a");
    int kicks = 0;
    p.on = [&kicks](Probe& self, std::string_view hook) {
        // Cancelling from inside the third call must also stop the engine from scheduling a
        // fourth. A repeat every 0.1 s would otherwise reach about twenty in the 120 frames below.
        if (hook == "Kick" && ++kicks == 3) self.CancelInvoke("Kick");
    };
    p.InvokeRepeating("Kick", 0.1f, 0.1f);
    frames(120);
    EXPECT_EQ(kicks, 3);
    EXPECT_FALSE(p.IsInvoking());
}

// One way to cancel. Each flag tells whether that operation's calls are still pending afterwards
// and therefore run in the end.
struct CancelCase {
    const char* name;
    std::function<void(Probe&)> cancel;
    bool kickCalled;
    bool resetCalled;
};

class CancelInvoke : public Calls, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelInvoke, CancelsByNameOrAll) {
    const auto& c = GetParam();
    Probe& p = spawn("a");
    Probe& other = spawn("b");
    p.Invoke("Kick", 1.0f);
    // A second Invoke of the same name is queued beside the first and doesn't replace it. Both run
    // if left alone, and cancelling by name drops both.
    p.Invoke("Kick", 2.0f);
    p.Invoke("Reset", 1.0f);
    other.Invoke("Kick", 1.0f);
    // 30 frames are 0.5 s, before anything is due. The 150 frames after the cancel bring the total
    // to 3 s, past the latest delay of 2 s.
    frames(30);
    c.cancel(p);
    EXPECT_EQ(p.IsInvoking("Kick"), c.kickCalled);
    EXPECT_EQ(p.IsInvoking("Reset"), c.resetCalled);
    frames(150);
    EXPECT_EQ(journal.count("a.Kick"), c.kickCalled ? 2u : 0u);
    EXPECT_EQ(journal.count("a.Reset"), c.resetCalled ? 1u : 0u);
    // Another component's calls are its own.
    EXPECT_EQ(journal.count("b.Kick"), 1u);
}

// An unknown name cancels nothing and is no error, while an empty argument list clears every
// pending call of that component.
INSTANTIATE_TEST_SUITE_P(
    Ways, CancelInvoke,
    ::testing::Values(
        CancelCase{"ByName", [](Probe& p) { p.CancelInvoke("Kick"); }, false, true},
        CancelCase{"OtherName", [](Probe& p) { p.CancelInvoke("Reset"); }, true, false},
        CancelCase{"UnknownName", [](Probe& p) { p.CancelInvoke("Nothing"); }, true, true},
        CancelCase{"All", [](Probe& p) { p.CancelInvoke(); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Calls, InvokingWhatCannotBeCalledLogsAndGoesOn) {
    Probe& p = spawn("a");
    p.Invoke("Nothing", 0.1f);
    p.Invoke("Aim", 0.1f);  // needs an argument
    p.Invoke("Kick", 0.1f);
    // 10 frames are about 0.17 s, enough for all three delays of 0.1 s. The two that can't be
    // called leave a log line, don't hold back Kick, and don't stay pending.
    frames(10);
    EXPECT_TRUE(logged("Trying to Invoke method: Probe.Nothing couldn't be called."));
    EXPECT_TRUE(logged("Trying to Invoke method: Probe.Aim couldn't be called."));
    EXPECT_EQ(journal.count("a.Kick"), 1u);
    EXPECT_FALSE(p.IsInvoking());
}

// Unlike timed sequences, delayed calls outlive hiding: a hit target hides itself and is
// brought back by a call scheduled before.
TEST_F(Calls, ADelayedCallStillComesWhileTheObjectIsHidden) {
    Probe& p = spawn("a");
    frames(1);
    p.Invoke("Kick", 0.5f);
    p.gameObject().SetActive(false);
    EXPECT_TRUE(p.IsInvoking("Kick"));
    // 0.5 s is 30 frames, so the call falls due in the last of these, with the object still
    // hidden.
    frames(30);
    EXPECT_EQ(journal.count("a.Kick"), 1u);
}

TEST_F(Calls, APendingCallDiesWithItsComponent) {
    Probe& p = spawn("a");
    p.Invoke("Kick", 0.5f);
    // Only 10 of the 30 frames have passed when the object is destroyed, so the call is still
    // pending then. The 60 frames after it run well past its time.
    frames(10);
    world.Destroy(p.gameObject());
    frames(60);
    EXPECT_EQ(journal.count("a.Kick"), 0u);
}

TEST_F(Calls, AThrowingCallIsLoggedAndLaterCallsStillRun) {
    Probe& p = spawn("a");
    p.on = [](Probe&, std::string_view hook) {
        if (hook == "Reset") throw std::runtime_error("reset failed");
    };
    // Both calls fall due at the same moment, so a throw that escaped from Reset could take Kick
    // down with it.
    p.Invoke("Reset", 0.1f);
    p.Invoke("Kick", 0.1f);
    frames(10);
    EXPECT_TRUE(logged("Exception in Probe.Reset: reset failed"));
    EXPECT_EQ(journal.count("a.Kick"), 1u);
}

// A three-level path with a Bystander at both ends, plus a sibling off the path that should hear
// nothing.
class Messages : public CoreTest {
  protected:
    // root (Probe "root", Bystander) / middle (EarlyProbe "middle") / leaf (Bystander, Probe
    // "leaf")
    void SetUp() override {
        root = &spawn("root");
        root->gameObject().AddComponent<Bystander>();
        middle = &spawn<EarlyProbe>("middle", &root->transform());
        auto& leafObject = world.CreateGameObject("leafObject", &middle->transform());
        // The Bystander is added ahead of the probe, so a message has to get past a component that
        // doesn't answer before it reaches "leaf".
        leafObject.AddComponent<Bystander>();
        leaf = &attachProbe(leafObject, "leaf");
        sibling = &spawn("sibling", &root->transform());
        journal.clear();
    }
    Probe* root = nullptr;
    Probe* middle = nullptr;
    Probe* leaf = nullptr;
    Probe* sibling = nullptr;
};

TEST_F(Messages, SendMessageUpwardsReachesThisObjectThenEveryAncestor) {
    leaf->SendMessageUpwards("Kick");
    EXPECT_THAT(journal.lines, ElementsAre("leaf.Kick", "middle.Kick", "root.Kick"));
    // A component that lacks the operation is passed over silently; it isn't logged as a failure.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(Messages, SendMessageStaysOnItsObject) {
    middle->SendMessage("Kick");
    EXPECT_THAT(journal.lines, ElementsAre("middle.Kick"));
}

TEST_F(Messages, ComponentsWithoutTheOperationOrSwitchedOffArePassedBy) {
    middle->setEnabled(false);
    // Switching "middle" off writes its OnDisable to the journal, which would spoil the exact list
    // below.
    journal.clear();
    leaf->SendMessageUpwards("Kick");
    leaf->SendMessageUpwards("Nothing");
    EXPECT_THAT(journal.lines, ElementsAre("leaf.Kick", "root.Kick"));
}

TEST_F(Messages, AFailingReceiverIsLoggedAndTheMessageGoesOn) {
    middle->on = [](Probe&, std::string_view hook) {
        if (hook == "Kick") throw std::runtime_error("bad kick");
    };
    leaf->SendMessageUpwards("Kick");
    // "middle.Kick" is listed although its handler throws, because a probe writes its line before
    // it runs `on`.
    EXPECT_THAT(journal.lines, ElementsAre("leaf.Kick", "middle.Kick", "root.Kick"));
    EXPECT_TRUE(logged("Exception in EarlyProbe.Kick: bad kick"));
}

TEST_F(Messages, AReceiverMayReparentOnTheWayUp) {
    middle->on = [this](Probe& self, std::string_view hook) {
        // "middle" now hangs under "sibling". If the walk read the parent after the call, it would
        // go through there and "sibling.Kick" would appear before "root.Kick".
        if (hook == "Kick") self.transform().SetParent(&sibling->transform());
    };
    leaf->SendMessageUpwards("Kick");
    // Each step's next object is taken before its receivers run.
    EXPECT_THAT(journal.lines, ElementsAre("leaf.Kick", "middle.Kick", "root.Kick"));
    EXPECT_EQ(middle->transform().parent(), &sibling->transform());
}

TEST_F(Messages, AReceiverMayDestroyTheHierarchyOnTheWayUp) {
    // The `root` pointer is left dangling once the frame ends, so the check at the end goes
    // through a Ref.
    engine::Ref<Probe> rootRef(*root);
    middle->on = [this](Probe& self, std::string_view hook) {
        // Destruction waits for the end of the frame, so "middle" can finish its own handler even
        // though it belongs to the tree being destroyed.
        if (hook == "Kick") self.world().Destroy(root->gameObject());
    };
    leaf->SendMessageUpwards("Kick");
    // What is being destroyed takes no more calls.
    EXPECT_THAT(journal.lines, ElementsAre("leaf.Kick", "middle.Kick"));
    frames(1);
    EXPECT_FALSE(rootRef);
}

}  // namespace
}  // namespace coretest

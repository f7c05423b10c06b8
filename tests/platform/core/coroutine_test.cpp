// Timed sequences: coroutines owned by a component, resumed by game time, stopped on request
// or when their object is hidden.

#include <gmock/gmock.h>

#include "core_test_support.h"

namespace coretest {
namespace {

using engine::Component;
using engine::NextFrame;
using engine::Task;
using engine::WaitForSeconds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Frames at which sequences reached their marks.
struct Marks {
    std::vector<std::uint64_t> frames;
    std::vector<std::string> names;
};

/// Sets a flag when the coroutine frame is freed (finished or dropped).
struct FreedFlag {
    // The bool must outlive the coroutine frame, since the destructor writes through this pointer
    // whenever the frame is freed, which may be long after the start.
    bool* freed;
    ~FreedFlag() { *freed = true; }
};

// "before" is recorded ahead of any wait, so it shows whether the body was entered at all, while
// "after" and the frame number show that the wait ended. The world and marks are held as plain
// pointers and must outlive the task.
Task waitOnce(engine::World* w, Marks* marks, float sec) {
    marks->names.push_back("before");
    co_await WaitForSeconds{sec};
    marks->names.push_back("after");
    marks->frames.push_back(w->time().frameCount);
}

// Each new wait begins in the very frame that ended the previous one, so any rounding up to whole
// frames would show as growing gaps between the recorded numbers.
Task waitRepeatedly(engine::World* w, Marks* marks, float sec, int times) {
    for (int i = 0; i < times; ++i) {
        co_await WaitForSeconds{sec};
        marks->frames.push_back(w->time().frameCount);
    }
}

Task everyFrame(engine::World* w, Marks* marks, int times) {
    for (int i = 0; i < times; ++i) {
        co_await NextFrame{};
        marks->frames.push_back(w->time().frameCount);
    }
}

// The line is taken by value so that it lives in the coroutine frame. A reference to the caller's
// temporary string would dangle after the first suspension.
Task journalAfterFrames(Journal* journal, std::string line, int frameCount) {
    for (int i = 0; i < frameCount; ++i) co_await NextFrame{};
    journal->add(std::move(line));
}

// The flag object is a local of the body, so it exists only once the body has begun. From then on
// it reports both a normal finish and a drop during the wait; "resumed" tells the two apart.
Task guarded(bool* freed, Marks* marks, float sec) {
    FreedFlag flag{freed};
    co_await WaitForSeconds{sec};
    marks->names.push_back("resumed");
}

using Sequences = CoreTest;

struct WaitCase {
    const char* name;
    float frameSec;
    float waitSec;
    // With 0.1 s frames and a 0.25 s wait, the sums run 0.1, 0.2, 0.3, so the third frame is the
    // first to reach the end and the value is 3.
    std::uint64_t framesAfterStart;  // the resume frame, counted from the frame that started it
};

class WaitForSecondsTiming : public CoreTest, public ::testing::WithParamInterface<WaitCase> {};

// A wait resumes on the first frame whose game time reaches its end: the whole frames after the
// starting one whose lengths first sum to the wait.
TEST_P(WaitForSecondsTiming, ResumesOnTheFirstFrameThatReachesTheWait) {
    const auto& c = GetParam();
    Marks marks;
    Probe& p = spawn("a");
    std::uint64_t startFrame = 0;
    // Starting from the Start hook places the start inside a running frame. That frame's own
    // length must not count towards the wait, which a start between frames could not show.
    p.on = [&](Probe& self, std::string_view hook) {
        if (hook != "Start") return;
        startFrame = self.world().time().frameCount;
        self.StartCoroutine(waitOnce(&self.world(), &marks, c.waitSec));
        // The part before the first wait ran at once.
        EXPECT_THAT(marks.names, ElementsAre("before"));
    };
    // The five spare frames let a late resume be recorded with its wrong number instead of leaving
    // the list empty.
    frames(static_cast<int>(c.framesAfterStart) + 5, c.frameSec);
    ASSERT_EQ(startFrame, 1u);
    // For the three-second case this is 1 + 180 = 181.
    EXPECT_THAT(marks.frames, ElementsAre(startFrame + c.framesAfterStart));
    EXPECT_EQ(p.runningCoroutines(), 0u);
}

// Zero and negative waits still take one frame: a wait never resumes within the frame that began
// it. The last two cases use frame lengths that don't divide the wait, so the resume comes after
// the exact end, as with 0.3 + 0.3 = 0.6 for a wait of 0.5.
INSTANTIATE_TEST_SUITE_P(Waits, WaitForSecondsTiming,
                         ::testing::Values(WaitCase{"ThreeSeconds", kFrame, 3.0f, 180},
                                           WaitCase{"TwoSeconds", kFrame, 2.0f, 120},
                                           WaitCase{"HalfASecond", kFrame, 0.5f, 30},
                                           WaitCase{"OneFrameLong", kFrame, kFrame, 1},
                                           WaitCase{"Zero", kFrame, 0.0f, 1},
                                           WaitCase{"Negative", kFrame, -1.0f, 1},
                                           WaitCase{"TenthSecondFrames", 0.1f, 0.25f, 3},
                                           WaitCase{"FramesLongerThanTheWait", 0.3f, 0.5f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A task is created suspended, so even the code ahead of its first wait doesn't run until the task
// is started. The inner block drops the task before the marks are checked.
TEST_F(Sequences, AStartedButNeverRunTaskDoesNothing) {
    Marks marks;
    {
        Task t = waitOnce(&world, &marks, 1.0f);
        EXPECT_TRUE(t.valid());
        EXPECT_FALSE(t.done());
    }
    EXPECT_TRUE(marks.names.empty());
}

TEST_F(Sequences, ResumeAfterEveryUpdateAndBeforeLateUpdate) {
    Probe& a = spawn("a");
    spawn("b");
    // This frame gets the one-time callbacks over with, and the cleared journal then holds just
    // the frame in which the sequence resumes.
    frames(1);
    journal.clear();
    a.StartCoroutine(journalAfterFrames(&journal, "seq.resumed", 1));
    frames(1);
    EXPECT_THAT(journal.only({"Update", "resumed", "LateUpdate"}),
                ElementsAre("a.Update", "b.Update", "seq.resumed", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(Sequences, NextFrameResumesOnEachFollowingFrame) {
    Marks marks;
    Probe& a = spawn("a");
    frames(4);
    // Started between frames, after frame 4, so the first resume is in frame 5. The ten frames
    // that follow are more than the three it needs, which shows that it ends.
    a.StartCoroutine(everyFrame(&world, &marks, 3));
    frames(10);
    EXPECT_THAT(marks.frames, ElementsAre(5u, 6u, 7u));
}

// Repeated waits do not drift: each is counted from the frame the previous one ended.
TEST_F(Sequences, RepeatedWaitsAddUp) {
    Marks marks;
    Probe& a = spawn("a");
    a.StartCoroutine(waitRepeatedly(&world, &marks, 1.0f, 3));
    // The start comes before any frame has run, so the waits end at 60, 120 and 180; the last 20
    // frames would expose an extra resume.
    frames(200);
    EXPECT_THAT(marks.frames, ElementsAre(60u, 120u, 180u));
}

// Stopping and starting a sequence again restarts its wait from the new start.
TEST_F(Sequences, RestartingAWaitCountsFromTheRestart) {
    Marks marks;
    Probe& a = spawn("a");
    a.StartCoroutine(waitOnce(&world, &marks, 3.0f));
    frames(60);
    a.StopAllCoroutines();
    // The restart happens after 60 frames, so the new wait ends at 60 + 180 = 240. The stopped one
    // would have ended at 180, within the 260 frames run here, and its absence proves that it was
    // dropped.
    a.StartCoroutine(waitOnce(&world, &marks, 3.0f));
    frames(200);
    EXPECT_THAT(marks.frames, ElementsAre(240u));
    EXPECT_THAT(marks.names, ElementsAre("before", "before", "after"));
}

// Stopping from inside can't cut off the running step: the body goes on to its next co_await and
// is dropped there, so the last mark is unreachable.
Task stopEverythingThenWait(Component* owner, Marks* marks) {
    co_await WaitForSeconds{1.0f};
    owner->StopAllCoroutines();
    marks->names.push_back("ran on to its next wait");
    co_await WaitForSeconds{1.0f};
    marks->names.push_back("never");
}

TEST_F(Sequences, StopAllCoroutinesFromInsideASequence) {
    Marks mine, sibling, other;
    bool siblingFreed = false;
    Probe& a = spawn("a");
    Probe& b = spawn("b");
    a.StartCoroutine(stopEverythingThenWait(&a, &mine));
    // Due at frame 120 but stopped at frame 60, so its flag must be set without "resumed" ever
    // being recorded.
    a.StartCoroutine(guarded(&siblingFreed, &sibling, 2.0f));
    b.StartCoroutine(waitOnce(&world, &other, 2.0f));
    EXPECT_EQ(a.runningCoroutines(), 2u);

    frames(60);
    // The caller is no longer counted either, although it ran on after its own stop request.
    EXPECT_EQ(a.runningCoroutines(), 0u);
    EXPECT_TRUE(siblingFreed);
    frames(120);
    EXPECT_THAT(mine.names, ElementsAre("ran on to its next wait"));
    EXPECT_TRUE(sibling.names.empty());
    // Another component's sequences are its own.
    EXPECT_THAT(other.frames, ElementsAre(120u));
}

TEST_F(Sequences, StopCoroutineStopsOnlyThatOne) {
    Marks first, second;
    Probe& a = spawn("a");
    // Both sequences have the same wait and would end in frame 60, so only the id can decide which
    // one is stopped. The first still records "before", hence the later check looks at its frames
    // and not its names.
    engine::CoroutineId id = a.StartCoroutine(waitOnce(&world, &first, 1.0f));
    a.StartCoroutine(waitOnce(&world, &second, 1.0f));
    a.StopCoroutine(id);
    EXPECT_EQ(a.runningCoroutines(), 1u);
    frames(61);
    EXPECT_TRUE(first.frames.empty());
    EXPECT_THAT(second.frames, ElementsAre(60u));
}

// The two functions must undo each other: show has to make the object active again, or the test
// could not tell a stopped sequence from one merely held while hidden.
struct HideCase {
    const char* name;
    std::function<void(engine::World&, Probe&)> hide;
    std::function<void(engine::World&, Probe&)> show;
};

class HiddenSequences : public CoreTest, public ::testing::WithParamInterface<HideCase> {};

// A sequence of an object that is deactivated stops for good, however the object was hidden.
TEST_P(HiddenSequences, StopForGood) {
    Marks marks;
    bool freed = false;
    auto& parent = world.CreateGameObject("parent");
    Probe& p = spawn("a", &parent.transform());
    p.StartCoroutine(guarded(&freed, &marks, 1.0f));
    frames(30);
    // Half of the one-second wait has passed here. The checks below run before another frame, so
    // the stop and the freeing must happen within the hiding call itself.
    GetParam().hide(world, p);
    EXPECT_EQ(p.runningCoroutines(), 0u);
    EXPECT_TRUE(freed);
    frames(10);
    GetParam().show(world, p);
    // These frames run well past the original end at frame 60, so a sequence that picked up again
    // on showing would leave its mark.
    frames(120);
    EXPECT_TRUE(marks.names.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenSequences,
    ::testing::Values(
        HideCase{"ItsObject", [](engine::World&, Probe& p) { p.gameObject().SetActive(false); },
                 [](engine::World&, Probe& p) { p.gameObject().SetActive(true); }},
        HideCase{
            "ItsParent",
            [](engine::World&, Probe& p) { p.transform().parent()->gameObject().SetActive(false); },
            [](engine::World&, Probe& p) { p.transform().parent()->gameObject().SetActive(true); }},
        HideCase{"MovedUnderAHiddenObject",
                 [](engine::World& w, Probe& p) {
                     // The new parent is deactivated before the move, so the probe becomes
                     // inactive purely by changing parents, without any SetActive call on it or on
                     // its old parent.
                     auto& hidden = w.CreateGameObject("hidden");
                     hidden.SetActive(false);
                     p.transform().SetParent(&hidden.transform());
                 },
                 [](engine::World&, Probe& p) { p.transform().SetParent(nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Disabling the component differs from deactivating its object: the wait keeps counting and ends
// on its usual frame, 60.
TEST_F(Sequences, DisablingOnlyTheComponentKeepsItsSequences) {
    Marks marks;
    Probe& p = spawn("a");
    p.StartCoroutine(waitOnce(&world, &marks, 1.0f));
    p.setEnabled(false);
    frames(60);
    EXPECT_THAT(marks.frames, ElementsAre(60u));
}

TEST_F(Sequences, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    Marks marks;
    Probe& p = spawn("a");
    p.gameObject().SetActive(false);
    // A refused start returns the default id and doesn't run even the part before the first wait.
    // Activating the object later doesn't revive it, though 60 frames are twice what the half
    // second needs.
    engine::CoroutineId id = p.StartCoroutine(waitOnce(&world, &marks, 0.5f));
    EXPECT_EQ(id, engine::CoroutineId{});
    EXPECT_TRUE(marks.names.empty());
    EXPECT_TRUE(logged("'a' is inactive"));
    p.gameObject().SetActive(true);
    frames(60);
    EXPECT_TRUE(marks.names.empty());
}

// A negative value throws during the first step, inside StartCoroutine; otherwise the exception
// comes out of a later resume, inside the frame loop.
Task throwAfter(float sec, Marks* marks) {
    marks->names.push_back("started");
    if (sec < 0.0f) throw std::runtime_error("broke at once");
    co_await WaitForSeconds{sec};
    throw std::runtime_error("boom");
}

TEST_F(Sequences, AnExceptionEndsThatSequenceOnlyAndIsLogged) {
    Marks failing, healthy;
    Probe& a = spawn("a");
    spawn("b");
    a.StartCoroutine(throwAfter(0.5f, &failing));
    a.StartCoroutine(waitOnce(&world, &healthy, 1.0f));
    frames(30);
    EXPECT_TRUE(logged("Exception in Probe timed sequence: boom"));
    EXPECT_EQ(a.runningCoroutines(), 1u);
    // The frame went on: LateUpdate of that frame and later frames ran.
    EXPECT_EQ(journal.count("a.LateUpdate"), 30u);
    EXPECT_EQ(journal.count("b.LateUpdate"), 30u);
    frames(30);
    EXPECT_THAT(healthy.frames, ElementsAre(60u));
}

TEST_F(Sequences, AnExceptionBeforeTheFirstWaitIsLoggedByStartCoroutine) {
    Marks marks;
    Probe& a = spawn("a");
    // The call isn't wrapped in a try block, so an exception passed on to the caller would fail
    // the test here.
    a.StartCoroutine(throwAfter(-1.0f, &marks));
    EXPECT_THAT(marks.names, ElementsAre("started"));
    EXPECT_TRUE(logged("broke at once"));
    EXPECT_EQ(a.runningCoroutines(), 0u);
    frames(2);
}

TEST_F(Sequences, DestroyingTheOwnerDropsItsSequences) {
    Marks marks;
    bool freed = false;
    Probe& a = spawn("a");
    a.StartCoroutine(guarded(&freed, &marks, 1.0f));
    frames(30);
    world.Destroy(a.gameObject());
    // Destroy is deferred to the end of the frame, so one frame must pass before the coroutine's
    // locals are freed.
    frames(1);
    EXPECT_TRUE(freed);
    frames(60);
    EXPECT_TRUE(marks.names.empty());
}

TEST_F(Sequences, DestroyingTheOwnerAloneDropsItsSequences) {
    Marks marks;
    bool freed = false;
    Probe& a = spawn("a");
    a.StartCoroutine(guarded(&freed, &marks, 1.0f));
    frames(59);
    // The wait would end in frame 60, the next one. A component marked for destruction must not be
    // resumed even though it still exists during that frame.
    world.Destroy(a);  // due this very frame, but destroyed first
    frames(1);
    EXPECT_TRUE(freed);
    EXPECT_TRUE(marks.names.empty());
}

Task hideSelfThenWait(Component* owner, Marks* marks) {
    co_await NextFrame{};
    owner->gameObject().SetActive(false);
    marks->names.push_back("hid");
    co_await NextFrame{};
    marks->names.push_back("never");
}

Task destroySelfThenWait(Component* owner, Marks* marks) {
    co_await NextFrame{};
    owner->world().Destroy(owner->gameObject());
    marks->names.push_back("destroyed");
    co_await NextFrame{};
    marks->names.push_back("never");
}

Task spawnAnother(Component* owner, engine::World* w, Marks* marks) {
    co_await NextFrame{};
    // The new sequence is added while others are being resumed. It runs at once up to its first
    // wait, so it records nothing in the current frame.
    owner->StartCoroutine(everyFrame(w, marks, 2));
    marks->names.push_back("spawned");
}

TEST_F(Sequences, ASequenceMayHideOrDestroyItsOwnObjectOrStartAnother) {
    Marks hide, destroy, spawned;
    Probe& a = spawn("a");
    Probe& b = spawn("b");
    Probe& c = spawn("c");
    // The plain reference to b dangles once the object is freed; the Ref can still be asked
    // afterwards.
    engine::Ref<Probe> refB(b);
    a.StartCoroutine(hideSelfThenWait(&a, &hide));
    b.StartCoroutine(destroySelfThenWait(&b, &destroy));
    c.StartCoroutine(spawnAnother(&c, &world, &spawned));
    frames(5);
    EXPECT_THAT(hide.names, ElementsAre("hid"));
    EXPECT_THAT(destroy.names, ElementsAre("destroyed"));
    EXPECT_FALSE(refB);
    EXPECT_THAT(spawned.names, ElementsAre("spawned"));
    // Started in frame 1, so its frames are the two after that.
    EXPECT_THAT(spawned.frames, ElementsAre(2u, 3u));
}

// Unloading frees the owner while this body is still running, so afterwards it may touch only the
// world and the marks, which outlive the scene.
Task unloadFromInside(engine::World* w, Marks* marks) {
    co_await NextFrame{};
    w->unloadScene();
    marks->names.push_back("after unload");
    co_await NextFrame{};
    marks->names.push_back("never");
}

TEST_F(Sequences, UnloadingTheSceneFromInsideASequenceIsSafe) {
    Marks marks, other;
    Probe& a = spawn("a");
    Probe& b = spawn("b");
    a.StartCoroutine(unloadFromInside(&world, &marks));
    b.StartCoroutine(everyFrame(&world, &other, 5));
    frames(4);
    EXPECT_THAT(marks.names, ElementsAre("after unload"));
    // This sequence was due in the same frame as the unload but started later than the one that
    // unloaded, so it must be dropped before its first resume.
    EXPECT_TRUE(other.frames.empty());
    EXPECT_TRUE(world.roots().empty());
}

}  // namespace
}  // namespace coretest

namespace coretest {
namespace {

// The pause menu stops game time: waits, per-frame sequences, delayed calls, physics steps and
// delayed destruction all stand still while the frames go on, and pick up where they were.
TEST_F(Sequences, APausedWorldHoldsGameTimeAndEverythingThatCountsIt) {
    Marks waited;
    Marks stepped;
    Probe& a = spawn("a");
    Probe& doomed = spawn("doomed");
    frames(1);
    a.StartCoroutine(waitOnce(&world, &waited, 1.0f));
    a.StartCoroutine(everyFrame(&world, &stepped, 100));
    a.Invoke("Kick", 0.5f);
    world.Destroy(doomed.gameObject(), 0.5f);
    // Ten frames are about 0.17 s, short of the 0.5 s call and destruction and of the 1 s wait, so
    // all of them are still pending when the pause begins.
    frames(10);
    const double pausedAt = world.time().timeSinceStart;
    const std::size_t stepsBefore = stepped.frames.size();
    journal.clear();

    world.setPaused(true);
    // Two seconds' worth of frames, longer than every pending delay, so anything counting real
    // time would fire here.
    frames(120);
    EXPECT_EQ(world.time().timeSinceStart, pausedAt);
    EXPECT_EQ(world.time().deltaTime, 0.0f);
    EXPECT_EQ(world.time().unscaledDeltaTime, kFrame);
    EXPECT_EQ(stepped.frames.size(), stepsBefore) << "a per-frame sequence went on";
    EXPECT_THAT(waited.names, ElementsAre("before"));
    EXPECT_EQ(journal.count("a.Kick"), 0u);
    EXPECT_EQ(journal.count("a.FixedUpdate"), 0u);
    EXPECT_EQ(journal.count("a.Update"), 120u) << "the frame itself still runs";
    EXPECT_EQ(journal.count("doomed.OnDestroy"), 0u);

    world.setPaused(false);
    // With the ten frames before the pause this makes 70 of game time, past both the 30 and the 60
    // that the delays need. The per-frame sequence has 100 steps and is still running.
    frames(60);
    EXPECT_THAT(waited.names, ElementsAre("before", "after"));
    EXPECT_GT(stepped.frames.size(), stepsBefore);
    EXPECT_EQ(journal.count("a.Kick"), 1u);
    EXPECT_EQ(journal.count("doomed.OnDestroy"), 1u);
    EXPECT_GT(journal.count("a.FixedUpdate"), 0u);
}

}  // namespace
}  // namespace coretest

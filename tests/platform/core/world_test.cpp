// The world as a whole: objects kept across scene changes, services and systems in the frame,
// time, and the engine log.

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core_test_support.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Scenes = CoreTest;

TEST_F(Scenes, KeptObjectsSurviveUnloadingWithTheirChildren) {
    Probe& keeper = spawn("keeper");
    Probe& keptChild = spawn("keptchild", &keeper.transform());
    Probe& scene = spawn("scene");
    Probe& sceneChild = spawn("scenechild", &scene.transform());
    // Each reference turns false when its object is gone, so the outcome can be tested without
    // touching freed memory.
    engine::Ref<Probe> refs[] = {keeper, keptChild, scene, sceneChild};
    world.DontDestroyOnLoad(keptChild.gameObject());  // marks its root
    EXPECT_TRUE(world.isPersistent(keeper.gameObject()));
    EXPECT_TRUE(world.isPersistent(keptChild.gameObject()));
    EXPECT_FALSE(world.isPersistent(scene.gameObject()));
    // Lets the probes go through Start, so that a second one after the unload would show in the
    // cleared journal.
    frames(2);
    journal.clear();

    world.unloadScene();
    EXPECT_TRUE(refs[0]);
    EXPECT_TRUE(refs[1]);
    EXPECT_FALSE(refs[2]);
    EXPECT_FALSE(refs[3]);
    // The whole tree is disabled before its first object is destroyed, and in both passes the
    // parent comes before the child.
    EXPECT_THAT(journal.lines, ElementsAre("scene.OnDisable", "scenechild.OnDisable",
                                           "scene.OnDestroy", "scenechild.OnDestroy"));
    journal.clear();
    frames(1);
    // The kept ones go on without waking or starting again.
    EXPECT_THAT(journal.only({"Awake", "OnEnable", "Start", "Update"}),
                ElementsAre("keeper.Update", "keptchild.Update"));
    EXPECT_THAT(world.roots(), ElementsAre(&keeper.gameObject()));
}

TEST_F(Scenes, AKeptObjectMovedIntoTheSceneGoesWithIt) {
    Probe& keeper = spawn("keeper");
    Probe& scene = spawn("scene");
    world.DontDestroyOnLoad(keeper.gameObject());
    // Keeping belongs to a root. Once the object hangs below a scene object, it shares the fate of
    // that root.
    keeper.transform().SetParent(&scene.transform());
    engine::Ref<Probe> ref(keeper);
    EXPECT_FALSE(world.isPersistent(keeper.gameObject()));
    world.unloadScene();
    EXPECT_FALSE(ref);

    // Nothing remembers the freed object as kept, even at the same address.
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(world.isPersistent(world.CreateGameObject("new")));
}

TEST_F(Scenes, UnloadingDropsDelayedDestroysOfTheSceneAndKeepsThoseOfKeptObjects) {
    Probe& keeper = spawn("keeper");
    Probe& scene = spawn("scene");
    world.DontDestroyOnLoad(keeper.gameObject());
    world.Destroy(keeper.gameObject(), 1.0f);
    world.Destroy(scene.gameObject(), 1.0f);
    engine::Ref<Probe> ref(keeper);
    world.unloadScene();
    // A frame is a sixtieth of a second, so 59 frames stay just short of the one-second delay and
    // the next one completes it.
    frames(59);
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref);
    // The unload destroyed the object once already; its pending destroy must not do so again when
    // the time is up.
    EXPECT_EQ(journal.count("scene.OnDestroy"), 1u);
}

// The single-instance pattern: a later duplicate destroys itself in Awake.
TEST_F(Scenes, ADuplicateDestroyingItselfInAwakeNeverUpdates) {
    Probe* instance = nullptr;
    // The first probe to wake claims the place and marks itself as kept; a later one finds it
    // taken and destroys its own object from inside Awake. The pointer is captured by reference
    // because both probes share it.
    auto singleton = [&instance](Probe& self, std::string_view hook) {
        if (hook != "Awake") return;
        if (instance && instance != &self) {
            self.world().Destroy(self.gameObject());
            return;
        }
        instance = &self;
        self.world().DontDestroyOnLoad(self.gameObject());
    };
    auto& first = world.CreateGameObject("first");
    auto& second = world.CreateGameObject("second");
    // Inactive objects hold Awake back, which gives time to attach the hook. Activating them in
    // turn then decides which one is first.
    first.SetActive(false);
    second.SetActive(false);
    attachProbe(first, "first").on = singleton;
    attachProbe(second, "second").on = singleton;
    first.SetActive(true);
    second.SetActive(true);
    frames(2);
    EXPECT_EQ(journal.count("first.Update"), 2u);
    EXPECT_EQ(journal.count("second.Update"), 0u);
    EXPECT_EQ(journal.count("second.OnDestroy"), 1u);
}

TEST_F(Scenes, ClearingFreesEvenKeptObjects) {
    Probe& keeper = spawn("keeper");
    world.DontDestroyOnLoad(keeper.gameObject());
    engine::Ref<Probe> ref(keeper);
    // Unlike unloadScene, this takes no notice of the kept mark.
    world.clear();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(world.roots().empty());
}

using Frame = CoreTest;

TEST_F(Frame, SystemsRunAtTheirPointsOfTheFrameInOrder) {
    struct Recorder : engine::WorldSystem {
        Recorder(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
        Journal& journal;
        std::string name;
        void fixedStep(float) override { journal.add(name + ".fixedStep"); }
        void afterUpdate(float) override { journal.add(name + ".afterUpdate"); }
        void afterLateUpdate(float) override { journal.add(name + ".afterLateUpdate"); }
    };
    Recorder late(journal, "late"), early(journal, "early");
    // Added in the reverse of the expected order, so the journal proves that the order number
    // decides and not the order of adding.
    world.addSystem(late, 5);
    world.addSystem(early, -5);
    spawn("a");
    journal.clear();
    frames(2);
    // The first frame lasts about 0.0167 seconds, less than the fixed step of 0.02, so it has no
    // FixedUpdate. After the second, 0.0333 have gathered, enough for one step, which runs before
    // that frame's Update.
    EXPECT_THAT(journal.lines,
                ElementsAre("a.Start", "a.Update", "early.afterUpdate", "late.afterUpdate",
                            "a.LateUpdate", "early.afterLateUpdate", "late.afterLateUpdate",
                            "a.FixedUpdate", "early.fixedStep", "late.fixedStep", "a.Update",
                            "early.afterUpdate", "late.afterUpdate", "a.LateUpdate",
                            "early.afterLateUpdate", "late.afterLateUpdate"));
    // The recorders are local to the test and the world outlives them, so they are taken out
    // before they go.
    world.removeSystem(late);
    world.removeSystem(early);
    journal.clear();
    frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(Frame, TimeCountsFramesAndGameTime) {
    frames(90);
    EXPECT_EQ(world.time().frameCount, 90u);
    // 90 frames of a sixtieth make 1.5 seconds. The long frame below adds 0.5 in full and brings
    // the total to 2.
    EXPECT_NEAR(world.time().timeSinceStart, 1.5, 1e-5);
    EXPECT_FLOAT_EQ(world.time().deltaTime, kFrame);
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.02f);
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.5f);
    EXPECT_NEAR(world.time().time(), 2.0f, 1e-5f);
}

struct Counter {
    int value = 0;
};

TEST_F(Frame, ServicesAreKeptByType) {
    // For a service that is absent, the plain lookup answers null, while the requiring one throws.
    EXPECT_EQ(world.service<Counter>(), nullptr);
    EXPECT_THROW(world.requireService<Counter>(), std::logic_error);
    Counter& c = world.emplaceService<Counter>();
    c.value = 4;
    EXPECT_EQ(world.requireService<Counter>().value, 4);
    // A second service of the same type replaces the first, so the value is 0 again. The reference
    // c belongs to the old one and is not used after this.
    world.setService(std::make_shared<Counter>());
    EXPECT_EQ(world.requireService<Counter>().value, 0);
}

TEST(EngineLog, WritesWholeLinesToListenersAndAFile) {
    engine::Log log;
    log.setStderrEnabled(false);
    std::vector<std::string> seen;
    int id = log.addListener([&](std::string_view line) { seen.emplace_back(line); });
    auto path = std::filesystem::temp_directory_path() /
                ("coretest-log-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    // Clears what an earlier run may have left, so the text compared below comes from this log
    // alone.
    std::filesystem::remove(path);
    ASSERT_TRUE(log.openFile(path));
    log.write("File Saving");
    log.write("two\nlines");
    // Ends the listener but not the file: the next line is missing from seen and present in the
    // text.
    log.removeListener(id);
    log.write("unheard");
    EXPECT_THAT(seen, ElementsAre("File Saving", "two\nlines"));

    // The log still has the file open here, so each write must already have reached it.
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A line end is added after each write, while one inside the text is kept as it is.
    EXPECT_EQ(text, "File Saving\ntwo\nlines\nunheard\n");
    std::filesystem::remove(path);
    EXPECT_FALSE(log.openFile("/nonexistent-dir/for/sure/log.txt"));
    // After a failed open the log must still accept lines without throwing.
    log.write("still fine");
}

TEST(EngineLog, FloatsAreWrittenInTheShortestTextThatReadsBack) {
    // Near 60, neighbouring floats lie about 0.0000038 apart. Six digits would give "60", which
    // reads back as a different float, so more are written here, while 0.1 needs just one.
    EXPECT_EQ(engine::floatText(60.000004f), "60.000004");
    EXPECT_EQ(engine::floatText(0.1f), "0.1");
    EXPECT_EQ(engine::floatText(3.0f), "3");
    EXPECT_EQ(engine::floatText(-0.5f), "-0.5");
}

}  // namespace
}  // namespace coretest

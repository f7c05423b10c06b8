// The store as a component of a scene: one world per start of the game, over a data folder that
// outlives it, with the real content (catalogue and level maps) from the source assets.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/level_set.h"
#include "platform/core/type_registry.h"
#include "platform/data/data_error.h"
#include "platform/data/resources.h"
#include "platform/data/scene_loader.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "store/catalogue.h"
#include "store/engine_store_environment.h"
#include "store/game_store.h"
#include "store/game_store_event_handler.h"
#include "store/save_codec.h"
#include "store/store_content.h"
#include "store/store_types.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace StoreManagement;
using StoreTesting::fileBytes;
using StoreTesting::TempDir;
using StoreTesting::writeBytes;

// Points into the source tree, so an edit to the shipped catalogue or maps reaches these tests.
// Level counts and figures are read back from the maps, but names such as "Plasma Cannon" and
// thresholds such as 100 and 250 are written into the expectations.
const fs::path kAssets = fs::path(ORBITKICK_SOURCE_DIR) / "assets";

/// A scene component that listens for the data announcement the way the game's screens do.
class SyncProbe : public engine::Component {
  public:
    bool subscribeInStart = false;  ///< subscribe in Start instead of OnEnable
    bool askInAwake = false;        ///< look the store up in Awake

    // Counts announcements rather than noting one, so a repeated announcement shows up as 2.
    int heard = 0;
    // This flag and the next are sampled inside the handler: they tell what a listener could rely
    // on at the moment of the announcement, not what is true once the frame is over.
    bool storeReadyWhenHeard = false;
    bool keySetWhenHeard = false;
    // The two lookups are kept apart because they can differ: without an argument only a store
    // whose own Awake has run is found, while the lookup with a world also finds one that is
    // placed but not yet awake.
    GameStore* recordedInAwake = nullptr;
    GameStore* foundInAwake = nullptr;

    void Awake() override {
        if (!askInAwake) return;
        recordedInAwake = GameStore::Instance();
        foundInAwake = GameStore::Instance(world());
    }
    void OnEnable() override {
        if (!subscribeInStart) subscribe();
    }
    void Start() override {
        if (subscribeInStart) subscribe();
    }
    // Undoes the subscription whichever hook made it. The handler list is static and outlives the
    // world, so an entry left behind would point at a destroyed probe. The delegate is built from
    // the same method and object as in subscribe, which is how the entry is matched.
    void OnDisable() override {
        GameStoreEventHandler::OnDataSyncEvt.unsubscribe(
            GameStoreEventHandler::OnDataSync::bind<&SyncProbe::onSync>(*this));
    }

  private:
    void subscribe() {
        GameStoreEventHandler::OnDataSyncEvt.subscribe(
            GameStoreEventHandler::OnDataSync::bind<&SyncProbe::onSync>(*this));
    }
    void onSync() {
        ++heard;
        const GameStore* store = GameStore::Instance();
        // The order of the tests matters: the store may be null, and its path is empty until it
        // has started. The file must exist on disk already when listeners are told.
        storeReadyWhenHeard = store && !store->filePath.empty() && fs::exists(store->filePath);
        keySetWhenHeard =
            world().requireService<engine::Preferences>().GetString("XMLCreated") == "YES";
    }
};

// The registry is shared by the whole process while SetUp runs for each test, so a second
// registration is skipped. Only the two switches become fields that a scene can set; the results
// are read straight from the object.
void registerProbe() {
    auto& registry = engine::TypeRegistry::global();
    if (registry.find<SyncProbe>()) return;
    registry.add<SyncProbe>("StoreTesting.SyncProbe")
        .field("subscribeInStart", &SyncProbe::subscribeInStart)
        .field("askInAwake", &SyncProbe::askInAwake);
}

// The ordinary start: the store keeps existing preferences, and one probe subscribes in OnEnable.
// The store is listed first on purpose, so the probe hears the announcement only if the store
// starts after it.
constexpr const char* kGameScene = R"({"objects": [
    {"name": "GameStore", "components": [{"type": "GameStore", "fields": {"clearPrefs": false}}]},
    {"name": "Menu", "components": [{"type": "SyncProbe"}]}
]})";

// Holds one world at a time over a folder that stays the same for the whole test. A test calls
// boot, then load, then frames; calling boot again plays a restart of the game on the data the
// earlier run left behind.
class StoreScene : public testing::Test {
  protected:
    void SetUp() override {
        registerStoreTypes();
        registerProbe();
        // The handler lists are static, so whatever an earlier test left subscribed is dropped
        // before this one counts announcements.
        GameStoreEventHandler::RemoveAllHandlers();
    }
    void TearDown() override {
        // The world goes first, while the members its log listener writes to still exist. Left to
        // the destructor, lines would be destroyed before world, as members go in reverse order of
        // declaration, and a line logged during teardown would land in a dead vector.
        world.reset();
        GameStoreEventHandler::RemoveAllHandlers();
    }

    /// One start of the game: a new world whose services use the same data folder.
    engine::World& boot(std::vector<fs::path> assetRoots = {kAssets}) {
        // The old world must be gone before the new one is built. Assigning the new pointer alone
        // would construct the second world while the first store was still the instance. The lines
        // are cleared afterwards, so messages from the teardown are not counted for the new run.
        world.reset();
        lines.clear();
        world = std::make_unique<engine::World>();
        world->log().setStderrEnabled(false);
        // The listener captures the fixture and stores a copy of each line, since a view need not
        // outlive the call. It also looks at the preferences in the middle of the save, a moment
        // that no check after the frame could see.
        world->log().addListener([this](std::string_view line) {
            lines.emplace_back(line);
            // The key must only say "written" once the file really is.
            if (line == "File Saved") keyBeforeFirstSave.push_back(prefs().HasKey("XMLCreated"));
        });
        // Application comes before Preferences because the preference file's path is taken from
        // it. Both lead into dir, which is what lets a second boot find the first one's data.
        auto& app = world->emplaceService<engine::Application>(dir.path(), world->log());
        world->emplaceService<engine::Preferences>(app.persistentDataPath() / "preferences.json",
                                                   &world->log());
        world->emplaceService<engine::Resources>(std::move(assetRoots));
        return *world;
    }
    // Awake and OnEnable run inside this call, Start only with the first frame. Errors in the
    // scene are thrown to the caller, which the test of the registered fields relies on.
    void load(const std::string& scene) {
        engine::loadSceneObjects(*world, nlohmann::json::parse(scene), "test.scene.json");
    }
    // Steps the world by hand at 60 frames a second. The first frame after a load runs the Start
    // methods, so one frame is enough for the store to write or read its save.
    void frames(int count) {
        for (int i = 0; i < count; ++i) world->tick(1.0f / 60.0f);
    }
    // Looked up on each call rather than kept, because boot replaces the world and its services.
    engine::Preferences& prefs() { return world->requireService<engine::Preferences>(); }
    // Throws when there is no instance, so a test fails with a message instead of dereferencing
    // null. Tests that expect no store must ask GameStore::Instance themselves.
    GameStore& store() {
        GameStore* found = GameStore::Instance();
        if (!found) throw std::runtime_error("no store instance");
        return *found;
    }
    // Takes a path because some scenes hold several probes. A missing object and a missing
    // component end in the same exception, which names the path.
    SyncProbe& probe(const std::string& path = "Menu") {
        engine::GameObject* object = world->findPath(path);
        SyncProbe* found = object ? object->GetComponent<SyncProbe>() : nullptr;
        if (!found) throw std::runtime_error("no probe at " + path);
        return *found;
    }
    // Compares whole lines, so "File Saving" does not count "File Saved"; logged is the looser
    // check that looks for a part of a line.
    long linesEqual(const std::string& text) const {
        return std::count(lines.begin(), lines.end(), text);
    }
    bool logged(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    }
    // Spelled out here instead of taken from the store, so that a change of the store's folder or
    // file name makes the tests fail.
    fs::path saveFile() const { return dir.path() / "GameData" / "GameData.text"; }

    // Declared before the world and therefore destroyed after it: the folder is still there while
    // the services shut down.
    TempDir dir;
    std::unique_ptr<engine::World> world;
    std::vector<std::string> lines;
    // One entry for each "File Saved" line, telling whether the key existed then. boot does not
    // clear it, so it runs on across restarts within a test.
    std::vector<bool> keyBeforeFirstSave;
};

TEST_F(StoreScene, FirstRunWritesTheContentRecordThenMarksThePreference) {
    boot();
    load(kGameScene);
    // No frame has run yet, so the instance must have been set by the store's Awake during the
    // load.
    ASSERT_EQ(GameStore::Instance(), world->findPath("GameStore")->GetComponent<GameStore>());
    EXPECT_EQ(store().storeData.LevelData.size(), levels::findLevelFiles(kAssets / "levels").size())
        << "the content is in place before Start: one record per level map";
    EXPECT_FALSE(fs::exists(saveFile()));

    frames(1);

    ASSERT_TRUE(fs::exists(saveFile()));
    EXPECT_EQ(store().filePath, saveFile().string());
    EXPECT_EQ(prefs().GetString("XMLCreated"), "YES");
    // A single false proves two things: the save was reported exactly once, and the key was still
    // absent at that point. A crash between the two steps then leaves a file without a key, never
    // a key that promises a missing file.
    EXPECT_EQ(keyBeforeFirstSave, std::vector<bool>{false});
    auto written = readSaveXml(fileBytes(saveFile()));
    ASSERT_TRUE(written.has_value()) << written.error();
    // Reads the file back through the codec and compares whole records, so a field lost in writing
    // or in reading fails here.
    EXPECT_EQ(*written, store().storeData);
    EXPECT_TRUE(written->isMuted);
    EXPECT_EQ(probe().heard, 1);
    EXPECT_TRUE(probe().storeReadyWhenHeard);
    EXPECT_TRUE(probe().keySetWhenHeard);
    // The key reached the preference file, not only memory.
    EXPECT_EQ(engine::Preferences(dir.path() / "preferences.json").GetString("XMLCreated"), "YES");

    // More frames must change nothing: Start runs once, so there is neither a second announcement
    // nor a second save.
    frames(3);
    EXPECT_EQ(probe().heard, 1) << "announced once per process";
    EXPECT_EQ(linesEqual("File Saving"), 1);
}

// The Controller probe subscribes only in its own Start, in the same frame as the store's. It
// hears the event only if the store's Start is the last of the three.
TEST_F(StoreScene, SubscribersOfOnEnableAndOfStartAreInPlaceBeforeTheAnnouncement) {
    boot();
    // The store comes first in the file: only its late execution order puts its Start last.
    load(R"({"objects": [
        {"name": "GameStore", "components": [{"type": "GameStore"}]},
        {"name": "Menu", "components": [{"type": "SyncProbe"}]},
        {"name": "Controller", "components": [{"type": "SyncProbe",
                                                "fields": {"subscribeInStart": true}}]}
    ]})");
    frames(2);
    EXPECT_EQ(probe("Menu").heard, 1);
    EXPECT_EQ(probe("Controller").heard, 1);
    EXPECT_TRUE(probe("Controller").storeReadyWhenHeard);
    // A higher execution order runs later. This checks the registered numbers themselves, so the
    // result above cannot come from a lucky order of objects.
    EXPECT_GT(engine::TypeRegistry::global().find("GameStore")->executionOrder,
              engine::TypeRegistry::global().find("SyncProbe")->executionOrder);
}

TEST_F(StoreScene, SecondRunLoadsTheSavedRecord) {
    boot();
    load(kGameScene);
    frames(1);
    // setToCurrency adds to the balance: 0 + 40 gives the 40 expected after the restart.
    store().setToCurrency(40);
    store().UnlockItem("Costumes", 2);
    // Neither call above writes the file, so without this explicit save the second run would load
    // the initial record.
    ASSERT_TRUE(store().Save());
    // A copy, not a reference, because the next boot destroys this store.
    const StoreData saved = store().storeData;

    boot();
    load(kGameScene);
    frames(1);

    EXPECT_EQ(store().storeData, saved);
    EXPECT_EQ(store().getTotalCurrency(), 40);
    // Item 2 of the costumes, unlocked above. Unlocking also selects, and that selection has to
    // survive the restart.
    EXPECT_EQ(store().getSelectedPlayerName(), "Alien");
    EXPECT_EQ(linesEqual("File loaded"), 1);
    EXPECT_EQ(linesEqual("File Saving"), 0) << "a plain load writes nothing";
    EXPECT_EQ(probe().heard, 1);
}

TEST_F(StoreScene, ClearPrefsMakesEveryStartAFirstRun) {
    boot();
    load(kGameScene);
    frames(1);
    store().setToCurrency(40);
    ASSERT_TRUE(store().Save());
    // A key that is not the store's own marker. It shows that the switch wipes all preferences and
    // not just XMLCreated.
    prefs().SetInt("RateUs", 0);

    boot();
    load(R"({"objects": [{"name": "GameStore",
             "components": [{"type": "GameStore", "fields": {"clearPrefs": true}}]}]})");
    frames(1);

    EXPECT_EQ(store().getTotalCurrency(), 0);
    EXPECT_FALSE(prefs().HasKey("RateUs"));
    // The key was wiped and then set again: the cleared start went through the whole first run,
    // including the save.
    EXPECT_EQ(prefs().GetString("XMLCreated"), "YES");
    auto written = readSaveXml(fileBytes(saveFile()));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->totalCurrency, 0) << "the save holds the initial record again";
}

TEST_F(StoreScene, ADuplicateInTheSameSceneDestroysItself) {
    boot();
    load(R"({"objects": [
        {"name": "GameStore", "components": [{"type": "GameStore"}]},
        {"name": "Second", "components": [{"type": "GameStore"}]},
        {"name": "Menu", "components": [{"type": "SyncProbe"}]}
    ]})");
    // Taken before the frame, so the later check proves that the store placed first is the one
    // that stays, and not merely that some store is left.
    GameStore* first = world->findPath("GameStore")->GetComponent<GameStore>();
    frames(1);
    // The whole object is gone, not only its component, so a path lookup finds nothing.
    EXPECT_EQ(world->findPath("Second"), nullptr);
    EXPECT_EQ(GameStore::Instance(), first);
    // With two stores starting up this would be 2, and the save would have been written twice.
    EXPECT_EQ(probe().heard, 1);
    EXPECT_EQ(linesEqual("File Saving"), 1);
}

TEST_F(StoreScene, AStoreOfALaterSceneDestroysItselfAndTheFirstStays) {
    boot();
    load(kGameScene);
    frames(1);
    GameStore* first = &store();
    // Removes the scene's objects but not the store, which is kept across scenes. The probe of the
    // first scene goes with its scene.
    world->unloadScene();
    load(R"({"objects": [{"name": "Late", "components": [{"type": "GameStore"}]},
                         {"name": "Menu", "components": [{"type": "SyncProbe"}]}]})");
    frames(2);
    EXPECT_EQ(world->findPath("Late"), nullptr);
    EXPECT_EQ(GameStore::Instance(), first);
    // This is a new probe, made after the first store had announced. It would hear something only
    // if the late store started up too.
    EXPECT_EQ(probe().heard, 0) << "the late store neither starts up nor announces";
    // The one line comes from the first store's start. The log is not cleared here, because no new
    // boot took place.
    EXPECT_EQ(linesEqual("File Saving"), 1);
}

TEST_F(StoreScene, TheInstanceSurvivesSceneChanges) {
    boot();
    // The store sits below a parent here. Keeping only the child would not do, so the test checks
    // that its path through Systems still resolves after the unload, while the sibling root Level
    // is gone.
    load(R"({"objects": [{"name": "Systems", "children": [
                 {"name": "GameStore", "components": [{"type": "GameStore"}]}]},
             {"name": "Level"}]})");
    frames(1);
    GameStore* first = &store();
    world->unloadScene();
    frames(1);
    EXPECT_EQ(GameStore::Instance(), first);
    EXPECT_NE(world->findPath("Systems/GameStore"), nullptr) << "its root is kept with it";
    EXPECT_EQ(world->findPath("Level"), nullptr);
    // Saving again proves that the kept store still has a working environment and path, not just a
    // valid pointer.
    EXPECT_TRUE(store().Save());
}

TEST_F(StoreScene, DestroyingTheStoreForgetsTheInstanceAndItsHandlers) {
    boot();
    load(kGameScene);
    frames(1);
    // Destroy takes effect with the frame that follows, so the instance is checked only after it.
    world->Destroy(store().gameObject());
    frames(1);
    EXPECT_EQ(GameStore::Instance(), nullptr);
    // Both lookups have to agree: the recorded instance is forgotten, and no component is left in
    // the world to be found.
    EXPECT_EQ(GameStore::Instance(*world), nullptr);
    // A selection after the store went must reach nothing (no call into freed memory).
    GameStoreEventHandler::PlayerSelected(1);
    GameStoreEventHandler::WeaponSelected(1);
}

TEST_F(StoreScene, AnEarlierAwakeFindsTheStoreThatThenStaysTheInstance) {
    boot();
    load(R"({"objects": [
        {"name": "GameStore", "components": [{"type": "GameStore"}]},
        {"name": "Menu", "components": [{"type": "SyncProbe", "fields": {"askInAwake": true}}]}
    ]})");
    GameStore* placed = world->findPath("GameStore")->GetComponent<GameStore>();
    // The probe's Awake ran during the load, before the store's, although the store is listed
    // first: the execution order decides for Awake as well as for Start.
    EXPECT_EQ(probe().recordedInAwake, nullptr) << "the store's own Awake runs later";
    EXPECT_EQ(probe().foundInAwake, placed);
    // Start runs here. The earlier lookup by world must not have recorded the store in a way that
    // makes its own Awake see another instance and destroy the object.
    frames(1);
    ASSERT_NE(world->findPath("GameStore"), nullptr) << "not mistaken for a duplicate";
    EXPECT_EQ(GameStore::Instance(), placed);
    EXPECT_TRUE(fs::exists(saveFile()));
}

TEST_F(StoreScene, WithoutContentTheStoreDoesNotStartAndTheSaveIsUntouched) {
    TempDir emptyAssets;
    // Text that is no valid save, so that any write by the store, even one of an initial record,
    // would be noticed.
    writeBytes(saveFile(), "player progress");
    // The only asset root is an empty folder. The catalogue is looked up first, so its name is the
    // one in the expected message.
    boot({emptyAssets.path()});
    load(kGameScene);
    frames(2);
    EXPECT_TRUE(
        logged("GameStore: the game's content could not be read: store/catalogue.json: "
               "not found in the asset folders"))
        << (lines.empty() ? "" : lines.front());
    EXPECT_EQ(fileBytes(saveFile()), "player progress");
    // No key and no announcement: the store stopped before its start-up, so the next run with
    // content is free to decide for itself whether a save exists.
    EXPECT_FALSE(prefs().HasKey("XMLCreated"));
    EXPECT_EQ(probe().heard, 0);
}

TEST_F(StoreScene, MissingServicesAreNamedBeforeAnythingIsWritten) {
    // Built by hand instead of through boot, because boot would add the Application and
    // Preferences services whose absence is tested.
    world = std::make_unique<engine::World>();
    world->log().setStderrEnabled(false);
    world->log().addListener([this](std::string_view line) { lines.emplace_back(line); });
    // The content can still be read, so the store gets past Awake and fails only where it needs
    // the other services.
    world->emplaceService<engine::Resources>(std::vector<fs::path>{kAssets});
    // Made directly, the environment throws to its caller. Inside the scene the engine catches the
    // same kind of failure and logs it, as the checks below show.
    EXPECT_THROW(EngineStoreEnvironment{*world}, std::logic_error);
    load(kGameScene);
    frames(1);
    EXPECT_TRUE(logged("Start")) << "the engine names the failed call";
    EXPECT_TRUE(logged("Application")) << "and the missing service";
    EXPECT_EQ(probe().heard, 0);
    // An empty path means that start-up never got as far as choosing a file, so nothing can have
    // been written.
    EXPECT_TRUE(store().filePath.empty());
}

TEST_F(StoreScene, EngineEnvironmentUsesTheWorldsServices) {
    boot();
    EngineStoreEnvironment env(*world);
    EXPECT_EQ(env.dataDir(), dir.path());
    EXPECT_FALSE(env.hasKey("XMLCreated"));
    // Written through the environment and read through the world's own service: both must work on
    // the same preferences, not on a copy.
    env.setString("XMLCreated", "YES");
    EXPECT_EQ(prefs().GetString("XMLCreated"), "YES");
    EXPECT_EQ(env.getString("XMLCreated"), "YES");
    env.log("File Saving");
    EXPECT_EQ(linesEqual("File Saving"), 1);
    env.deleteAll();
    EXPECT_FALSE(prefs().HasKey("XMLCreated"));
}

// ---- the type as the engine sees it ----------------------------------------------------------

TEST_F(StoreScene, RegisteredFieldsAreTheStoresByNameAndOnlyTheSwitchIsData) {
    // The first call makes sure that the types are there before they are counted; only the second
    // tests that repeating it adds nothing.
    registerStoreTypes();
    const std::size_t types = engine::TypeRegistry::global().all().size();
    registerStoreTypes();
    EXPECT_EQ(engine::TypeRegistry::global().all().size(), types) << "registration is idempotent";

    const engine::TypeInfo* info = engine::TypeRegistry::global().find("GameStore");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fullName, "StoreManagement.GameStore");
    EXPECT_EQ(info->executionOrder, GameStore::kExecutionOrder);

    boot();
    // The record can be inspected but not set from a scene. A scene that tries is rejected at
    // load, so saved progress cannot be overridden by scene data.
    EXPECT_THROW(load(R"({"objects": [{"name": "GameStore", "components": [
                     {"type": "GameStore", "fields": {"storeData": {"playLevel": 3}}}]}]})"),
                 engine::DataError);
}

TEST_F(StoreScene, InspectorShowsTheRecordAsJson) {
    boot();
    load(kGameScene);
    frames(1);
    const engine::TypeInfo* info = store().typeInfo();
    ASSERT_NE(info, nullptr);
    // Turns references to objects into scene paths, which is why _instance is expected as the text
    // "GameStore".
    engine::WorldPathWriter paths;
    const nlohmann::json record = info->findField("storeData")->write(store(), paths);
    EXPECT_EQ(record["playLevel"], 1);
    EXPECT_EQ(record["isMuted"], true);
    ASSERT_EQ(record["LevelData"].size(), levels::findLevelFiles(kAssets / "levels").size());
    EXPECT_EQ(record["LevelData"][0]["levelNumber"], 1);
    EXPECT_EQ(record["LevelData"][0]["rewardEearned"], 0);
    EXPECT_EQ(record["totalCategories"][1]["Name"], "Weapons");
    EXPECT_EQ(record["totalCategories"][0]["totalItems"][0]["isPurchased"], true);
    EXPECT_EQ(info->findField("_instance")->write(store(), paths), "GameStore");
    EXPECT_EQ(info->findField("filePath")->write(store(), paths), saveFile().string());

    int id = 0;
    std::string category;
    // Run for its side effect: it fills itemBox and totalItems, which are inspected next. The pick
    // is random, so only the shape and the size are checked.
    ASSERT_TRUE(store().CalculateBestItemForBox(id, category));
    const nlohmann::json box = info->findField("itemBox")->write(store(), paths);
    EXPECT_TRUE(box.contains("boxID") && box.contains("boxCategory")) << box.dump();
    EXPECT_EQ(info->findField("totalItems")->write(store(), paths).size(),
              store().totalItems.size());
}

TEST_F(StoreScene, EveryOperationIsCallableByName) {
    boot();
    load(kGameScene);
    frames(1);
    const engine::TypeInfo* info = store().typeInfo();
    // Calls an operation as a tool would, by name and with text arguments, and returns its result
    // as JSON. An unknown name throws here instead of calling through null.
    auto call = [&](const std::string& name, std::vector<std::string> args = {}) {
        const engine::MethodInfo* method = info->findMethod(name);
        if (!method) throw std::runtime_error("no operation " + name);
        return method->call(store(), args);
    };
    struct Op {
        const char* name;
        std::size_t arity;
    };
    // Arity counts the inputs only. CalculateBestItemForBox has two output parameters in C++ but
    // is listed with 0, because its results come back in the returned JSON.
    for (const Op& op : {Op{"Save", 0},
                         Op{"Load", 0},
                         Op{"getLevelData", 1},
                         Op{"UnlockItem", 2},
                         Op{"getCurrentLevel", 0},
                         Op{"setCurrentLevel", 1},
                         Op{"getSelectedPlayerID", 0},
                         Op{"setSelectedPlayer", 1},
                         Op{"getSelectedWeaponID", 0},
                         Op{"setSelectedWeapon", 1},
                         Op{"getSelectedPlayerName", 0},
                         Op{"getSelectedWeaponName", 0},
                         Op{"getTotalCurrency", 0},
                         Op{"setToCurrency", 1},
                         Op{"getCurrentXps", 0},
                         Op{"setCurrentXps", 1},
                         Op{"getXpNeededForSkin", 0},
                         Op{"updateNeededXpIndex", 0},
                         Op{"getNextCostumeID", 0},
                         Op{"CalculateBestItemForBox", 0},
                         Op{"UpdatePlayerInfo", 1},
                         Op{"UpdateWeaponInfo", 1}}) {
        const engine::MethodInfo* method = info->findMethod(op.name);
        ASSERT_NE(method, nullptr) << op.name;
        EXPECT_EQ(method->arity, op.arity) << op.name;
    }

    // The text "25" is converted to a number and added to the starting balance of 0.
    EXPECT_EQ(call("setToCurrency", {"25"}), true);
    EXPECT_EQ(call("getTotalCurrency"), 25);
    call("setCurrentXps", {"30"});
    EXPECT_EQ(call("getCurrentXps"), 30);
    EXPECT_EQ(call("getXpNeededForSkin"), 100);
    // Moves the index from 0 to 1, so the threshold goes from the first entry, 100, to the second,
    // 250.
    call("updateNeededXpIndex");
    EXPECT_EQ(call("getXpNeededForSkin"), 250);

    const auto first = levels::loadTiledLevel(kAssets / "levels" / "level-01.tmj");
    ASSERT_TRUE(first.has_value());
    const nlohmann::json level = call("getLevelData", {"1"});
    EXPECT_EQ(level["levelNumber"], 1);
    EXPECT_EQ(level["totalTargets"], first->figures.totalTargets);
    EXPECT_EQ(level["possibleShot"], first->figures.possibleShot);
    // No map has number 99, so the default record comes back: level 0 with one target and one
    // shot, not an error.
    const nlohmann::json missing = call("getLevelData", {"99"});
    EXPECT_EQ(missing["levelNumber"], 0);
    EXPECT_EQ(missing["totalTargets"], 1);
    EXPECT_EQ(missing["possibleShot"], 1);

    call("UnlockItem", {"Weapons", "2"});
    EXPECT_EQ(call("getSelectedWeaponID"), 2);
    EXPECT_EQ(call("getSelectedWeaponName"), "Plasma Cannon");
    // Goes through the selection handler, so the name and the next costume's ID follow from
    // costume 0 being chosen.
    call("UpdatePlayerInfo", {"0"});
    EXPECT_EQ(call("getSelectedPlayerName"), "Astro");
    EXPECT_EQ(call("getNextCostumeID"), 1);

    const nlohmann::json box = call("CalculateBestItemForBox");
    EXPECT_EQ(box["found"], true);
    // The draw is random, so the test checks what must hold for every pick: a known category, an
    // existing item and one that is not owned.
    const std::string boxCategory = box["itemCategory"].get<std::string>();
    EXPECT_TRUE(boxCategory == "Costumes" || boxCategory == "Weapons") << box.dump();
    const Category* category = store().storeData.FindCategory(boxCategory);
    ASSERT_NE(category, nullptr);
    const Item* offered = category->FindItem(box["itemID"].get<int>());
    ASSERT_NE(offered, nullptr);
    EXPECT_FALSE(offered->isPurchased) << "only items nobody owns are offered";

    // Text that is no number is refused before the operation runs; the 25 found in the save below
    // shows that the balance was left alone.
    EXPECT_THROW(call("setToCurrency", {"lots"}), engine::FieldError);
    EXPECT_EQ(call("Save"), true);
    auto saved = readSaveXml(fileBytes(saveFile()));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->totalCurrency, 25);
    EXPECT_EQ(saved->selectedWeapon, 2);
}

// ---- the content -------------------------------------------------------------------------------

TEST(StoreContent, TheRecordTakesEveryLevelsFiguresFromItsMapInNumberOrder) {
    auto content = assembleStoreContent(engine::Resources({kAssets}));
    ASSERT_TRUE(content.has_value()) << content.error();
    // The expected values come from the same maps through the level loader, so the test stays
    // right when a map's figures change.
    const std::vector<fs::path> maps = levels::findLevelFiles(kAssets / "levels");
    ASSERT_EQ(content->LevelData.size(), maps.size());
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const auto map = levels::loadTiledLevel(maps[i]);
        ASSERT_TRUE(map.has_value()) << map.error().describe();
        const LevelDesignData& level = content->LevelData[i];
        // Index 0 must hold level 1, index 1 level 2 and so on, without gaps.
        EXPECT_EQ(level.levelNumber, static_cast<std::int32_t>(i + 1)) << maps[i];
        EXPECT_EQ(level.totalTargets, map->figures.totalTargets) << maps[i];
        EXPECT_EQ(level.possibleShot, map->figures.possibleShot) << maps[i];
        EXPECT_EQ(level.levelXpPoints, map->figures.levelXpPoints) << maps[i];
    }
    const auto catalogue = loadCatalogue(kAssets / "store" / "catalogue.json");
    ASSERT_TRUE(catalogue.has_value()) << catalogue.error();
    EXPECT_EQ(content->XpNeededForPlayerSkin, catalogue->xpThresholds);
    ASSERT_EQ(content->totalCategories.size(), 2u);
    EXPECT_EQ(content->totalCategories[0].Name, "Costumes");
    EXPECT_EQ(content->totalCategories[0].totalItems.size(), catalogue->categories[0].items.size());
    EXPECT_EQ(content->totalCategories[1].Name, "Weapons");
}

TEST(StoreContent, FoldersAreSearchedInOrderForEachPart) {
    TempDir first;
    // The first root gets a levels folder with a single map and no catalogue, so each part has to
    // be searched for separately.
    fs::create_directories(first.path() / "levels");
    fs::copy_file(kAssets / "levels" / "level-01.tmj", first.path() / "levels" / "level-01.tmj");
    // The catalogue is only in the second folder; the levels of the first win over the second's.
    auto content = assembleStoreContent(engine::Resources({first.path(), kAssets}));
    ASSERT_TRUE(content.has_value()) << content.error();
    // One level, not the full set: the first folder that has levels supplies all of them, and the
    // folders are not merged.
    EXPECT_EQ(content->LevelData.size(), 1u);
    EXPECT_EQ(content->totalCategories.size(), 2u);
}

TEST(StoreContent, BadContentIsNamedByFileAndPlace) {
    // Real files serve as the valid parts, so each case fails only for the one thing that is wrong
    // in it.
    const std::string map = fileBytes(kAssets / "levels" / "level-01.tmj");
    const std::string catalogue = fileBytes(kAssets / "store" / "catalogue.json");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::string message;
    };
    // The level number comes from the file name and must run from 1 without gaps or repeats. Maps
    // 1 and 3 leave 2 missing, while level-1 and level-01 are different files that both mean level
    // 1.
    const Case cases[] = {
        {"no catalogue", {{"levels/level-01.tmj", map}}, "store/catalogue.json: not found"},
        {"broken catalogue",
         {{"store/catalogue.json", "{"}, {"levels/level-01.tmj", map}},
         "catalogue.json"},
        {"no levels", {{"store/catalogue.json", catalogue}}, "levels/level-<number>.tmj: no level"},
        {"a gap",
         {{"store/catalogue.json", catalogue},
          {"levels/level-01.tmj", map},
          {"levels/level-03.tmj", map}},
         "level-03.tmj: level 2 is missing"},
        {"a repeat",
         {{"store/catalogue.json", catalogue},
          {"levels/level-1.tmj", map},
          {"levels/level-01.tmj", map}},
         "level 1 again"},
        {"a broken map",
         {{"store/catalogue.json", catalogue}, {"levels/level-01.tmj", "{\"width\": 1}"}},
         "level-01.tmj"},
        {"no first level",
         {{"store/catalogue.json", catalogue}, {"levels/level-02.tmj", map}},
         "level 1 is missing"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so files of an earlier case cannot fill a gap in a later
        // one.
        TempDir assets;
        for (const auto& [path, bytes] : c.files) writeBytes(assets.path() / path, bytes);
        auto content = assembleStoreContent(engine::Resources({assets.path()}));
        ASSERT_FALSE(content.has_value()) << c.name;
        // Looks for a part of the message, because the full text may also hold the path of the
        // temporary folder.
        EXPECT_NE(content.error().find(c.message), std::string::npos)
            << c.name << ": " << content.error();
    }
}

}  // namespace

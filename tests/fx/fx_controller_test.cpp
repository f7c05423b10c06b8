// The audio controller in a game scene with the real store over a data folder that outlives
// each start: the sound toggle through the mixer's exposed volumes and the saved record, the
// background level, effects on their sources, and the saves on focus loss and on quitting.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fx/fx_controller.h"
#include "fx/fx_registration.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/components/audio_system.h"
#include "platform/core/type_registry.h"
#include "platform/data/resources.h"
#include "platform/data/scene_loader.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/ui/toggle.h"
#include "store/game_store.h"
#include "store/game_store_event_handler.h"
#include "store/store_types.h"
#include "support/temp_folder.h"
#include "support/wav_bytes.h"

namespace {

namespace fs = std::filesystem;
using StoreManagement::GameStore;

// The menu's sound toggle is bound to OnMute in scene data, as the game's menu is.
constexpr const char* kScene = R"({"objects": [
  {"name": "GameStore", "components": [{"type": "GameStore"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Sound", "components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "Toggle", "fields": {"onValueChanged": [{"target": "Fx", "method": "FxController.OnMute"}]}}
    ]}
  ]},
  {"name": "Fx", "components": [{"type": "FxController", "fields": {
      "muteToggle": "Canvas/Sound", "GameSoundsMixer": "GameSounds",
      "fxSource": "Fx/Ui", "playerSource": "Fx/Player", "enemySource": "Fx/Enemy",
      "ClickOk": "sound/button"}}],
   "children": [
    {"name": "Ui", "components": [{"type": "AudioSource", "fields": {"outputAudioMixerGroup": "Master/Effects"}}]},
    {"name": "Player", "components": [{"type": "AudioSource", "fields": {"outputAudioMixerGroup": "Master/Effects"}}]},
    {"name": "Enemy", "components": [{"type": "AudioSource", "fields": {"outputAudioMixerGroup": "Master/Effects"}}]}
  ]}
]})";

// Tests call boot() themselves, as often as they need. The folder lasts for the whole test while
// the world is replaced at each boot, so whatever is still there after a second boot came from
// disk.
class FxScene : public ::testing::Test {
  protected:
    void SetUp() override {
        StoreManagement::registerStoreTypes();
        registerFxTypes();
        // The handlers belong to the class and not to a world, so they are cleared before and
        // after each test to keep one test's handlers out of the next.
        StoreManagement::GameStoreEventHandler::RemoveAllHandlers();
        dir = temp.path();
        // boot() makes dir/assets a resource root, so this file is what the scene's "sound/button"
        // resolves to.
        test_support::writeSilentWav(dir / "assets" / "sound" / "button.wav", 0.3f);
        test_support::writeSilentWav(dir / "assets" / "sound" / "hit.wav", 0.5f);
        test_support::writeSilentWav(dir / "assets" / "sound" / "kick.wav", 0.4f);
    }
    void TearDown() override {
        world.reset();
        StoreManagement::GameStoreEventHandler::RemoveAllHandlers();
    }

    /// One start of the game over the same data folder: the scene loaded and its first frame run.
    void boot() {
        // The old world goes before a new one opens the same files. References from toggle(),
        // fx(), source() or store() dangle after this, so tests copy plain values out before they
        // boot again. Clearing the lines also restarts the count in saves().
        world.reset();
        lines.clear();
        world = std::make_unique<engine::World>();
        world->log().setStderrEnabled(false);
        // The listener is added before the services and the scene, so lines logged while they
        // start are caught too. The view is copied into a string because it need not outlive the
        // call.
        world->log().addListener([this](std::string_view line) { lines.emplace_back(line); });
        auto& app = world->emplaceService<engine::Application>(dir / "data", world->log());
        // The preference file lives in the application's data folder, so the Application service
        // has to exist first.
        world->emplaceService<engine::Preferences>(app.persistentDataPath() / "preferences.json",
                                                   &world->log());
        // The first root holds the project's own assets, the second the test clips written in
        // SetUp.
        world->emplaceService<engine::Resources>(
            std::vector<fs::path>{fs::path(ORBITKICK_SOURCE_DIR) / "assets", dir / "assets"});
        // The silent backend still keeps a list of voices, which voicesOf() counts.
        audio = &world->emplaceService<engine::AudioSystem>(*world, engine::AudioBackend::Silent);
        world->addSystem(*audio);
        engine::loadSceneObjects(*world, nlohmann::json::parse(kScene), "fx.scene.json");
        frames(1);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world->tick(1.0f / 60.0f);
    }
    float volume(const char* parameter) const {
        // If the parameter is unknown, the expectation fails without stopping the test, and this
        // impossible level makes the caller's comparison fail as well.
        float db = 12345.0f;
        EXPECT_TRUE(audio->mixer().getFloat(parameter, db)) << parameter;
        return db;
    }
    engine::Toggle& toggle() {
        return *world->findPath("Canvas/Sound")->GetComponent<engine::Toggle>();
    }
    // Instance follows the newest controller, so this is the scene's controller only until a test
    // adds another.
    FxController& fx() { return *FxController::Instance; }
    engine::AudioSource& source(const char* name) {
        return *world->findPath(std::string("Fx/") + name)->GetComponent<engine::AudioSource>();
    }
    GameStore& store() { return *GameStore::Instance(); }
    // A save is recognised by its exact log text, so rewording that line would make the count stay
    // at zero.
    int saves() const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), "File Saving"));
    }
    // Only the file name is compared, and voices of all sources are counted together, so a clip
    // layered over itself gives 2.
    int voicesOf(const char* clip) const {
        int n = 0;
        for (const auto& v : audio->device().voices())
            if (fs::path(v.clipPath).filename() == std::string(clip) + ".wav") ++n;
        return n;
    }

    test_support::TempFolder temp{"orbitkick-fx"};
    fs::path dir;
    std::unique_ptr<engine::World> world;
    // The world owns the audio system. This pointer is stale from the world's reset until boot()
    // sets it again.
    engine::AudioSystem* audio = nullptr;
    std::vector<std::string> lines;
};

TEST_F(FxScene, AFirstRunStartsWithTheSoundOnAndTheGamesMixerLaidOut) {
    boot();
    EXPECT_TRUE(toggle().isOn());
    EXPECT_EQ(volume("MasterVolume"), 0.0f);
    EXPECT_TRUE(store().storeData.isGameSoundsMuted()) << "true means sound on";
    auto& mixer = audio->mixer();
    ASSERT_TRUE(mixer.findGroup("Master/Game"));
    ASSERT_TRUE(mixer.findGroup("Master/Effects"));
    ASSERT_TRUE(mixer.findGroup("Master/Game/Music"));
    // The player's two volumes sit below the sound switch and the menu/play level.
    EXPECT_EQ(mixer.parameterNames(),
              (std::vector<std::string>{"MasterVolume", "GameVolume", "MusicVolume", "SfxVolume"}));
}

TEST_F(FxScene, SwitchingTheToggleOffIsAppliedAtOnceAndKeptByTheNextSave) {
    boot();
    // Starting up may save by itself, so the tests compare against this count and not against
    // zero.
    const int savesBefore = saves();
    // Setting the toggle fires onValueChanged, which the scene binds to OnMute. That one call must
    // reach both the mixer, where -80 dB stands for off and 0 dB for on, and the store's record in
    // memory.
    toggle().setIsOn(false);
    EXPECT_EQ(volume("MasterVolume"), -80.0f);
    EXPECT_FALSE(store().storeData.isGameSoundsMuted());
    EXPECT_EQ(saves(), savesBefore) << "the toggle itself saves nothing";

    // The app goes to the background, then is started again.
    world->setApplicationFocus(false);
    EXPECT_EQ(saves(), savesBefore + 1);
    boot();
    EXPECT_FALSE(toggle().isOn());
    EXPECT_EQ(volume("MasterVolume"), -80.0f);

    // Switching on again after the restart shows that the toggle restored from disk is still bound
    // to the mixer and the record.
    toggle().setIsOn(true);
    EXPECT_EQ(volume("MasterVolume"), 0.0f);
    EXPECT_TRUE(store().storeData.isGameSoundsMuted());
}

TEST_F(FxScene, AToggleChangeNotSavedBeforeTheAppIsKilledIsLost) {
    boot();
    toggle().setIsOn(false);
    boot();  // no focus loss, no other save in between
    // The change was only in the old world's memory, so the new start finds no record of it.
    EXPECT_TRUE(toggle().isOn());
    EXPECT_EQ(volume("MasterVolume"), 0.0f);
}

TEST_F(FxScene, TheBackgroundLevelFollowsMenuAndPlay) {
    boot();
    struct Step {
        bool isMain;
        float db;
    };
    // Going back to the menu level shows that the level is set outright: adding the steps up would
    // give -25 dB and not -5.
    for (Step step : {Step{true, -5.0f}, Step{false, -15.0f}, Step{true, -5.0f}}) {
        fx().PlayBG(step.isMain);
        EXPECT_EQ(volume("GameVolume"), step.db) << "isMain " << step.isMain;
    }
    EXPECT_EQ(volume("MasterVolume"), 0.0f) << "the background level leaves the switch alone";
}

TEST_F(FxScene, AHitSoundCutsThePreviousOneButNeverTheClick) {
    boot();
    fx().ClickFx();
    fx().bulletFx({"sound/hit"});
    // Six frames are a tenth of a second, so the first hit is well under way when the second one
    // arrives.
    frames(6);
    fx().bulletFx({"sound/hit"});
    frames(1);
    EXPECT_EQ(voicesOf("hit"), 1) << "the second hit stopped the first";
    EXPECT_EQ(voicesOf("button"), 1) << "the click plays on its own source";
    EXPECT_TRUE(source("Ui").isPlaying());
    EXPECT_TRUE(source("Enemy").isPlaying());

    fx().ClickFx();
    frames(1);
    EXPECT_EQ(voicesOf("button"), 2) << "clicks layer";

    // Two calls without a frame between them must still leave a single voice.
    fx().playerFx({"sound/kick"});
    fx().playerFx({"sound/kick"});
    frames(1);
    EXPECT_EQ(voicesOf("kick"), 1);
    // The hit was started through bulletFx, so its voice can only disappear here if enemyFx uses
    // the same source. The kicks are not counted, since the player's own may still be sounding.
    fx().enemyFx({"sound/kick"});
    frames(1);
    EXPECT_EQ(voicesOf("hit"), 0) << "enemy and projectile sounds share one source";
}

TEST_F(FxScene, LosingFocusInALevelSavesThatMomentsProgress) {
    boot();
    store().setToCurrency(37);
    // The total is read back, not assumed to be 37, and kept as a plain number because the next
    // boot() destroys this store.
    const int currency = store().getTotalCurrency();
    world->setApplicationFocus(false);
    world->setApplicationFocus(true);  // regaining focus does nothing
    boot();
    EXPECT_EQ(store().getTotalCurrency(), currency);
}

TEST_F(FxScene, TheWindowsCloseButtonSavesOnceBeforeTheLoopStops) {
    boot();
    store().setToCurrency(12);
    const int currency = store().getTotalCurrency();
    const int before = saves();
    world->requireService<engine::Application>().Quit();  // as the window's close event does
    frames(1);
    EXPECT_EQ(saves(), before + 1);
    // The quit request stays pending, so these extra frames show that it does not save again on
    // each tick.
    frames(2);
    EXPECT_EQ(saves(), before + 1);
    boot();
    EXPECT_EQ(store().getTotalCurrency(), currency);
}

TEST_F(FxScene, SaveAndQuitSavesFirstAndTheFrameAddsNoSecondSave) {
    boot();
    store().setToCurrency(5);
    const int currency = store().getTotalCurrency();
    const int before = saves();
    FxController::SaveAndQuit(*world);
    // No frame has run yet, so the save must have happened inside SaveAndQuit itself.
    EXPECT_EQ(saves(), before + 1);
    EXPECT_TRUE(world->requireService<engine::Application>().quitRequested());
    frames(1);
    EXPECT_EQ(saves(), before + 1);
    boot();
    EXPECT_EQ(store().getTotalCurrency(), currency);
}

TEST_F(FxScene, WithoutSourcesOrClipsNothingPlaysAndCallersGoOn) {
    boot();
    // A controller added from code gets none of the scene's fields, so it has no sources to play
    // on.
    auto& bare = world->CreateGameObject("Bare").AddComponent<FxController>();
    bare.ClickFx();
    bare.playerFx({"sound/kick"});
    bare.bulletFx({"sound/hit"});
    fx().bulletFx({"sound/none"});
    frames(1);
    EXPECT_EQ(audio->device().voices().size(), 0u);
}

TEST_F(FxScene, ALaterControllerBecomesTheInstance) {
    boot();
    // The pointer is taken before the second controller exists, because Instance moves on as soon
    // as one is added.
    FxController* first = FxController::Instance.get();
    auto& later = world->CreateGameObject("Fx2").AddComponent<FxController>();
    EXPECT_NE(first, &later);
    EXPECT_EQ(FxController::Instance.get(), &later);
}

TEST_F(FxScene, ByNameTheEffectsTakeResourcePathsAndTheToggleTakesItsState) {
    boot();
    const engine::TypeInfo* info = engine::TypeRegistry::global().find("FxController");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> hit = {"sound/hit"};
    info->findMethod("bulletFx")->call(fx(), hit);
    // Calls by name pass their arguments as text. "false" is the toggle's new state and means
    // sound off, hence -80 dB below.
    std::vector<std::string> off = {"false"};
    info->findMethod("OnMute")->call(fx(), off);
    frames(1);
    EXPECT_EQ(voicesOf("hit"), 1);
    EXPECT_EQ(volume("MasterVolume"), -80.0f);
}

TEST_F(FxScene, AnUnknownMixerNameIsABadSceneNamingThePlace) {
    boot();
    // The scene differs from a valid one only in the mixer's name, where kScene uses "GameSounds".
    // The message must give both the file and the field so that the mistake can be found.
    std::string scene = R"({"objects": [{"name": "Fx2", "components": [{"type": "FxController",
        "fields": {"GameSoundsMixer": "Music"}}]}]})";
    try {
        engine::loadSceneObjects(*world, nlohmann::json::parse(scene), "bad.scene.json");
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("bad.scene.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("GameSoundsMixer"), std::string::npos) << e.what();
    }
}

}  // namespace

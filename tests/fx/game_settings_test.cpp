// The player's settings over a real preference file: defaults on a first run, every change kept
// for the next start and applied at once (the mixer's volumes, the window, the UI scale, reduced
// motion), and each bad or missing stored value falling back with one log line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fx/fx_registration.h"
#include "fx/game_settings.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/components/audio_system.h"
#include "platform/core/world.h"
#include "platform/services/display_mode.h"
#include "platform/services/preferences.h"
#include "platform/ui/ui_scale.h"

namespace {

namespace fs = std::filesystem;

/// A window that only remembers what it was asked.
class FakeDisplay final : public engine::DisplayMode {
  public:
    bool fullscreen() const override { return fullscreen_; }
    void setFullscreen(bool on) override { fullscreen_ = on; }
    bool vsync() const override { return vsync_; }
    void setVsync(bool on) override { vsync_ = on; }
    // Tests read these fields directly, and also write fullscreen_ to imitate a change that did
    // not come through the settings.
    bool fullscreen_ = false;
    bool vsync_ = true;
};

// The folder lasts for one test and the world for one boot(), so a value seen after a second
// boot() was read from the preference file.
class GameSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerFxTypes();
        // The process id keeps test programs running side by side apart, and the counter separates
        // the tests within one process, giving names that end in -0, -1 and so on.
        static std::atomic<int> serial{0};
        dir = fs::temp_directory_path() /
              ("orbitkick-settings-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The world is dropped first, so no service outlives the folder that holds its file.
        world.reset();
        fs::remove_all(dir);
    }
    fs::path file() const { return dir / "preferences.json"; }
    // The temporary stream closes at the end of the statement, so the file is complete when boot()
    // reads it. It has to be called before boot().
    void writePreferences(const std::string& json) { std::ofstream(file()) << json; }

    /// One start of the game: a world over the same folder with the settings in it.
    GameSettings& boot() {
        // This ends the earlier GameSettings too, so a reference from a previous boot() must not
        // be used afterwards.
        world.reset();
        lines.clear();
        world = std::make_unique<engine::World>();
        world->log().setStderrEnabled(false);
        world->log().addListener([this](std::string_view line) { lines.emplace_back(line); });
        // The preferences, window, audio and animation are all in place before the component is
        // added, because it reads from the first and applies its values to the others.
        world->emplaceService<engine::Preferences>(file(), &world->log());
        // Each start gets a new window that is not fullscreen and has vsync on, so a different
        // state after a restart can only come from the stored settings.
        display = std::make_shared<FakeDisplay>();
        world->setService<engine::DisplayMode>(display);
        audio = &world->emplaceService<engine::AudioSystem>(*world, engine::AudioBackend::Silent);
        world->addSystem(*audio);
        engine::installAnimation(*world);
        GameSettings& settings =
            world->CreateGameObject("GameSettings").AddComponent<GameSettings>();
        world->tick(1.0f / 60.0f);
        return settings;
    }
    // The lines keep their logged order, which tests rely on when they compare the whole list or
    // its first entry.
    std::vector<std::string> settingLines() const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.starts_with("GameSettings: ")) out.push_back(line);
        return out;
    }
    float decibels(const char* parameter) const {
        float db = 12345.0f;
        EXPECT_TRUE(audio->mixer().getFloat(parameter, db)) << parameter;
        return db;
    }

    fs::path dir;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<FakeDisplay> display;
    engine::AudioSystem* audio = nullptr;
    std::vector<std::string> lines;
};

TEST_F(GameSettingsTest, AFirstRunUsesTheDefaultsTellsOnceAndStoresThem) {
    GameSettings& first = boot();
    EXPECT_EQ(first.musicVolume, 1.0f);
    EXPECT_EQ(first.sfxVolume, 1.0f);
    EXPECT_FALSE(first.fullscreen);
    EXPECT_TRUE(first.vsync);
    EXPECT_FALSE(first.highContrastLine);
    EXPECT_FALSE(first.reducedMotion);
    EXPECT_EQ(first.uiScale, 1.0f);
    EXPECT_EQ(settingLines().size(), 7u) << "one line for each missing value";
    EXPECT_EQ(settingLines()[0],
              "GameSettings: musicVolume in preferences.json is missing; using 1");
    // A volume of 1 is 20 * log10(1) = 0 dB, so the default leaves the level unchanged.
    EXPECT_EQ(decibels("MusicVolume"), 0.0f);
    EXPECT_EQ(decibels("SfxVolume"), 0.0f);
    boot();
    EXPECT_TRUE(settingLines().empty()) << "the defaults were stored";
}

TEST_F(GameSettingsTest, EveryChangeIsAppliedAtOnceAndSurvivesARestart) {
    GameSettings& settings = boot();
    settings.setMusicVolume(0.5f);
    settings.setSfxVolume(0.0f);
    settings.setFullscreen(true);
    settings.setVsync(false);
    settings.setHighContrastLine(true);
    settings.setReducedMotion(true);
    settings.setUiScale(1.25f);
    // Half volume is 20 * log10(0.5), about -6.02 dB. Zero has no finite logarithm, so it is
    // mapped to the floor of -80 dB.
    EXPECT_NEAR(decibels("MusicVolume"), -6.0206f, 1e-3f);
    EXPECT_EQ(decibels("SfxVolume"), -80.0f);
    EXPECT_TRUE(display->fullscreen_);
    EXPECT_FALSE(display->vsync_);
    EXPECT_EQ(world->service<engine::UiScale>()->factor, 1.25f);
    EXPECT_TRUE(world->service<engine::AnimationSystem>()->reducedMotion());
    EXPECT_TRUE(GameSettings::highContrastLineIn(*world));

    GameSettings& again = boot();
    EXPECT_EQ(again.musicVolume, 0.5f);
    EXPECT_EQ(again.sfxVolume, 0.0f);
    EXPECT_TRUE(again.fullscreen);
    EXPECT_FALSE(again.vsync);
    EXPECT_TRUE(again.highContrastLine);
    EXPECT_TRUE(again.reducedMotion);
    EXPECT_EQ(again.uiScale, 1.25f);
    EXPECT_TRUE(display->fullscreen_) << "applied at the start";
    EXPECT_FALSE(display->vsync_);
    EXPECT_NEAR(decibels("MusicVolume"), -6.0206f, 1e-3f);
    EXPECT_TRUE(settingLines().empty());
}

TEST_F(GameSettingsTest, OutOfRangeCallsAreClamped) {
    GameSettings& settings = boot();
    // The setters pull a value to the nearest limit: 3 becomes 1, -1 becomes 0, and the UI scale
    // stays within 0.8 to 1.5. A bad stored value is treated differently and gives way to the
    // default.
    settings.setMusicVolume(3.0f);
    settings.setSfxVolume(-1.0f);
    settings.setUiScale(9.0f);
    EXPECT_EQ(settings.musicVolume, 1.0f);
    EXPECT_EQ(settings.sfxVolume, 0.0f);
    EXPECT_EQ(settings.uiScale, 1.5f);
    settings.setUiScale(0.1f);
    EXPECT_EQ(settings.uiScale, 0.8f);
}

TEST_F(GameSettingsTest, F11IsFollowedAndStored) {
    boot();
    // The window changes without a call to setFullscreen, so the setting can only learn of it by
    // looking at the window during a tick.
    display->fullscreen_ = true;
    world->tick(1.0f / 60.0f);
    EXPECT_TRUE(GameSettings::In(*world)->fullscreen);
    // The new window starts out not fullscreen, so true here was read from the file.
    EXPECT_TRUE(boot().fullscreen);
}

TEST_F(GameSettingsTest, EachBadValueFallsBackWithOneLine) {
    // The entries cover a number above its range, text in place of a number, a flag other than 0
    // or 1, an array, two valid flags, a number below its range and a key that is not a setting.
    writePreferences(R"({
        "musicVolume": 1.5,
        "sfxVolume": "loud",
        "fullscreen": 2,
        "vsync": [1],
        "highContrastLine": 1,
        "reducedMotion": 0,
        "uiScale": 0.5,
        "RateUs": 1
    })");
    GameSettings& settings = boot();
    // The array is reported as missing, not as a bad value, and the two valid flags give no line.
    const std::vector<std::string> expected = {
        "GameSettings: musicVolume in preferences.json is 1.5 (expected 0 to 1); using 1",
        "GameSettings: sfxVolume in preferences.json is \"loud\" (expected 0 to 1); using 1",
        "GameSettings: fullscreen in preferences.json is 2 (expected 0 or 1); using 0",
        "GameSettings: vsync in preferences.json is missing; using 1",
        "GameSettings: uiScale in preferences.json is 0.5 (expected 0.8 to 1.5); using 1",
    };
    EXPECT_EQ(settingLines(), expected);
    EXPECT_EQ(settings.musicVolume, 1.0f);
    EXPECT_EQ(settings.sfxVolume, 1.0f);
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_TRUE(settings.vsync);
    EXPECT_TRUE(settings.highContrastLine) << "good values stay";
    EXPECT_FALSE(settings.reducedMotion);
    // The stored 0.5 falls back to the default of 1, whereas setUiScale would have raised it to
    // 0.8.
    EXPECT_EQ(settings.uiScale, 1.0f);
    // A second Preferences object reads the file afresh, so this checks what is on disk and not
    // the running world's copy.
    EXPECT_EQ(engine::Preferences(file()).GetInt("RateUs"), 1) << "other keys are kept";
    boot();
    EXPECT_TRUE(settingLines().empty()) << "told once: the defaults replaced the bad values";
}

}  // namespace

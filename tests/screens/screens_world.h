#pragma once
// The real game scene, headless, with the simulated ad network handed over once per frame (as
// the app does), for tests of the menu and the result screens: find the screens, tap widgets the
// way a finger does, play a level to its win or loss, and read back the save file.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ads/ads_manager.h"
#include "platform/input/input.h"
#include "platform/input/pointer_targets.h"
#include "platform/services/ads/ad_network.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "play/game_controller.h"
#include "play/play_world.h"
#include "screens/level_completed.h"
#include "screens/level_failed.h"
#include "screens/ui_manager.h"
#include "store/game_store.h"
#include "store/store_data.h"

namespace screenstest {

using Brindle::GooglesAdsMediation::AdsManager;

class ScreensTest : public ::testing::Test {
  protected:
    /// Builds the game scene; `start` runs its first frame (the store announces its data).
    explicit ScreensTest(bool start = true);
    ~ScreensTest() override;

    /// The first frame: every Start, the store's announcement, the menu's build.
    void start();
    /// The object at `path` (fails the test when there is none).
    engine::GameObject& object(std::string_view path);
    /// Whether the object at `path` is shown (active in the hierarchy).
    bool shown(std::string_view path);
    /// The text of the label at `path`.
    std::string text(std::string_view path);
    /// A press and a release on the centre of the UI element at `path`, a frame each, after
    /// checking that a finger could reach it.
    void tap(std::string_view path);
    /// Frames until the skip-level video has loaded (fails after 10 s of game time).
    void waitForVideo();
    /// Plays level `level` from the menu and wins it: every target hit, then the 3 s wait.
    void winLevel(int level);
    /// Plays level `level` from the menu and loses it, then the 2 s wait.
    void loseLevel(int level);
    /// The record in the save file.
    StoreManagement::StoreData savedRecord() const;
    /// Analytics lines naming `event`.
    int analyticsCount(std::string_view event) const;

    playtest::PlayWorld play;
    engine::World& world;
    engine::ads::AdNetwork* network = nullptr;
    StoreManagement::GameStore* store = nullptr;
    GameController* controller = nullptr;
    AdsManager* ads = nullptr;
    UIManager* menu = nullptr;
    LevelCompleted* complete = nullptr;
    LevelFailed* failed = nullptr;
};

}  // namespace screenstest

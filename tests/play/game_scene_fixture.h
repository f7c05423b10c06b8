#pragma once
// The real game scene, loaded headless and started (the store has announced its data and the
// controller has chosen the level), with short-hands to its controller, HUD, touch area and store.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/game_level.h"
#include "play/controls.h"
#include "play/football.h"
#include "play/game_controller.h"
#include "play/game_play_ui.h"
#include "play/play_world.h"
#include "play/player_football.h"
#include "store/game_store.h"

namespace playtest {

/// Runs a function in LateUpdate: after the frame's physics, contacts and Update, before the
/// objects destroyed during the frame are freed.
class LateProbe : public engine::Component {
  public:
    std::function<void()> onLateUpdate;
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

class GameSceneTest : public ::testing::Test {
  protected:
    GameSceneTest();

    GameController& gc() const { return *controller; }
    GamePlayUI& hud() const { return *ui; }
    Controls& touch() const { return *controls; }
    StoreManagement::GameStore& store() const { return *gameStore; }
    StoreManagement::LevelDesignData& record() const { return *controller->currentLevelData; }
    PlayerFootball& player() const { return *controller->currentPlayer; }
    GameLevel& level(int number) const { return *controller->totalLevels.at(number - 1); }

    /// Progress level `number` chosen and opened from the menu (a fresh save starts at level 1).
    void playLevel(int number);
    /// The number of "event" lines in the analytics file, and their levels.
    int analyticsCount(const std::string& event) const;
    /// The live balls of the scene.
    std::vector<football*> balls() const;
    /// The names of the shot icons in the HUD, in order (those not on their way out).
    std::vector<std::string> iconNames() const;
    /// A ball spawned and kicked along `direction` from the player's spawn point, as Fire does
    /// (without counting a shot).
    football& kickBall(engine::Vector2 direction);
    /// The target object of level `number`'s first target.
    engine::GameObject& firstTarget(int number) const;

    PlayWorld play;
    GameController* controller = nullptr;
    GamePlayUI* ui = nullptr;
    Controls* controls = nullptr;
    StoreManagement::GameStore* gameStore = nullptr;
};

}  // namespace playtest

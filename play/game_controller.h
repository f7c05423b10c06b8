#pragma once
// The level flow: chooses the level from the saved progress, draws the shots (planets), shows the
// layout, spawns the selected costume on its spot, counts shots and hits, and ends the attempt
// through two timed sequences (won after 3 s, failed after 2 s) that hand over to the HUD.
// One instance lives in the game scene and publishes itself as `Instance`.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/named_component.h"
#include "platform/core/object.h"
#include "store/level_design_data.h"

class GameLevel;
class GamePlayUI;
class LevelBanner;
class PlayerFootball;
class Controls;

namespace StoreManagement {
class GameStore;
}

/// Runs the play of one level at a time.
class GameController : public engine::Component {
  public:
    /// State of play; `GamePlay` enables aiming and firing.
    ENGINE_NESTED_NAMED_ENUM(GameState, std::int32_t, MainMenu, GamePlay, Paused, Completed, Failed)

    /// The single instance, set at creation.
    static inline engine::Ref<GameController> Instance;

    /// State of play.
    GameState gameStatus = GameState::MainMenu;
    /// Selected costume id, copied from the store whenever the level is chosen.
    std::int32_t selectedPlayer = 0;
    /// Selected weapon id, copied likewise.
    std::int32_t selectedWeapon = 0;
    /// The player character spawned for the current level; destroyed at `Reset`.
    engine::Ref<PlayerFootball> currentPlayer;
    /// The player's progress level number (1-based); grows past the authored levels.
    std::int32_t thisLevelNumber = 0;
    /// 1-based number of the authored level actually played.
    std::int32_t randomLevel = 0;
    /// The store's own record of the played level (not a copy); null before the first choice.
    StoreManagement::LevelDesignData* currentLevelData = nullptr;
    /// The object whose direct children are the level layouts.
    engine::Ref<engine::GameObject> levelDesignContainer;
    /// The authored levels in child order; level number n is element n - 1.
    std::vector<engine::Ref<GameLevel>> totalLevels;
    /// Names of the planets that can be drawn as shots.
    std::vector<std::string> TotalPlanets;
    /// The shots left in the current level; element 0 is the loaded one.
    std::vector<std::string> CurrentPlanets;
    /// Number of shots drawn for a level.
    std::int32_t totalLoadingPlanet = 3;
    /// The HUD; looked up in the scene at start.
    engine::Ref<GamePlayUI> gamePlayUI;
    /// The touch area that aims and fires.
    engine::Ref<Controls> controler;
    /// The level title shown at a level's start; looked up in the scene at start when empty.
    engine::Ref<LevelBanner> levelBanner;
    /// The earlier level chosen in the level select, replayed for its stars; 0 while the saved
    /// level is played. A win of a replay never moves the saved level.
    std::int32_t replayLevel = 0;
    /// The menu manager, held so that the screens can reopen the menu through the controller.
    engine::NamedComponentRef uiManager{"UIManager", {}};
    /// A ball lies at the player's foot.
    bool isGunLoaded = false;

    /// `isGunLoaded`.
    bool isWeaponLoaded() const { return isGunLoaded; }
    /// `currentPlayer`.
    engine::Ref<PlayerFootball> getPlayer() const { return currentPlayer; }
    /// Re-reads progress and chooses the next level to play (no display change).
    void PreLoadLevel();
    /// Chooses authored level `number` (1-based) to play next, as the level select does: the
    /// saved level plays as usual, an earlier one as a replay. False (nothing changes) for a
    /// number out of range or a level still locked.
    bool chooseLevelNumber(std::int32_t number);
    /// Number of authored levels.
    std::int32_t levelCount() const { return static_cast<std::int32_t>(totalLevels.size()); }
    /// Authored levels open to play: those up to the saved level (all of them past the last).
    std::int32_t openLevels() const;
    /// The map title of authored level `number`; empty when it has none or there is no such
    /// level.
    std::string levelTitle(std::int32_t number) const;
    /// Re-reads progress, keeps the same level and restores its targets.
    void OnReplay();
    /// Draws the shots, shows the chosen level, spawns and places the player, loads the first
    /// ball. Clears the level record's attempt figures first.
    void loadLevel();
    /// Stops the timed sequences, hides and restores the level, removes the player, clears the
    /// touch area, the HUD and the level's results.
    void Reset();
    /// Kicks the loaded ball and loads the next one.
    void Fire();
    /// The failure test (ignored once the attempt is over).
    void CheckStatusOfGame();
    /// Counts one hit with its reward; may complete the level (ignored once the attempt is over).
    void UpdateTargetKilled(std::int32_t reward);
    /// Ends the level as failed at once: stops every sequence, starts the level-failed one.
    void LevelFailedClose();

    /// Number of the current attempt; grows at every `loadLevel`. Balls remember the attempt
    /// they were kicked in, so that one still flying after it ended counts for nothing.
    std::uint64_t attemptNumber() const { return attempt_; }
    /// Whether hits and failure tests of attempt `attempt` still count: it is the current one,
    /// it was not reset, and its end-of-level sequence has not reached its results.
    bool attemptCounts(std::uint64_t attempt) const { return attemptOpen_ && attempt == attempt_; }

    /// Publishes the instance.
    void Awake() override;
    /// Enters `MainMenu`, finds the HUD, subscribes to the data event, hides the layouts.
    void Start() override;
    /// Leaves the event hub and the instance.
    void OnDestroy() override;

  private:
    friend void registerGameControllerTypes();

    /// Handler of the data-synchronised event: chooses the first level once.
    void OnDataLoaded();
    /// True when `CurrentPlanets` is not empty.
    bool canloadGun() const { return !CurrentPlanets.empty(); }
    /// The won-level sequence: after 3 s analytics, stars and XP, reward, screen, next level.
    engine::Task LevelCompleted();
    /// The failed-level sequence: after 2 s analytics and the screen.
    engine::Task LevelFailed();

    /// Steps 2 to 5 of the level choice.
    void chooseLevel();
    /// The layout of level `number` (1-based), or null.
    GameLevel* levelAt(std::int32_t number) const;
    /// The store (throws NullReference when the scene has none: the caller stops there).
    StoreManagement::GameStore& store() const;
    /// The level record (throws NullReference before the first choice).
    StoreManagement::LevelDesignData& levelData() const;
    /// An analytics event with the progress level, when the world has analytics.
    void reportLevel(const std::string& event) const;
    /// Credits and saves the won attempt; `showResult` false when the player already left it.
    void creditWin(bool showResult);
    /// Whether this controller is subscribed to the data event.
    bool subscribed_ = false;
    std::uint64_t attempt_ = 0;
    bool attemptOpen_ = false;
    bool winPending_ = false;  // won, waiting to be credited
};

/// Registers GameController with its fields and operations (idempotent).
void registerGameControllerTypes();

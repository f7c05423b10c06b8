/*
 * Runs one attempt at a level, from choosing the layout to crediting the win. chooseLevel reads
 * the saved progress and sets the layout number and its store record; loadLevel then draws the
 * shots and spawns the player. Kicks go through Fire and hits through UpdateTargetKilled, and one
 * of two coroutines, LevelCompleted or LevelFailed, ends the attempt after a wait. During that
 * wait attemptOpen_ and winPending_ tell the other methods what still counts. Reset tears the
 * attempt down; a level must have been chosen before it or loadLevel runs.
 */
#include "play/game_controller.h"

#include <algorithm>

#include "level/game_level.h"
#include "platform/core/reference_fields.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/services/analytics.h"
#include "platform/services/preferences.h"
#include "play/controls.h"
#include "play/game_play_ui.h"
#include "play/level_banner.h"
#include "play/level_bests.h"
#include "play/player_football.h"
#include "store/game_store.h"
#include "store/game_store_event_handler.h"
#include "store/store_reflection.h"

using StoreManagement::GameStoreEventHandler;

namespace {
constexpr float kCompletedWaitSec = 3.0f;
constexpr float kFailedWaitSec = 2.0f;
}  // namespace

void GameController::Awake() {
    Instance.reset(this);
}

void GameController::Start() {
    gameStatus = GameState::MainMenu;
    gamePlayUI.reset(world().FindObjectOfType<GamePlayUI>(true));
    if (!levelBanner) levelBanner.reset(world().FindObjectOfType<LevelBanner>(true));
    GameStoreEventHandler::OnDataSyncEvt.subscribe(
        GameStoreEventHandler::OnDataSync::bind<&GameController::OnDataLoaded>(*this));
    subscribed_ = true;
    totalLevels.clear();
    if (!levelDesignContainer) return;
    // Children without a layout are skipped and take no number.
    for (engine::Transform* child : levelDesignContainer->transform().children()) {
        auto* level = child->gameObject().GetComponent<GameLevel>();
        if (!level) continue;
        level->Deactivate();
        // With children A, B and C where B has no GameLevel, A becomes level 1 and C level 2.
        // Reordering the children therefore renumbers the levels that saved progress refers to.
        totalLevels.emplace_back(level);
    }
}

void GameController::OnDestroy() {
    if (subscribed_)
        GameStoreEventHandler::OnDataSyncEvt.unsubscribe(
            GameStoreEventHandler::OnDataSync::bind<&GameController::OnDataLoaded>(*this));
    subscribed_ = false;
    // Another controller may have published itself in Awake by now, and its entry has to stay.
    if (Instance.get() == this) Instance.reset();
}

// Reacts to one sync only. Past the authored levels each chooseLevel draws a new layout, so a
// later sync would otherwise swap the level under a running attempt.
void GameController::OnDataLoaded() {
    GameStoreEventHandler::OnDataSyncEvt.unsubscribe(
        GameStoreEventHandler::OnDataSync::bind<&GameController::OnDataLoaded>(*this));
    subscribed_ = false;
    chooseLevel();
}

void GameController::PreLoadLevel() {
    chooseLevel();
}

// Refuses before touching anything, then lets chooseLevel refresh progress and ids and overrides
// its result for a replay. With 10 layouts and progress 4, number 4 plays as the saved level and
// number 2 becomes a replay. With progress 12, thisLevelNumber is 12, so a pick from 1 to 10 is a
// replay even if the random draw hit the same number.
bool GameController::chooseLevelNumber(std::int32_t number) {
    if (number < 1 || number > openLevels()) return false;
    chooseLevel();
    // The saved level itself is no replay: its win moves the progress on as always.
    if (number == randomLevel && thisLevelNumber == number) return true;
    replayLevel = number;
    randomLevel = number;
    currentLevelData = &store().getLevelData(number);
    return true;
}

// With 10 layouts, progress 4 gives 4 and progress 12 gives 10. The inner max keeps the upper
// bound at 1 when there are no layouts, because std::clamp needs a low bound that is not above the
// high one.
std::int32_t GameController::openLevels() const {
    return std::clamp(store().getCurrentLevel(), 1, std::max(levelCount(), 1));
}

std::string GameController::levelTitle(std::int32_t number) const {
    const GameLevel* level = levelAt(number);
    return level ? level->title : std::string();
}

// thisLevelNumber keeps the real progress while randomLevel names the layout played. With 10
// layouts, progress 10 still plays layout 10, but progress 11 fails the test 10 < 10 and draws
// from 5 to 9. Clearing replayLevel first drops an earlier pick from the level select.
void GameController::chooseLevel() {
    replayLevel = 0;
    StoreManagement::GameStore& s = store();
    thisLevelNumber = s.getCurrentLevel();
    selectedPlayer = s.getSelectedPlayerID();
    selectedWeapon = s.getSelectedWeaponID();
    const auto n = static_cast<std::int32_t>(totalLevels.size());
    if (thisLevelNumber - 1 < n) {
        randomLevel = thisLevelNumber;
    } else {
        // Past the authored levels: the upper half, never the last one. With a single level
        // there is no upper half to draw from, so that one is played.
        randomLevel = n >= 2 ? world().random().rangeInt(n / 2, n) : n;
    }
    currentLevelData = &s.getLevelData(randomLevel);
}

// Unlike chooseLevel it leaves randomLevel and replayLevel alone, so past the authored levels the
// same drawn layout comes back instead of a new one.
void GameController::OnReplay() {
    StoreManagement::GameStore& s = store();
    thisLevelNumber = s.getCurrentLevel();
    selectedPlayer = s.getSelectedPlayerID();
    selectedWeapon = s.getSelectedWeaponID();
    currentLevelData = &s.getLevelData(randomLevel);
    if (GameLevel* level = levelAt(randomLevel)) level->OnReplay();
}

// Throws when no layout matches randomLevel, which is also the case while it is still 0. The shots
// have to be drawn before PopulateBullets, which reads CurrentPlanets to build its icons.
void GameController::loadLevel() {
    // Whatever a save written mid-level kept of an earlier attempt does not carry over.
    if (currentLevelData) currentLevelData->OnReplay();
    CurrentPlanets.clear();
    for (std::int32_t i = 0; i < totalLoadingPlanet; ++i) {
        // Each draw is over the full list, so the same planet can come up more than once. A draw
        // without an index adds no shot.
        if (auto index = world().random().pickIndex(TotalPlanets.size()))
            CurrentPlanets.push_back(TotalPlanets[*index]);
    }
    gamePlayUI->PopulateBullets(randomLevel);
    gameStatus = GameState::GamePlay;
    // The new number makes balls of the previous attempt fail attemptCounts, although attemptOpen_
    // is true again.
    ++attempt_;
    attemptOpen_ = true;

    GameLevel* level = levelAt(randomLevel);
    if (!level) throw engine::NullReference("no level " + std::to_string(randomLevel));
    level->Activate();
    if (LevelBanner* banner = levelBanner.get()) {
        // A replay names the level played; otherwise the progress number, as the HUD does.
        const std::int32_t shownNumber = replayLevel != 0 ? replayLevel : thisLevelNumber;
        banner->showLevel(shownNumber, level->title, randomLevel == 1);
    }

    std::string costume = store().getSelectedPlayerName();
    engine::GameObject* spawned = engine::instantiatePrefab(world(), "Players/" + costume);
    if (!spawned) return;
    auto* player = spawned->GetComponent<PlayerFootball>();
    if (!player) {
        // A template without the kicking player is no character at all.
        world().Destroy(*spawned);
        return;
    }
    // Stored before the marker is checked, so Reset can still reach the player if the missing spot
    // makes this method throw.
    currentPlayer.reset(player);
    engine::GameObject* marker = level->getPlayerPosition().get();
    if (!marker)
        throw engine::NullReference("level " + std::to_string(randomLevel) + " has no spot");
    player->setPlayer(*marker, level->getPlayerFace());
    controler->BindPlayer(*player);
    if (!CurrentPlanets.empty()) {
        isGunLoaded = true;
        player->loadBall(CurrentPlanets.front());
    }
}

// The win has to be credited first, since the record's OnReplay near the end clears the figures
// creditWin reads.
void GameController::Reset() {
    // Leaving or retrying in the wait after the winning hit keeps the win; only its screen
    // is not shown.
    if (winPending_) creditWin(false);
    // Nothing of the finished attempt may reach the next screen or attempt.
    attemptOpen_ = false;
    StopAllCoroutines();
    if (GameLevel* level = levelAt(randomLevel)) {
        level->OnReplay();
        level->Deactivate();
    }
    if (PlayerFootball* player = currentPlayer.get()) player->resetPlayer();
    currentPlayer.reset();
    if (LevelBanner* banner = levelBanner.get()) banner->clear();
    controler->resetControls();
    gamePlayUI->resetGameUI();
    levelData().OnReplay();
    gamePlayUI->GetBulletByVideo(true);
}

// Does nothing without a player, a running level or a shot left. CurrentPlanets and the HUD icons
// each lose their first entry here, which keeps them in step. With 3 shots, the first call leaves
// 2 and loads the next; the third leaves none and clears isGunLoaded, which allows
// CheckStatusOfGame to fail the level.
void GameController::Fire() {
    if (!currentPlayer || gameStatus != GameState::GamePlay || CurrentPlanets.empty()) return;
    currentPlayer->Fire();
    if (LevelBanner* banner = levelBanner.get()) banner->kicked();
    CurrentPlanets.erase(CurrentPlanets.begin());
    gamePlayUI->removeFirstSibling();
    levelData().UpdateShots();
    if (canloadGun()) {
        isGunLoaded = true;
        world().log().write("Weapon Loaded");
        currentPlayer->loadBall(CurrentPlanets.front());
    } else {
        isGunLoaded = false;
    }
}

// With 3 targets, hits 1 and 2 go on to CheckStatusOfGame, in case no ball is left, and hit 3
// starts the winning wait.
void GameController::UpdateTargetKilled(std::int32_t reward) {
    if (!attemptOpen_) return;
    StoreManagement::LevelDesignData& data = levelData();
    data.setTargetKilled();
    data.rewardEearned += reward;
    if (store().setToCurrency(reward)) gamePlayUI->updateJelly(reward);
    if (data.getTargetKilled() < data.totalTargets) {
        CheckStatusOfGame();
        return;
    }
    // Leaving GamePlay makes Fire ignore kicks while the win waits to be credited.
    gameStatus = GameState::Completed;
    winPending_ = true;
    // The last shot may already have started the failure wait. Without this stop, LevelFailed
    // would still open its screen on a level that was won.
    StopAllCoroutines();
    StartCoroutine(LevelCompleted());
}

// A loaded ball means the level can still be won, so nothing happens yet. StopAllCoroutines keeps
// a single failure wait running when several balls report, each report starting the 2 s again.
// Once the targets are all down the test does nothing and leaves the winning wait alone.
void GameController::CheckStatusOfGame() {
    if (!attemptOpen_ || isGunLoaded) return;
    StoreManagement::LevelDesignData& data = levelData();
    if (data.getTargetKilled() < data.totalTargets) {
        StopAllCoroutines();
        StartCoroutine(LevelFailed());
    }
}

void GameController::LevelFailedClose() {
    StopAllCoroutines();
    StartCoroutine(LevelFailed());
}

engine::Task GameController::LevelCompleted() {
    gamePlayUI->GetBulletByVideo(false);
    // The attempt stays open through this wait, so a ball still in the air can add to the reward
    // before creditWin reads it.
    co_await engine::WaitForSeconds{kCompletedWaitSec};
    if (winPending_) creditWin(true);
}

// Called by LevelCompleted after its wait, or by Reset when the player leaves earlier. Clearing
// winPending_ at once means whichever comes first credits the win and the other does not. If
// CalculateStarAndXpPoints returns false, only the analytics event goes out: nothing is paid,
// saved or shown.
void GameController::creditWin(bool showResult) {
    winPending_ = false;
    // From here on the attempt is over: a ball still flying counts for nothing.
    attemptOpen_ = false;
    reportLevel("LevelUp");
    StoreManagement::LevelDesignData& data = levelData();
    engine::Log& log = world().log();
    if (data.CalculateStarAndXpPoints([&log](std::string_view line) { log.write(line); })) {
        StoreManagement::GameStore& s = store();
        s.setToCurrency(data.rewardEearned);
        // The screen has to open before setCurrentLevel below, because GamePlayUI::LevelCompleted
        // reads the saved level for its title and would otherwise name the next one.
        if (showResult) {
            // The result screen credits the XP and makes its offer.
            gamePlayUI->LevelCompleted(data);
        } else {
            // No screen: the XP still counts, and an offer it reaches waits for the next win.
            s.setCurrentXps(data.xpPointsEarned);
        }
        if (auto* preferences = world().service<engine::Preferences>())
            orbitkick::recordLevelWin(*preferences, randomLevel, data.StarEarned,
                                      data.xpPointsEarned);
        // A replayed earlier level never moves the saved level back (nor on).
        if (replayLevel == 0) s.setCurrentLevel(thisLevelNumber + 1);
        // Saving comes last so that it covers the currency, XP and progress set above.
        s.Save();
    }
}

// A ball still flying during the wait can bring the last hit; UpdateTargetKilled then stops this
// coroutine and starts the win. The attempt closes before the HUD takes over, as
// GamePlayUI::LevelFailed clears the record.
engine::Task GameController::LevelFailed() {
    gamePlayUI->GetBulletByVideo(false);
    co_await engine::WaitForSeconds{kFailedWaitSec};
    attemptOpen_ = false;
    reportLevel("LevelFailed");
    gamePlayUI->LevelFailed(levelData());
}

GameLevel* GameController::levelAt(std::int32_t number) const {
    if (number < 1 || number > static_cast<std::int32_t>(totalLevels.size())) return nullptr;
    return totalLevels[static_cast<std::size_t>(number - 1)].get();
}

StoreManagement::GameStore& GameController::store() const {
    StoreManagement::GameStore* s = StoreManagement::GameStore::Instance(world());
    if (!s) throw engine::NullReference("no GameStore in the scene");
    return *s;
}

StoreManagement::LevelDesignData& GameController::levelData() const {
    if (!currentLevelData) throw engine::NullReference("no level chosen yet");
    return *currentLevelData;
}

// Sends the progress number: at progress 12 on layout 7 the event says 12.
void GameController::reportLevel(const std::string& event) const {
    if (auto* analytics = world().service<engine::Analytics>())
        analytics->CustomEvent(event, {{"Level", thisLevelNumber}});
}

void registerGameControllerTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    if (registry.find<GameController>()) return;
    registerLevelBannerTypes();
    using G = GameController;
    // Instance is static, so it is exposed through a getter instead of a member pointer. The
    // private canloadGun can be named here because the class declares this function a friend.
    registry.add<G>("GameController")
        .property<engine::Ref<G>>("Instance", [](const G&) { return G::Instance; })
        .field("gameStatus", &G::gameStatus)
        .readOnly("selectedPlayer", &G::selectedPlayer)
        .readOnly("selectedWeapon", &G::selectedWeapon)
        .readOnly("currentPlayer", &G::currentPlayer)
        .readOnly("thisLevelNumber", &G::thisLevelNumber)
        .readOnly("randomLevel", &G::randomLevel)
        .readOnly("currentLevelData", &G::currentLevelData)
        .field("levelDesignContainer", &G::levelDesignContainer)
        .readOnly("totalLevels", &G::totalLevels)
        .field("TotalPlanets", &G::TotalPlanets)
        .readOnly("CurrentPlanets", &G::CurrentPlanets)
        .field("totalLoadingPlanet", &G::totalLoadingPlanet)
        .field("gamePlayUI", &G::gamePlayUI)
        .field("controler", &G::controler)
        .field("levelBanner", &G::levelBanner)
        .readOnly("replayLevel", &G::replayLevel)
        .field("uiManager", &G::uiManager)
        .readOnly("isGunLoaded", &G::isGunLoaded)
        .method("isWeaponLoaded", &G::isWeaponLoaded)
        .method("PreLoadLevel", &G::PreLoadLevel)
        .method("chooseLevelNumber", &G::chooseLevelNumber)
        .method("levelCount", &G::levelCount)
        .method("openLevels", &G::openLevels)
        .method("levelTitle", &G::levelTitle)
        .method("OnReplay", &G::OnReplay)
        .method("loadLevel", &G::loadLevel)
        .method("Reset", &G::Reset)
        .method("Fire", &G::Fire)
        .method("CheckStatusOfGame", &G::CheckStatusOfGame)
        .method("UpdateTargetKilled", &G::UpdateTargetKilled)
        .method("LevelFailedClose", &G::LevelFailedClose)
        .method("OnDataLoaded", &G::OnDataLoaded)
        .method("canloadGun", &G::canloadGun);
}

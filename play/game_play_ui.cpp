/*
 * Draws the in-level overlay from state held elsewhere: the shots come from the controller's
 * CurrentPlanets, the currency and level from the GameStore. GameController fills it in loadLevel,
 * drops an icon per kick and hands over the level record at the end, which goes on to a result
 * screen. In the other direction, LeaveGame and replayLevel call back into the controller to end
 * or restart the attempt.
 */
#include "play/game_play_ui.h"

#include <string>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "play/game_controller.h"
#include "play/result_screens.h"
#include "play/screen_exit.h"
#include "store/game_store.h"

namespace {

StoreManagement::GameStore& storeOf(const engine::World& world) {
    StoreManagement::GameStore* store = StoreManagement::GameStore::Instance(world);
    if (!store) throw engine::NullReference("no GameStore in the scene");
    return *store;
}

// Needs a GameController that has run Awake, since Instance is dereferenced without a test.
GameController& controller() {
    return *GameController::Instance;
}

/// The children of `parent` that are not already on their way out this frame.
std::vector<engine::GameObject*> liveChildren(const engine::GameObject& parent) {
    // Destroyed icons can still be listed as children for the rest of the frame. After a replay
    // the old icons may thus sit before the new ones, and removeFirstSibling must skip them to hit
    // the next shot. Collecting pointers first also lets callers destroy icons without walking the
    // live child list.
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : parent.transform().children())
        if (!child->gameObject().isBeingDestroyed()) out.push_back(&child->gameObject());
    return out;
}

/// A copy of `templ` as the last child of `parent`, shown whatever the template's own state.
engine::GameObject& spawnUnder(engine::GameObject& templ, engine::GameObject& parent) {
    engine::SpawnOptions options;
    options.parent = &parent.transform();
    engine::GameObject& copy = engine::Instantiate(templ, options);
    copy.SetActive(true);
    return copy;
}

// Setting both anchors to one point ties the object to that spot of its parent without stretching
// it: {0.5, 0.5} is the middle. An object without a RectTransform stays where it is.
void pinTo(engine::GameObject& object, engine::Vector2 pos) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->setAnchorMin(pos);
        rect->setAnchorMax(pos);
    }
}

}  // namespace

std::string rateStoreUrl() {
    return "https://play.google.com/store/apps/details?id=" +
           std::string(engine::Application::kPackageIdentifier);
}

// Only adds icons, so resetGameUI has to run between two levels or the old ones stay in front.
void GamePlayUI::PopulateBullets(std::int32_t /*levelNo*/) {
    // The label always shows the store's level, whatever the caller passed.
    StoreManagement::GameStore& store = storeOf(world());
    jellyTxt->text = std::to_string(store.getTotalCurrency());
    levelTxt->text = "Space " + std::to_string(store.getCurrentLevel());
    const std::vector<std::string> shots = controller().CurrentPlanets;
    for (const std::string& name : shots) {
        for (const engine::Ref<engine::GameObject>& templ : Planets) {
            // Matching is by exact name, and icons follow the order of the shots: A, B, A gives
            // three icons in that order. A shot without a matching template gets no icon, and the
            // row then runs out before the shots do.
            if (templ && templ->name() == name) spawnUnder(*templ, *BulletSlot);
        }
    }
}

void GamePlayUI::removeFirstSibling() {
    std::vector<engine::GameObject*> icons = liveChildren(*BulletSlot);
    if (!icons.empty()) world().Destroy(*icons.front());
}

void GamePlayUI::resetGameUI() {
    for (engine::GameObject* icon : liveChildren(*BulletSlot)) world().Destroy(*icon);
    levelTxt->text.clear();
    jellyTxt->text.clear();
    // The result hand-over hides the overlay, so it is shown again here for the next level.
    HUD->SetActive(true);
}

void GamePlayUI::updateJelly(std::int32_t /*value*/) {
    jellyTxt->text = std::to_string(storeOf(world()).getTotalCurrency());
}

// The effect hangs under HUD, so it disappears with the overlay when the level ends.
void GamePlayUI::ShowFxReward(engine::Vector2 pos, std::int32_t value) {
    engine::GameObject& effect = spawnUnder(*jellyTemplateFx, *HUD);
    pinTo(effect, pos);
    if (auto* label = effect.GetComponentInChildren<engine::Text>(true))
        label->text = "+" + std::to_string(value);
}

void GamePlayUI::ShowFxRewardAt(float x, float y, std::int32_t value) {
    ShowFxReward({x, y}, value);
}

void GamePlayUI::sendAlert(engine::Vector2 pos) {
    engine::GameObject& alert = spawnUnder(*randomAlert, *HUD);
    if (auto* picture = alert.GetComponentInChildren<engine::UiImage>(true)) {
        // With no pictures to pick from, the alert keeps the image of its template.
        if (auto index = world().random().pickIndex(randomAlertEmoji.size()))
            picture->sprite = randomAlertEmoji[*index];
    }
    pinTo(alert, pos);
}

void GamePlayUI::sendAlertAt(float x, float y) {
    sendAlert({x, y});
}

void GamePlayUI::GetBulletByVideo(bool canShow) {
    BulletOnWatchVideo->SetActive(canShow);
}

void GamePlayUI::LevelCompleted(StoreManagement::LevelDesignData& data) {
    HUD->SetActive(false);
    currentLevelData = &data;
    StoreManagement::GameStore& store = storeOf(world());
    skinXps = store.getXpNeededForSkin();
    // Read before the screen credits this win: with a total of 120 and 30 earned, the screen
    // receives 120 and 30 separately.
    playerXp = store.getCurrentXps();
    // The screen is built above the play; without it the hand-over stops here.
    auto* screen = dynamic_cast<orbitkick::LevelCompletedScreen*>(levelComplete.resolve(world()));
    if (!screen) return;
    // A replayed earlier level is named as played; otherwise the progress level, as always.
    const std::int32_t replayed = controller().replayLevel;
    screen->setLevelData(replayed != 0 ? replayed : store.getCurrentLevel(), data.rewardEearned,
                         data.xpPointsEarned, playerXp, skinXps, data.StarEarned);
}

void GamePlayUI::LevelFailed(StoreManagement::LevelDesignData& data) {
    // The controller hides the offer before its wait, but LevelFailedFor comes here without that
    // step.
    if (BulletOnWatchVideo && BulletOnWatchVideo->activeInHierarchy())
        BulletOnWatchVideo->SetActive(false);
    HUD->SetActive(false);
    currentLevelData = &data;
    StoreManagement::GameStore& store = storeOf(world());
    auto* screen = dynamic_cast<orbitkick::LevelFailedScreen*>(levelFailed.resolve(world()));
    if (!screen) return;
    // The screen is told first, so it receives the currency collected during the attempt.
    screen->setLevelData(store.getCurrentLevel(), data.rewardEearned);
    // Clearing waits until the screen has its figures; the early return above leaves the record as
    // it was.
    data.OnReplay();
}

// Opens the screen only. Stars, currency and progress are handled in GameController::creditWin,
// which this path does not pass through.
void GamePlayUI::LevelCompletedFor(std::int32_t levelNumber) {
    LevelCompleted(storeOf(world()).getLevelData(levelNumber));
}

void GamePlayUI::LevelFailedFor(std::int32_t levelNumber) {
    LevelFailed(storeOf(world()).getLevelData(levelNumber));
}

void GamePlayUI::ShowRateUS() {
    rateUsPanel->SetActive(true);
}

void GamePlayUI::rateUsLink() {
    auto* preferences = world().service<engine::Preferences>();
    if (!preferences) throw engine::NullReference("no preference store");
    preferences->SetInt("RateUs", 0);
    world().requireService<engine::Application>().OpenURL(rateStoreUrl());
}

// The attempt is reset before the menu is looked up, so play ends even if no menu is found; in
// that case the exit is not counted.
void GamePlayUI::LeaveGame() {
    controller().Reset();
    auto* menu = dynamic_cast<orbitkick::MainMenuScreen*>(controller().uiManager.resolve(world()));
    if (!menu) return;
    menu->OpenMenu();
    orbitkick::countScreenExit(world());
}

// Reset must come before loadLevel, which neither clears old icons nor removes the old player. No
// new level is chosen, so the layout and thisLevelNumber stay: if Reset credits a pending win of
// level 4, the saved level becomes 5, and winning the replay saves 5 again.
void GamePlayUI::replayLevel() {
    resetGameUI();
    controller().Reset();
    controller().loadLevel();
    orbitkick::countScreenExit(world());
}

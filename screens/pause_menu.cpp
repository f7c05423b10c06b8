#include "screens/pause_menu.h"

#include "platform/core/world.h"
#include "play/game_controller.h"
#include "play/game_play_ui.h"
#include "screens/level_completed.h"
#include "screens/level_failed.h"
#include "screens/ui_manager.h"

namespace {
bool open(const engine::Component* screen) {
    return screen && screen->gameObject().activeInHierarchy();
}

}  // namespace

bool PauseMenu::levelOnScreen() const {
    const UIManager* manager = menu.get();
    if (!manager || !GameController::Instance || !hud) return false;
    if (!manager->GameplayCanvas || manager->GameplayCanvas->alpha() <= 0.0f) return false;
    return !manager->MainMenuCanvas || manager->MainMenuCanvas->alpha() <= 0.0f;
}

bool PauseMenu::resultScreenOpen() const {
    return open(levelComplete.get()) || open(levelFailed.get());
}

bool PauseMenu::canPause() const {
    if (!levelOnScreen() || resultScreenOpen()) return false;
    // The attempt in play, or the waits after its end (won or failed) that still count.
    const GameController* controller = GameController::Instance.get();
    return controller->gameStatus == GameController::GameState::GamePlay ||
           controller->gameStatus == GameController::GameState::Completed;
}

void PauseMenu::Start() {
    if (panel) panel->setShown(isPaused);
}

void PauseMenu::setPaused(bool paused) {
    isPaused = paused;
    world().setPaused(paused);
    if (panel) panel->setShown(paused);
    if (!paused && settingsScreen) settingsScreen->SetActive(false);
}

void PauseMenu::Pause() {
    if (isPaused || !canPause()) return;
    setPaused(true);
    LateUpdate();
}

void PauseMenu::Resume() {
    if (!isPaused) return;
    setPaused(false);
}

void PauseMenu::Retry() {
    // Over a result screen its own controls lead on (with their own counters and offers).
    if (!isPaused || resultScreenOpen()) return;
    setPaused(false);
    if (GamePlayUI* overlay = hud.get()) overlay->replayLevel();
}

void PauseMenu::Home() {
    if (!isPaused || resultScreenOpen()) return;
    setPaused(false);
    if (GamePlayUI* overlay = hud.get()) overlay->LeaveGame();
}

void PauseMenu::OpenSettings() {
    if (!isPaused || !settingsScreen) return;
    settingsScreen->SetActive(true);
}

bool PauseMenu::settingsOpen() const {
    return settingsScreen && settingsScreen->activeInHierarchy();
}

void PauseMenu::Back() {
    if (!isPaused) return;
    if (settingsOpen()) {
        settingsScreen->SetActive(false);
        return;
    }
    Resume();
}

void PauseMenu::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || isPaused) return;
    // A result screen's countdown and timed reveals stand still too while the player is away;
    // only Esc there stays the screen's own back key.
    if (canPause() || (levelOnScreen() && resultScreenOpen())) {
        setPaused(true);
        LateUpdate();
    }
}

void PauseMenu::LateUpdate() {
    if (!isPaused) return;
    const bool held = resultScreenOpen();
    if (engine::Button* button = retryButton.get()) button->interactable = !held;
    if (engine::Button* button = homeButton.get()) button->interactable = !held;
}

void PauseMenu::OnDisable() {
    if (isPaused) setPaused(false);
}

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

bool inWinWait() {
    const GameController* controller = GameController::Instance.get();
    return controller && controller->gameStatus == GameController::GameState::Completed;
}
}  // namespace

bool PauseMenu::canPause() const {
    const UIManager* manager = menu.get();
    const GameController* controller = GameController::Instance.get();
    if (!manager || !controller || !hud) return false;
    if (!manager->GameplayCanvas || manager->GameplayCanvas->alpha() <= 0.0f) return false;
    if (manager->MainMenuCanvas && manager->MainMenuCanvas->alpha() > 0.0f) return false;
    if (open(levelComplete.get()) || open(levelFailed.get())) return false;
    // The attempt in play, or the waits after its end (won or failed) that still count.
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
    if (!isPaused || inWinWait()) return;
    setPaused(false);
    if (GamePlayUI* overlay = hud.get()) overlay->replayLevel();
}

void PauseMenu::Home() {
    if (!isPaused || inWinWait()) return;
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
    if (!hasFocus) Pause();
}

void PauseMenu::LateUpdate() {
    if (!isPaused) return;
    const bool held = inWinWait();
    if (engine::Button* button = retryButton.get()) button->interactable = !held;
    if (engine::Button* button = homeButton.get()) button->interactable = !held;
}

void PauseMenu::OnDisable() {
    if (isPaused) setPaused(false);
}

/*
 * Turns one Esc press into at most one action through a chain of checks whose order matters: a
 * showing ad swallows the press, then a pause menu takes it, and only then do the HUD, game
 * status, canvases and result screens decide whether the level is left.
 */
#include "screens/hud_back_key.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/ads/mobile_ads.h"
#include "platform/ui/canvas_group.h"
#include "play/game_controller.h"
#include "play/game_play_ui.h"
#include "screens/level_completed.h"
#include "screens/level_failed.h"
#include "screens/pause_menu.h"
#include "screens/ui_manager.h"

namespace {
bool open(const engine::Component* screen) {
    return screen && screen->gameObject().activeInHierarchy();
}
}  // namespace

void HudBackKey::LateUpdate() {
    auto* input = world().service<engine::Input>();
    if (input && input->GetKeyDown(engine::Key::Escape)) Back();
}

void HudBackKey::Back() {
    // The ad on top has its own close control.
    if (engine::ads::MobileAds::network().overlayState().showing) return;
    // With a pause menu set, the press ends here whatever the game status is.
    if (PauseMenu* pause = pauseMenu.get()) {
        if (pause->isPaused)
            pause->Back();
        else
            pause->Pause();
        return;
    }
    GamePlayUI* overlay = hud.get();
    UIManager* manager = menu.get();
    GameController* controller = GameController::Instance.get();
    if (!overlay || !manager || !controller) return;
    // The wait after a won level is still the level: leaving there credits the win.
    if (controller->gameStatus != GameController::GameState::GamePlay &&
        controller->gameStatus != GameController::GameState::Completed)
        return;
    // Needs the gameplay canvas visible and the menu canvas, if set, fully faded: a menu still at
    // alpha 0.3 blocks leaving.
    if (!manager->GameplayCanvas || manager->GameplayCanvas->alpha() <= 0.0f) return;
    if (manager->MainMenuCanvas && manager->MainMenuCanvas->alpha() > 0.0f) return;
    if (open(levelComplete.get()) || open(levelFailed.get())) return;
    overlay->LeaveGame();
}

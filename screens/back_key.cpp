/*
 * Polls for Escape on each update and turns a press into one step back. Back asks the possible
 * receivers in a fixed order, which is their priority: ad, pause, the two result screens, then the
 * layers of the main menu. It returns at the first that applies, so one press never closes two
 * layers.
 */
#include "screens/back_key.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/ads/mobile_ads.h"
#include "platform/ui/canvas_group.h"
#include "screens/level_completed.h"
#include "screens/level_failed.h"
#include "screens/ui_manager.h"

namespace {
// An empty reference counts as not shown, so an unset panel is passed over.
bool shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}
}  // namespace

void BackKey::Update() {
    auto* input = world().service<engine::Input>();
    if (input && input->GetKeyDown(engine::Key::Escape)) Back();
}

void BackKey::Back() {
    // The ad on top has its own close control.
    if (engine::ads::MobileAds::network().overlayState().showing) return;
    // Paused (also over a result screen): the pause menu on top answers.
    if (world().paused()) return;
    // An active result screen uses up the press even while neither panel is shown, so the menu is
    // not reached. The offer is tested first and wins if both panels are visible.
    if (LevelCompleted* screen = levelComplete.get();
        screen && screen->gameObject().activeInHierarchy()) {
        if (shown(screen->costumeReady))
            screen->LoseSkin();
        else if (shown(screen->otherStats))
            screen->GoToMain();
        return;
    }
    if (LevelFailed* screen = levelFailed.get();
        screen && screen->gameObject().activeInHierarchy()) {
        if (shown(screen->otherStats)) screen->GoToMain();
        return;
    }
    UIManager* manager = menu.get();
    if (!manager || !manager->MainMenuCanvas || manager->MainMenuCanvas->alpha() <= 0.0f) return;
    if (shown(settings)) {
        settings->SetActive(false);
        return;
    }
    if (shown(manager->ExitPanel)) {
        manager->ExitPanel->SetActive(false);
        return;
    }
    if (shown(manager->RateUsPanel)) {
        manager->RateUsPanel->SetActive(false);
        return;
    }
    // The first visible group is enough to call CloseSubMenu once; the quit panel opens only when
    // no group is visible.
    for (const engine::Ref<engine::CanvasGroup>& group : manager->SubMenues) {
        if (group && group->alpha() > 0.0f) {
            manager->CloseSubMenu();
            return;
        }
    }
    manager->OpenExitPanel();
}

/*
 * Adds two HUD components to the global type registry with the names under which their members can
 * be reached; once they are there, a further call returns early.
 */
#include "screens/hud_extras_types.h"

#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "play/game_play_ui.h"
#include "screens/extra_ball_offer.h"
#include "screens/hud_back_key.h"
#include "screens/level_completed.h"
#include "screens/level_failed.h"
#include "screens/pause_menu.h"
#include "screens/ui_manager.h"

void registerHudExtrasTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    // One lookup stands for both types, which holds as long as they are added together below.
    if (registry.find<ExtraBallOffer>()) return;
    registry.add<ExtraBallOffer>("ExtraBallOffer")
        .property<bool>("waitingForVideo",
                        [](const ExtraBallOffer& offer) { return offer.waitingForVideo(); })
        .method("WatchForBall", &ExtraBallOffer::WatchForBall);
    // The references are registered by member pointer, unlike waitingForVideo, which a getter
    // computes.
    registry.add<HudBackKey>("HudBackKey")
        .field("hud", &HudBackKey::hud)
        .field("menu", &HudBackKey::menu)
        .field("levelComplete", &HudBackKey::levelComplete)
        .field("levelFailed", &HudBackKey::levelFailed)
        .field("pauseMenu", &HudBackKey::pauseMenu)
        .method("Back", &HudBackKey::Back);
}

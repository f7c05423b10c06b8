/*
 * Makes the in-level HUD known to the type registry, so that its fields and operations can be
 * reached by name. References set up from outside are registered as fields, while figures the HUD
 * fills in itself, such as playerXp, are read-only.
 */
#include "platform/core/named_component.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_types.h"
#include "play/float_away.h"
#include "play/game_play_ui.h"
#include "store/store_reflection.h"

void registerGamePlayUiTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    // A repeat call ends here, which also skips the two other registrations below.
    if (registry.find<GamePlayUI>()) return;
    engine::registerUiTypes();
    using G = GamePlayUI;
    // Three operations take arguments that a call by name cannot pass directly, a Vector2 or a
    // record reference. Their public names therefore point to the variants with plain numbers:
    // "LevelFailed" with 3 runs LevelFailedFor(3). Renaming a string here breaks callers that use
    // it.
    registry.add<G>("GamePlayUI")
        .field("BulletSlot", &G::BulletSlot)
        .readOnly("playerXp", &G::playerXp)
        .readOnly("skinXps", &G::skinXps)
        .field("jellyTxt", &G::jellyTxt)
        .field("levelTxt", &G::levelTxt)
        .field("HUD", &G::HUD)
        .field("randomAlert", &G::randomAlert)
        .field("Planets", &G::Planets)
        .readOnly("currentLevelData", &G::currentLevelData)
        .field("levelComplete", &G::levelComplete)
        .field("levelFailed", &G::levelFailed)
        .field("BulletOnWatchVideo", &G::BulletOnWatchVideo)
        .field("randomAlertEmoji", &G::randomAlertEmoji)
        .field("rateUsPanel", &G::rateUsPanel)
        .field("jellyTemplateFx", &G::jellyTemplateFx)
        .method("PopulateBullets", &G::PopulateBullets)
        .method("removeFirstSibling", &G::removeFirstSibling)
        .method("resetGameUI", &G::resetGameUI)
        .method("updateJelly", &G::updateJelly)
        // A screen point is given as two numbers when called by name.
        .method("ShowFxReward", &G::ShowFxRewardAt)
        .method("sendAlert", &G::sendAlertAt)
        .method("GetBulletByVideo", &G::GetBulletByVideo)
        // A level record is named by its level number when called by name.
        .method("LevelCompleted", &G::LevelCompletedFor)
        .method("LevelFailed", &G::LevelFailedFor)
        .method("ShowRateUS", &G::ShowRateUS)
        .method("rateUsLink", &G::rateUsLink)
        .method("LeaveGame", &G::LeaveGame)
        .method("replayLevel", &G::replayLevel);
    registerFloatAway();
}

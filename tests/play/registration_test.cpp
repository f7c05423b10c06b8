// Scenes, saves, the inspector and other folders use these names: every field by its name in
// declaration order, and every operation callable by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/reflection.h"
#include "play/game_controller.h"
#include "play_world.h"

namespace playtest {
namespace {

struct TypeCase {
    const char* type;
    std::vector<std::string> fields;
    std::vector<std::string> operations;
};

class Registration : public ::testing::TestWithParam<TypeCase> {
  protected:
    static void SetUpTestSuite() { registerPlayTypes(); }
};

TEST_P(Registration, FieldsInOrderAndEveryOperation) {
    const TypeCase& c = GetParam();
    const engine::TypeInfo* info = engine::TypeRegistry::global().find(c.type);
    ASSERT_NE(info, nullptr) << c.type;
    std::vector<std::string> fields;
    for (const engine::FieldInfo& f : info->fields) fields.push_back(f.name);
    EXPECT_EQ(fields, c.fields);
    for (const std::string& op : c.operations) EXPECT_NE(info->findMethod(op), nullptr) << op;
}

INSTANTIATE_TEST_SUITE_P(
    PlayTypes, Registration,
    ::testing::Values(
        TypeCase{"GameController",
                 {"Instance", "gameStatus", "selectedPlayer", "selectedWeapon", "currentPlayer",
                  "thisLevelNumber", "randomLevel", "currentLevelData", "levelDesignContainer",
                  "totalLevels", "TotalPlanets", "CurrentPlanets", "totalLoadingPlanet",
                  "gamePlayUI", "controler", "uiManager", "isGunLoaded"},
                 {"isWeaponLoaded", "PreLoadLevel", "OnReplay", "loadLevel", "Reset", "Fire",
                  "CheckStatusOfGame", "UpdateTargetKilled", "LevelFailedClose"}},
        TypeCase{"PlayerFootball",
                 {"PlayerID",           "currentSelectedBall",
                  "ballPlace",          "ballInstatiatePoint",
                  "sensitivity",        "aimPoint",
                  "Infinity",           "maxReflections",
                  "limtReflection",     "currentReflections",
                  "startPoint",         "Armdirection",
                  "AimDirection",       "Points",
                  "defaultRayDistance", "lr",
                  "CollideLayer",       "canShow",
                  "playerAnim",         "lerpDir",
                  "revertAngle",        "lineMaterial",
                  "TargetColor",        "EnemyColor",
                  "DefaultColor",       "FireSound",
                  "ReloadSound",        "audioSource"},
                 {"getPlayerID", "resetPlayer", "Ready", "Fire", "FireFx", "DrawLine", "loadBall",
                  "setPlayer"}},
        TypeCase{"Controls",
                 {"containerCrossHairs", "targetCrosshair", "errorCross", "defaultCrosshair",
                  "canFollow", "currentPlayer", "evtData", "RedColor", "GreenColor", "BlueColor"},
                 {"BindPlayer", "resetControls", "ShowTarget"}},
        TypeCase{"AnimIndicator", {}, {"KickIt"}}, TypeCase{"Companion", {"anim"}, {"Kick"}},
        TypeCase{
            "football",
            {"speed", "useGravity", "pushForce", "destroyTime", "myDirection", "rb", "sphere3D",
             "ballRadius", "c", "axis", "angle", "explosionFx", "saveFx", "hitSound"},
            {"Kick", "hitFX"}},
        TypeCase{"GamePlayUI",
                 {"BulletSlot", "playerXp", "skinXps", "jellyTxt", "levelTxt", "HUD", "randomAlert",
                  "Planets", "currentLevelData", "levelComplete", "levelFailed",
                  "BulletOnWatchVideo", "randomAlertEmoji", "rateUsPanel", "jellyTemplateFx"},
                 {"PopulateBullets", "removeFirstSibling", "resetGameUI", "updateJelly",
                  "ShowFxReward", "sendAlert", "GetBulletByVideo", "LevelCompleted", "LevelFailed",
                  "ShowRateUS", "rateUsLink", "LeaveGame", "replayLevel"}}),
    [](const auto& info) { return std::string(info.param.type); });

TEST(Registration, GameStateMembersByName) {
    registerPlayTypes();
    const auto& names = engine::EnumNames<GameController::GameState>::names;
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
              (std::vector<std::string>{"MainMenu", "GamePlay", "Paused", "Completed", "Failed"}));
}

}  // namespace
}  // namespace playtest

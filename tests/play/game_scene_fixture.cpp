/*
 * Builds a fresh running game scene for each test and wraps the steps that tests repeat in short
 * helpers. The constructor names the play world after the suite and test, loads the scene, runs
 * one frame and only then looks up the controller, HUD, touch area and store. The helpers work
 * through those stored pointers, so they depend on that order.
 */
#include "game_scene_fixture.h"

#include <nlohmann/json.hpp>

#include "level/enemy.h"
#include "platform/core/named_component.h"
#include "platform/core/transform.h"
#include "platform/data/template_ref.h"

namespace playtest {

GameSceneTest::GameSceneTest()
    : play(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
           std::string("-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    play.loadScene("scenes/game.scene.json");
    play.frames(1);
    controller = GameController::Instance.get();
    ui = play.world.FindObjectOfType<GamePlayUI>(true);
    controls = play.world.FindObjectOfType<Controls>(true);
    gameStore = StoreManagement::GameStore::Instance(play.world);
}

void GameSceneTest::playLevel(int number) {
    // Neither load call below takes a level number, so the choice goes into the store first.
    store().setCurrentLevel(number);
    gc().PreLoadLevel();
    // As the menu's play button does: the in-level screen replaces the menu, then the level loads.
    if (engine::Component* menu = engine::findComponentByType(play.world, "UIManager"))
        engine::callByName(menu, "OpenGame");
    else
        gc().loadLevel();
    play.frames(1);
}

int GameSceneTest::analyticsCount(const std::string& event) const {
    int n = 0;
    for (const std::string& line : play.analyticsLines())
        n += nlohmann::json::parse(line).value("event", "") == event ? 1 : 0;
    return n;
}

// Objects already marked for destruction can still be found until they are freed, so they are
// filtered out here.
std::vector<football*> GameSceneTest::balls() const {
    std::vector<football*> out;
    for (football* f : play.world.FindObjectsOfType<football>())
        if (!f->isBeingDestroyed()) out.push_back(f);
    return out;
}

std::vector<std::string> GameSceneTest::iconNames() const {
    std::vector<std::string> out;
    for (engine::Transform* child : hud().BulletSlot->transform().children())
        if (!child->gameObject().isBeingDestroyed()) out.push_back(child->gameObject().name());
    return out;
}

// Normalising makes only the angle count: (3, 4) kicks like (0.6, 0.8).
football& GameSceneTest::kickBall(engine::Vector2 direction) {
    engine::GameObject* spawned =
        engine::spawnTemplate(play.world, player().currentSelectedBall,
                              player().ballInstatiatePoint->transform().position());
    football& ball = *spawned->GetComponent<football>();
    ball.Kick(direction.normalized());
    return ball;
}

// Levels count from 1, and at() throws when the level has no target.
engine::GameObject& GameSceneTest::firstTarget(int number) const {
    return level(number).TotalEnemies.at(0)->gameObject();
}

}  // namespace playtest

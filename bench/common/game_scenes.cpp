/*
 * Steers a headless play world into the states the benches time, through the store, the controller
 * and the menu. The constructor loads the scene and checks the static GameController::Instance,
 * which controller() and the methods built on it then dereference. Opening a level runs in the
 * order store, preload, menu, and showLevelComplete starts from that. The ad callback lists are
 * static too, so they are cleared before loading and after teardown.
 */
#include "bench/common/game_scenes.h"

#include <stdexcept>

#include "ads/ads_manager.h"
#include "app/ads_bridge.h"
#include "platform/core/named_component.h"
#include "platform/input/input.h"
#include "play/game_controller.h"
#include "play/player_football.h"
#include "screens/level_completed.h"
#include "screens/ui_manager.h"
#include "store/game_store.h"
#include "store/game_store_event_handler.h"

namespace bench {
namespace {

using Brindle::GooglesAdsMediation::AdsManager;

void clearAdCallbacks() {
    AdsManager::rewardedVideoCallBack.clear();
    AdsManager::rewardAdsReadyCallBack.clear();
    AdsManager::rewardedVideoClosedCallBack.clear();
}

}  // namespace

GameScene::GameScene(const std::string& name) : play(name) {
    clearAdCallbacks();
    // The app's ad network, seeded as the screen tests seed it, so banners and offers behave.
    orbitkick::installAdNetwork(play.world, 11,
                                static_cast<int>(playtest::authoredLevelNumbers().size()));
    play.loadScene("scenes/game.scene.json");
    if (!AdsManager::Instance(play.world)) {
        engine::GameObject& go = play.world.CreateGameObject("AdsManager");
        go.AddComponent<AdsManager>().testAds = true;
    }
    if (!GameController::Instance) throw std::runtime_error("the game scene has no controller");
    play.frames(1);
}

GameScene::~GameScene() {
    // Emptied before the play member itself is destroyed, so the callback lists are cleared only
    // once the scene's objects are gone.
    play.world.clear();
    clearAdCallbacks();
}

GameController& GameScene::controller() const {
    return *GameController::Instance;
}

PlayerFootball& GameScene::player() const {
    if (!controller().currentPlayer) throw std::runtime_error("no player in the level");
    return *controller().currentPlayer;
}

void GameScene::openLevel(int number) {
    StoreManagement::GameStore::Instance(play.world)->setCurrentLevel(number);
    controller().PreLoadLevel();
    // Without a UIManager in the scene the level is loaded directly.
    if (engine::Component* menu = engine::findComponentByType(play.world, "UIManager"))
        engine::callByName(menu, "OpenGame");
    else
        controller().loadLevel();
    play.frames(2);
}

void GameScene::holdAim(engine::Vector2 finger, int frames) {
    // The finger is given in world units, the pointer works in screen units. It stays down on
    // return.
    const engine::Vector2 screen = play.screenOf(finger);
    play.input->pointerMove(screen);
    play.input->pointerDown(screen);
    play.frames(frames);
}

bool GameScene::showLevelComplete(int number, float afterSec) {
    openLevel(number);
    if (!controller().currentLevelData) return false;
    // Read once, so the number of hits cannot change while they are being reported.
    const int targets = controller().currentLevelData->totalTargets;
    for (int i = 0; i < targets; ++i) controller().UpdateTargetKilled(5);
    play.seconds(3.1f);
    // The search may return an inactive screen, hence the separate test that it is showing.
    auto* complete = play.world.FindObjectOfType<LevelCompleted>(true);
    if (!complete || !complete->gameObject().activeInHierarchy()) return false;
    play.seconds(afterSec);
    return true;
}

}  // namespace bench

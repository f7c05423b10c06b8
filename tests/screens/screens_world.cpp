/*
 * Drives a loaded game scene through start-up, play and teardown for the screen tests. The
 * constructor prepares types and ads, loads the scene and caches the services and screens, which
 * the other methods use without further checks. Taps go from a path to an object, then to a hit
 * check and a press and release, while levels are won or lost by calling the controller directly
 * and letting game time pass. The ad callbacks are static, so they are cleared at both ends of a
 * test.
 */
#include "screens_world.h"

#include <fstream>
#include <sstream>

#include "app/ads_bridge.h"
#include "app/type_registration.h"
#include "platform/services/ads/mobile_ads.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "store/game_store_event_handler.h"
#include "store/save_codec.h"

namespace screenstest {

namespace {
// Suite and test name joined by a dot. Parameterised tests have slashes in these names, so
// "Steps/Suite.Case/0" becomes "Steps_Suite.Case_0".
std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

// These lists belong to no world, so a callback left in them would still be registered when the
// next test starts.
void clearAdCallbacks() {
    AdsManager::rewardedVideoCallBack.clear();
    AdsManager::rewardAdsReadyCallBack.clear();
    AdsManager::rewardedVideoClosedCallBack.clear();
}
}  // namespace

// play is declared before world in the class, so the reference binds to a finished object. Types
// and the ad network come before loadScene, so components from the scene can rely on both.
ScreensTest::ScreensTest(bool startNow) : play(testName()), world(play.world) {
    orbitkick::registerTypes(world);
    clearAdCallbacks();
    orbitkick::installAdNetwork(world, 11,
                                static_cast<int>(playtest::authoredLevelNumbers().size()));
    network = &engine::ads::MobileAds::network();
    play.loadScene("scenes/game.scene.json");
    // The services the scene may not carry itself yet: an ads manager on the network's test ids.
    if (!AdsManager::Instance(world)) {
        engine::GameObject& go = world.CreateGameObject("AdsManager");
        go.AddComponent<AdsManager>().testAds = true;
    }
    store = StoreManagement::GameStore::Instance(world);
    controller = GameController::Instance.get();
    ads = AdsManager::Instance(world);
    menu = world.FindObjectOfType<UIManager>(true);
    complete = world.FindObjectOfType<LevelCompleted>(true);
    failed = world.FindObjectOfType<LevelFailed>(true);
    // ASSERT macros return from the function and cannot be used in a constructor. ADD_FAILURE
    // records the problem and carries on.
    if (!store || !controller || !ads || !menu || !complete || !failed)
        ADD_FAILURE() << "the game scene lacks a service or screen";
    if (startNow) start();
}

// The objects go first, so the lists are cleared after anything teardown does to them.
ScreensTest::~ScreensTest() {
    world.clear();
    clearAdCallbacks();
}

void ScreensTest::start() {
    play.frames(1);
}

// Throws because a reference cannot stand for a missing object; GoogleTest reports the exception
// as a failure.
engine::GameObject& ScreensTest::object(std::string_view path) {
    engine::GameObject* go = world.findPath(path);
    if (!go) throw std::runtime_error("no object at " + std::string(path));
    return *go;
}

bool ScreensTest::shown(std::string_view path) {
    return object(path).activeInHierarchy();
}

std::string ScreensTest::text(std::string_view path) {
    auto* label = object(path).GetComponent<engine::Text>();
    if (!label) throw std::runtime_error(std::string(path) + " is no label");
    return label->text;
}

void ScreensTest::tap(std::string_view path) {
    engine::GameObject& go = object(path);
    auto* targets = world.service<engine::PointerTargets>();
    ASSERT_NE(targets, nullptr);
    // Layout and visibility as the last frame left them.
    play.frames(1);
    auto rect = targets->screenRectOf(go);
    ASSERT_TRUE(rect) << path << " is not a UI element";
    // An empty string means reachable; otherwise it is the reason, which goes into the failure
    // message.
    std::string why = targets->whyNotTappable(go);
    ASSERT_TRUE(why.empty()) << path << " " << why;
    play.press(rect->center());
    play.release(rect->center());
}

void ScreensTest::waitForVideo() {
    for (int i = 0; i < 600 && !ads->isRewardedVideoReady_SkipLevel(); ++i) play.frames(1);
    ASSERT_TRUE(ads->isRewardedVideoReady_SkipLevel()) << "no video loaded";
}

void ScreensTest::winLevel(int level) {
    store->setCurrentLevel(level);
    controller->PreLoadLevel();
    menu->OpenGame();
    ASSERT_EQ(controller->gameStatus, GameController::GameState::GamePlay);
    ASSERT_NE(controller->currentLevelData, nullptr);
    int targets = controller->currentLevelData->totalTargets;
    // Kills are reported straight to the controller, one for each target, so no shot has to hit.
    for (int i = 0; i < targets; ++i) controller->UpdateTargetKilled(5);
    // A tenth of a second past the 3 s wait.
    play.seconds(3.1f);
    ASSERT_TRUE(complete->gameObject().activeInHierarchy()) << "no level-complete screen";
}

void ScreensTest::loseLevel(int level) {
    store->setCurrentLevel(level);
    controller->PreLoadLevel();
    menu->OpenGame();
    ASSERT_EQ(controller->gameStatus, GameController::GameState::GamePlay);
    controller->LevelFailedClose();
    play.seconds(2.1f);
    ASSERT_TRUE(failed->gameObject().activeInHierarchy()) << "no level-failed screen";
}

// Reads the disk and not store->storeData, so a change that was never saved does not show.
StoreManagement::StoreData ScreensTest::savedRecord() const {
    std::ifstream in(store->filePath, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto record = StoreManagement::readSaveXml(bytes.str());
    if (!record) throw std::runtime_error("save file unreadable: " + record.error());
    return *record;
}

int ScreensTest::analyticsCount(std::string_view event) const {
    int n = 0;
    // The quotes make the match exact: LevelUp does not count a line that only has "LevelUpBonus".
    std::string needle = "\"" + std::string(event) + "\"";
    for (const std::string& line : play.analyticsLines())
        n += line.find(needle) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace screenstest

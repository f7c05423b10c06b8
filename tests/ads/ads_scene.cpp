/*
 * Builds the world the ads tests run in and records what reaches it. The AdsScene constructor sets
 * up a new simulated network, captures the log into lines and adds the pump; tests then create a
 * manager and probes and advance time with frame or runFor. Network events reach the manager
 * through the pump, and the manager raises its static callback lists, where the probes listen.
 * Those lists outlive each world, so they are emptied both before and after a test.
 */
#include "ads_scene.h"

#include <algorithm>

#include "platform/core/type_registry.h"

namespace adstest {

namespace {
using Brindle::GooglesAdsMediation::OnRewardedVideo;
using Brindle::GooglesAdsMediation::OnRewardedVideoClosed;
using Brindle::GooglesAdsMediation::OnRewardedVideoLoaded;

std::vector<engine::ads::HouseAd> houseAds() {
    using engine::ads::HouseAdKind;
    return {{HouseAdKind::Level, "Space 4", ""},
            {HouseAdKind::Costume, "Astro", "art/players/Astro/portrait.png"}};
}
}  // namespace

void ScreenProbe::subscribeResult() {
    AdsManager::rewardedVideoCallBack.subscribe(
        OnRewardedVideo::bind<&ScreenProbe::onResult>(*this));
}
// Binds the same method and object as subscribeResult, which is how the list finds the entry to
// remove.
void ScreenProbe::unsubscribeResult() {
    AdsManager::rewardedVideoCallBack.unsubscribe(
        OnRewardedVideo::bind<&ScreenProbe::onResult>(*this));
}
void ScreenProbe::subscribeReady() {
    AdsManager::rewardAdsReadyCallBack.subscribe(
        OnRewardedVideoLoaded::bind<&ScreenProbe::onReady>(*this));
}
void ScreenProbe::subscribeClosed() {
    AdsManager::rewardedVideoClosedCallBack.subscribe(
        OnRewardedVideoClosed::bind<&ScreenProbe::onClosed>(*this));
}
void ScreenProbe::OnDestroy() {
    AdsManager::rewardedVideoCallBack.unsubscribeAll(this);
    AdsManager::rewardAdsReadyCallBack.unsubscribeAll(this);
    AdsManager::rewardedVideoClosedCallBack.unsubscribeAll(this);
}
void ScreenProbe::onResult(RewardType type, RewardedVideoResult result, std::int32_t value) {
    if (unsubscribeFirst) unsubscribeResult();
    results.push_back({type, result, value});
    if (order) order->push_back(name);
}

AdsScene::AdsScene() {
    Brindle::GooglesAdsMediation::registerAdsTypes();
    // The type registry is global while the fixture is built once per test, so the probe type is
    // added only the first time.
    static bool probeRegistered = false;
    if (!probeRegistered) {
        probeRegistered = true;
        engine::TypeRegistry::global().add<ScreenProbe>("AdsTest.ScreenProbe");
    }
    AdsManager::rewardedVideoCallBack.clear();
    AdsManager::rewardAdsReadyCallBack.clear();
    AdsManager::rewardedVideoClosedCallBack.clear();
    engine::ads::NetworkConfig config;
    config.seed = 11;
    config.houseAds = houseAds();
    network = &engine::ads::MobileAds::configure(std::move(config));
    world.log().setStderrEnabled(false);
    world.log().addListener([this](std::string_view line) { lines.emplace_back(line); });
    auto& pump = world.emplaceService<AdPump>(world);
    world.addSystem(pump, -100);
}

AdsScene::~AdsScene() {
    // Clears the world while the members still exist. The log listener writes to lines, which is
    // declared after world and so destroyed before it.
    world.clear();
    AdsManager::rewardedVideoCallBack.clear();
    AdsManager::rewardAdsReadyCallBack.clear();
    AdsManager::rewardedVideoClosedCallBack.clear();
}

AdsManager& AdsScene::makeManager(bool testAds, std::string name) {
    auto& ads = world.CreateGameObject(std::move(name)).AddComponent<AdsManager>();
    // Set after the component is added but before any frame, in time for its Start.
    ads.testAds = testAds;
    return ads;
}

ScreenProbe& AdsScene::makeProbe(std::string name) {
    auto& probe = world.CreateGameObject(name).AddComponent<ScreenProbe>();
    probe.name = std::move(name);
    return probe;
}

void AdsScene::runFor(float seconds) {
    // The small tolerance keeps rounding in the summed frame times from adding a frame: 1.1 s is
    // 66 frames, not 67.
    const double until = world.time().timeSinceStart + seconds - 1e-6;
    while (world.time().timeSinceStart < until) frame();
}

int AdsScene::count(std::string_view line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

bool AdsScene::loggedPrefix(std::string_view prefix) const {
    // rfind with position 0 tests only the start of the line, so a match further in does not
    // count.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

}  // namespace adstest

/*
 * Requests one banner, one interstitial and two rewarded videos from the ads SDK and turns their
 * events into log lines and callbacks for the game. Awake settles which manager is the instance,
 * and Start sends the first requests unless this one is a duplicate. Each request builds a new ad
 * object, subscribes its handlers and only then loads it; the handlers run through fromSdk. When
 * the interstitial or a video closes, its handler calls the same request method again.
 * ShowVideoAds stores the kind and value that the reward handler later raises, and
 * skipRewardEarned_ carries the outcome from the reward event to the close event.
 */
#include "ads/ads_manager.h"

#include "ads/ads_overlay.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "platform/core/world.h"
#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/mobile_ads.h"
#include "platform/services/ads/sample_ids.h"

namespace Brindle::GooglesAdsMediation {

namespace ads = engine::ads;

namespace {
/// A double as C# writes it by default: the shortest text that reads back the same ("10").
std::string doubleText(double value) {
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so 32 are enough. to_chars writes no terminator, which is why the string is built from the
    // two pointers.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("NaN");
}
}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

AdsManager* AdsManager::Instance() {
    return _instance.get();
}

AdsManager* AdsManager::Instance(const engine::World& world) {
    // A recorded instance wins; the world is searched only while there is none.
    if (AdsManager* recorded = _instance.get()) return recorded;
    for (AdsManager* manager : world.FindObjectsOfType<AdsManager>(true)) {
        // A manager on its way out is passed over, so it is not recorded just before it goes.
        if (manager->isBeingDestroyed()) continue;
        _instance = manager;
        return manager;
    }
    return nullptr;
}

void AdsManager::Awake() {
    if (!_instance) {
        _instance = this;
        world().DontDestroyOnLoad(gameObject());
        // What the SDK shows is drawn by the overlay, which lives as long as the manager.
        if (!GetComponent<AdsOverlay>()) gameObject().AddComponent<AdsOverlay>();
    } else if (_instance.get() != this) {
        // Start checks this flag, so a second manager sends no requests of its own should its
        // Start still run.
        duplicate_ = true;
        world().Destroy(gameObject());
    }
    // Runs after either branch, so a value configured in the scene does not survive Awake.
    networkType = PlatformType::Android;
}

void AdsManager::Start() {
    if (duplicate_) return;
    // With testAds on, the configured identifiers are overwritten, here and in each request,
    // before the SDK is given them.
    if (testAds) appId = std::string(ads::sample_ids::kApplication);
    // Nothing waits for the start-up: requests made before it completes are served after it.
    ads::MobileAds::initialize(appId, [](const ads::InitializationStatus&) {});
    RequestRewardBasedVideo();
    RequestBanner();
    RequestInterstitial();
}

void AdsManager::OnDestroy() {
    // The ad objects go with the manager: the SDK sends nothing to them afterwards.
    bannerView.reset();
    interstitial.reset();
    gameOverrewardedAd.reset();
    skipLevelAd.reset();
    // A duplicate is destroyed while the first manager is still recorded, so only the recorded one
    // may clear the reference.
    if (_instance.get() == this) _instance.reset();
}

void AdsManager::log(std::string_view line) {
    world().log().write(line);
}

// The handler name is joined to the class name, giving for example "AdsManager.HandleOnAdClosed"
// as the label of the guarded call. The template can be defined here because it is private and
// used only in this source.
template <class Fn>
void AdsManager::fromSdk(const char* handler, Fn&& fn) {
    world().guarded(std::string("AdsManager.") + handler, std::forward<Fn>(fn));
}

// ---- requests ----

void AdsManager::RequestRewardBasedVideo() {
    // Set once for both videos: reloads after a close call requestGameOver or requestSKipVideo
    // directly and reuse the identifier stored here.
    if (testAds) rewardBaseID = std::string(ads::sample_ids::kRewarded);
    requestGameOver();
    requestSKipVideo();
}

void AdsManager::RequestBanner() {
    if (testAds) bannerID = std::string(ads::sample_ids::kBanner);
    bannerView =
        std::make_unique<ads::BannerView>(bannerID, ads::AdSize::SmartBanner, _bannerAdsPosition);
    // Handlers are subscribed before load() here and in the other requests, so an event raised
    // during the load still finds them. They capture this, which is why OnDestroy has to release
    // the ad objects.
    bannerView->OnAdFailedToLoad.subscribe([this](const std::string& message) {
        fromSdk("HandleOnAdFailedToLoad", [&] { HandleOnAdFailedToLoad(message); });
    });
    bannerView->load(ads::AdRequest::Builder().addTestDevice(testDeviceId).build());
    log("Mediation Test - Banner Ads requested");
}

void AdsManager::RequestInterstitial() {
    if (testAds) interstitialID = std::string(ads::sample_ids::kInterstitial);
    // Also runs after each close, when the assignment replaces the closed ad with a fresh object
    // that has to be subscribed again.
    interstitial = std::make_unique<ads::InterstitialAd>(interstitialID);
    interstitial->OnAdClosed.subscribe(
        [this] { fromSdk("HandleOnAdClosed", [&] { HandleOnAdClosed(); }); });
    interstitial->OnAdFailedToLoad.subscribe([this](const std::string& message) {
        fromSdk("HandleOnAdFailedToLoadInterstitial",
                [&] { HandleOnAdFailedToLoadInterstitial(message); });
    });
    interstitial->OnAdLoaded.subscribe(
        [this] { fromSdk("HandleOnAdLoaded", [&] { HandleOnAdLoaded(); }); });
    interstitial->load(ads::AdRequest::Builder().addTestDevice(testDeviceId).build());
    log("Mediation Test - Interstitial Ads requested");
}

void AdsManager::requestGameOver() {
    // No reward handler is subscribed for this video: watching it leads only to log lines and, on
    // close, to the next request.
    gameOverrewardedAd = std::make_unique<ads::RewardedAd>(rewardBaseID);
    gameOverrewardedAd->OnAdLoaded.subscribe([this] {
        fromSdk("HandleRewardedAdLoaded_gameOver", [&] { HandleRewardedAdLoaded_gameOver(); });
    });
    gameOverrewardedAd->OnAdClosed.subscribe([this] {
        fromSdk("HandleRewardedAdClosed_gameOver", [&] { HandleRewardedAdClosed_gameOver(); });
    });
    gameOverrewardedAd->load(ads::AdRequest::Builder().build());
    log("Mediation Test - Reward Base Video Requested -  Game Over");
}

void AdsManager::requestSKipVideo() {
    skipLevelAd = std::make_unique<ads::RewardedAd>(rewardBaseID);
    skipLevelAd->OnAdLoaded.subscribe([this] {
        fromSdk("HandleRewardedAdLoaded_SkipLevel", [&] { HandleRewardedAdLoaded_SkipLevel(); });
    });
    // The SDK's reward type and amount go no further than the log. Subscribers receive the kind
    // and value stored by ShowVideoAds instead.
    skipLevelAd->OnUserEarnedReward.subscribe([this](const ads::Reward& reward) {
        fromSdk("HandleUserEarnedReward_SkipLevel",
                [&] { HandleUserEarnedReward_SkipLevel(reward.type, reward.amount); });
    });
    skipLevelAd->OnAdClosed.subscribe([this] {
        fromSdk("HandleRewardedAdClosed_SkipLevel", [&] { HandleRewardedAdClosed_SkipLevel(); });
    });
    skipLevelAd->load(ads::AdRequest::Builder().build());
    log("Mediation Test - Reward Base Video Requested -  SKip Level");
}

// ---- public operations ----

void AdsManager::ShowInterstitial() {
    // A missing interstitial and one still loading end the same way, with a log line and no new
    // request.
    if (!interstitial || !interstitial->isLoaded()) {
        log("Mediation Test - Interstitial is NULL or not loaded yet");
        return;
    }
    log("Mediation Test - Interstitial Showing");
    interstitial->show();
}

bool AdsManager::isInterstitialAdReady() {
    if (!interstitial) {
        log("Mediation Test - interstitial is NULL");
        return false;
    }
    return interstitial->isLoaded();
}

bool AdsManager::isRewardedVideoReady_SkipLevel() {
    if (!skipLevelAd) {
        log("Mediation Test - rewardedVideo is NULL");
        return false;
    }
    return skipLevelAd->isLoaded();
}

bool AdsManager::isRewardedVideoReady_GameOver() {
    if (!gameOverrewardedAd) {
        log("Mediation Test - rewardedVideo is NULL");
        return false;
    }
    return gameOverrewardedAd->isLoaded();
}

// The request is stored before the loaded check, so it replaces the previous one even when nothing
// is shown. ShowVideoAds(RewardType::Replay, 5) stores Replay, 5 and Failed; once the reward is
// earned, subscribers get Replay, Completed, 5. As a video that is not loaded brings no callback,
// callers should ask isRewardedVideoReady_SkipLevel first.
void AdsManager::ShowVideoAds(RewardType rewType, std::int32_t value) {
    rewardType = rewType;
    rewardedVideoResult = RewardedVideoResult::Failed;
    rewardedVideoValue = value;
    if (skipLevelAd && skipLevelAd->isLoaded()) {
        // Cleared before show(), so the close event reports only what this video earned.
        skipRewardEarned_ = false;
        skipLevelAd->show();
    }
}

// Leaves rewardedVideoResult alone, so until a reward arrives the getter still gives the earlier
// result. With no earlier ShowVideoAds request, an earned reward is raised with the defaults,
// Replay and 0.
void AdsManager::ShowTestSkipLevel() {
    if (skipLevelAd && skipLevelAd->isLoaded()) {
        skipRewardEarned_ = false;
        skipLevelAd->show();
    }
}

void AdsManager::ShowGameOver() {
    if (gameOverrewardedAd && gameOverrewardedAd->isLoaded()) gameOverrewardedAd->show();
}

void AdsManager::ShowBanner(bool canShow) {
    if (!bannerView) return;
    if (canShow) {
        bannerView->show();
    } else {
        bannerView->hide();
    }
}

// ---- SDK events ----

void AdsManager::HandleOnAdFailedToLoad(const std::string& message) {
    log("HandleFailedToReceiveAd event received with message: " + message);
    log("Mediation Test - Banner Ads Failed to Load");
}

void AdsManager::HandleOnAdLoaded() {
    log("Mediation Test - Interstitial Ads Loaded");
}

void AdsManager::HandleOnAdFailedToLoadInterstitial(const std::string& message) {
    log("HandleFailedToReceiveAd event received with message: " + message);
    log("Mediation Test - Interstitial Ads failed to load => " + message);
}

void AdsManager::HandleOnAdClosed() {
    log("HandleAdClosed event received");
    log("Mediation Test - Interstitial Ads Closed");
    if (interstitial) {
        // Safe from inside the ad's own handler: the SDK sends nothing to a destroyed ad.
        interstitial->destroy();
        // The new ad has yet to load, so isInterstitialAdReady stays false until that finishes.
        RequestInterstitial();
    }
}

void AdsManager::HandleRewardedAdLoaded_gameOver() {
    log("Mediation Test - Reward Base Video loaded -  Game Complete");
}

void AdsManager::HandleRewardedAdClosed_gameOver() {
    log("Mediation Test - Reward Base Video closed - Game Complete ");
    requestGameOver();
}

void AdsManager::HandleRewardedAdLoaded_SkipLevel() {
    log("Mediation Test - Reward Base Video Loaded - Skip Level ");
    if (!rewardAdsReadyCallBack.empty()) rewardAdsReadyCallBack.raise(true);
}

void AdsManager::HandleUserEarnedReward_SkipLevel(const std::string& rewardTypeText,
                                                  double amount) {
    // An amount of 10 with the type "coins" is logged as "User rewarded with: 10 coins".
    log("User rewarded with: " + doubleText(amount) + " " + rewardTypeText);
    // Result and flag are both set before the callbacks run: a subscriber that asks the manager
    // sees Completed, and one that throws cannot keep the close event from reporting the reward.
    rewardedVideoResult = RewardedVideoResult::Completed;
    skipRewardEarned_ = true;
    log("Mediation Test - Reward Base Video Rewarded - Skip Level");
    if (!rewardedVideoCallBack.empty())
        rewardedVideoCallBack.raise(rewardType, rewardedVideoResult, rewardedVideoValue);
}

void AdsManager::HandleRewardedAdClosed_SkipLevel() {
    log("Mediation Test - Reward Base Video closed - Skip Level ");
    // Reads the flag and resets it in one step. A video watched to its reward gives true here, one
    // closed early gives false, and the flag is false again either way.
    const bool earned = std::exchange(skipRewardEarned_, false);
    // Requested before the subscribers are told, so the next video is already on its way when they
    // run, and a throw from one of them cannot prevent the reload.
    requestSKipVideo();
    if (!rewardedVideoClosedCallBack.empty()) rewardedVideoClosedCallBack.raise(earned);
}

}  // namespace Brindle::GooglesAdsMediation

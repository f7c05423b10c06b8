/*
 * Describes the ads manager and its overlay to the engine's type registry, so that their data and
 * operations can be reached by name. Public configuration is registered as fields through member
 * pointers, while private or static state goes through properties that compute a value from a
 * const object. The ad objects themselves are never handed out: stateOf turns each into a short
 * text. Handlers for SDK events are registered as methods beside the public operations, so they
 * can also be called by name, without an event from the SDK.
 */
#include "ads/ads_registration.h"

#include <string>

#include "ads/ads_manager.h"
#include "ads/ads_overlay.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/services/ads/ad_types.h"

namespace Brindle::GooglesAdsMediation {

namespace {
/// What the inspector shows of an SDK object: its state ("loaded"), or "none" before it exists.
template <class Ad>
std::string stateOf(const Ad* ad) {
    // Before Start has sent its requests, and again after OnDestroy, the pointer is null and the
    // text is "none".
    return ad ? std::string(engine::ads::toString(ad->state())) : std::string("none");
}
// A banner's state() returns a structure with the load state as one of its members, so it needs
// its own overload. Being no template, it is preferred over the one above for a BannerView
// pointer.
std::string stateOf(const engine::ads::BannerView* banner) {
    return banner ? std::string(engine::ads::toString(banner->state().state)) : std::string("none");
}
}  // namespace

void registerAdsTypes() {
    auto& registry = engine::TypeRegistry::global();
    // Makes repeated calls harmless. Both types are added in the same call, so finding the manager
    // is enough to know that the overlay is registered too.
    if (registry.find<AdsManager>()) return;
    using A = AdsManager;
    // The names are plain strings, independent of the C++ identifiers: renaming a member leaves
    // its registered name as it was, and whatever looks it up by name depends on that string.
    // Properties are given only a getter, so the latest request and its result can be read here
    // but not set. The three callback lists and _instance are static, so they read the same
    // through whichever manager is asked; the lists give their size converted to int, the declared
    // type of the property.
    registry.add<A>("Brindle.GooglesAdsMediation.AdsManager")
        .field("networkType", &A::networkType)
        .field("testAds", &A::testAds)
        .field("_customAdsPosition", &A::_customAdsPosition)
        .field("_customeAdSize", &A::_customeAdSize)
        .field("_bannerAdsPosition", &A::_bannerAdsPosition)
        .field("appId", &A::appId)
        .field("bannerID", &A::bannerID)
        .field("interstitialID", &A::interstitialID)
        .field("rewardBaseID", &A::rewardBaseID)
        .field("testDeviceId", &A::testDeviceId)
        .property<std::string>("bannerView", [](const A& a) { return stateOf(a.getBannerView()); })
        .property<std::string>("interstitial",
                               [](const A& a) { return stateOf(a.getInterstitial()); })
        .property<std::string>("gameOverrewardedAd",
                               [](const A& a) { return stateOf(a.getGameOverAd()); })
        .property<std::string>("skipLevelAd",
                               [](const A& a) { return stateOf(a.getSkipLevelAd()); })
        .property<RewardType>("rewardType", [](const A& a) { return a.getRewardType(); })
        .property<RewardedVideoResult>("rewardedVideoResult",
                                       [](const A& a) { return a.getRewardedVideoResult(); })
        .property<std::int32_t>("rewardedVideoValue",
                                [](const A& a) { return a.getRewardedVideoValue(); })
        // The static lists as their number of subscribers.
        .property<int>("rewardedVideoCallBack",
                       [](const A&) { return static_cast<int>(A::rewardedVideoCallBack.size()); })
        .property<int>("rewardAdsReadyCallBack",
                       [](const A&) { return static_cast<int>(A::rewardAdsReadyCallBack.size()); })
        .property<int>(
            "rewardedVideoClosedCallBack",
            [](const A&) { return static_cast<int>(A::rewardedVideoClosedCallBack.size()); })
        .property<engine::Ref<A>>("_instance", [](const A&) { return A::_instance; })
        .method("ShowInterstitial", &A::ShowInterstitial)
        .method("isRewardedVideoReady_SkipLevel", &A::isRewardedVideoReady_SkipLevel)
        .method("ShowVideoAds", &A::ShowVideoAds)
        .method("ShowGameOver", &A::ShowGameOver)
        .method("ShowBanner", &A::ShowBanner)
        .method("isInterstitialAdReady", &A::isInterstitialAdReady)
        .method("isRewardedVideoReady_GameOver", &A::isRewardedVideoReady_GameOver)
        .method("ShowTestSkipLevel", &A::ShowTestSkipLevel)
        .method("HandleOnAdFailedToLoad", &A::HandleOnAdFailedToLoad)
        .method("HandleOnAdLoaded", &A::HandleOnAdLoaded)
        .method("HandleOnAdFailedToLoadInterstitial", &A::HandleOnAdFailedToLoadInterstitial)
        .method("HandleOnAdClosed", &A::HandleOnAdClosed)
        .method("HandleRewardedAdLoaded_gameOver", &A::HandleRewardedAdLoaded_gameOver)
        .method("HandleRewardedAdClosed_gameOver", &A::HandleRewardedAdClosed_gameOver)
        .method("HandleRewardedAdLoaded_SkipLevel", &A::HandleRewardedAdLoaded_SkipLevel)
        .method("HandleUserEarnedReward_SkipLevel", &A::HandleUserEarnedReward_SkipLevel)
        .method("HandleRewardedAdClosed_SkipLevel", &A::HandleRewardedAdClosed_SkipLevel);

    using O = AdsOverlay;
    // The overlay has no fields to configure: its properties report what was drawn at the last
    // LateUpdate. TapClose is registered so that the close control can be used by name, with the
    // same effect as a tap on the button.
    registry.add<O>("Brindle.GooglesAdsMediation.AdsOverlay")
        .property<bool>("isShowingFullScreen", [](const O& o) { return o.isShowingFullScreen(); })
        .property<std::string>("countdownText", [](const O& o) { return o.countdownText(); })
        .property<bool>("isCloseShown", [](const O& o) { return o.isCloseShown(); })
        .property<int>("visibleBanners", [](const O& o) { return o.visibleBanners(); })
        .method("TapClose", &O::TapClose);
}

}  // namespace Brindle::GooglesAdsMediation

#pragma once
// The game's only contact with the ads SDK: one banner, one interstitial and two rewarded
// placements (game over, skip level) on one rewarded unit, each full-screen placement reloaded
// whenever it closes. Screens learn of a ready skip-level video and of an earned reward through
// two static callback lists, and of a closed skip-level video through a third.
//
// Reward offers follow one pattern: subscribe the result handler, call ShowVideoAds, and inside
// the handler unsubscribe first, then grant only on Completed. A handler whose video never
// completes stays subscribed and would receive the next completed video of any offer, so a
// screen that closes, or whose offer is left, drops its pending handler (unsubscribe it, or
// rewardedVideoCallBack.unsubscribeAll(this) in OnDisable).

#include <cstdint>
#include <memory>
#include <string>

#include "ads/ads_types.h"
#include "ads/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/services/ads/banner_view.h"
#include "platform/services/ads/interstitial_ad.h"
#include "platform/services/ads/rewarded_ad.h"

namespace Brindle::GooglesAdsMediation {

class AdsManager;

/// Result handler: (kind of the latest request, result, value of the latest request).
using OnRewardedVideo = Callback<RewardType, RewardedVideoResult, std::int32_t>;
/// Readiness handler: the skip-level video has loaded (always true).
using OnRewardedVideoLoaded = Callback<bool>;
/// Closed handler: a skip-level video went off screen; true when its viewer earned the reward
/// (the result callback has then already run).
using OnRewardedVideoClosed = Callback<bool>;

/// The ads manager. One per app: the first one made is the instance and outlives scene changes.
class AdsManager : public engine::Component {
  public:
    /// The device registered as a test device in banner and interstitial requests.
    static constexpr const char* kDefaultTestDeviceId = "orbitkick-desktop";

    PlatformType networkType = PlatformType::Android;  ///< set to Android at creation
    bool testAds = false;  ///< use the network's published test identifiers
    engine::ads::AdPosition _customAdsPosition = engine::ads::AdPosition::Bottom;  ///< unused
    engine::Vector2 _customeAdSize{};                                              ///< unused
    /// Where the banner is anchored.
    engine::ads::AdPosition _bannerAdsPosition = engine::ads::AdPosition::Bottom;
    std::string appId;           ///< application identifier given to the SDK
    std::string bannerID;        ///< banner ad unit
    std::string interstitialID;  ///< interstitial ad unit
    std::string rewardBaseID;    ///< rewarded ad unit, shared by both rewarded placements
    /// Test device registered in banner and interstitial requests (scene configuration).
    std::string testDeviceId = kDefaultTestDeviceId;

    /// Result subscribers: raised when a skip-level video's viewer earned the reward.
    static inline CallbackList<AdsManager, RewardType, RewardedVideoResult, std::int32_t>
        rewardedVideoCallBack;
    /// Readiness subscribers: raised with true each time the skip-level video has loaded.
    static inline CallbackList<AdsManager, bool> rewardAdsReadyCallBack;
    /// Closed subscribers: raised each time a skip-level video closes, after any result.
    static inline CallbackList<AdsManager, bool> rewardedVideoClosedCallBack;

    /// The single instance; empty until the first manager's Awake.
    static inline engine::Ref<AdsManager> _instance;

    AdsManager();
    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    /// The recorded instance, or null.
    static AdsManager* Instance();
    /// The recorded instance; when none, the first manager of `world`, which is then recorded.
    static AdsManager* Instance(const engine::World& world);

    /// Records the single instance (a later one destroys its object); networkType <- Android.
    void Awake() override;
    /// Initialises the SDK and requests the rewarded placements, the banner and the interstitial.
    void Start() override;
    /// Drops the ad objects (no SDK event reaches a destroyed manager); forgets the instance.
    void OnDestroy() override;

    /// Shows the interstitial when it is loaded; logs when it is not.
    void ShowInterstitial();
    /// Whether the skip-level video is loaded.
    bool isRewardedVideoReady_SkipLevel();
    /// Records the request (kind, value, result Failed) and shows the skip-level video when
    /// loaded; nothing is shown or reported when it is not.
    void ShowVideoAds(RewardType rewType, std::int32_t value);
    /// Shows the game-over video when loaded; it never reports a result.
    void ShowGameOver();
    /// Shows (true) or hides (false) the banner, when there is one.
    void ShowBanner(bool canShow);
    /// Whether the interstitial is loaded.
    bool isInterstitialAdReady();
    /// Whether the game-over video is loaded.
    bool isRewardedVideoReady_GameOver();
    /// Shows the skip-level video when loaded, keeping the latest request's kind and value.
    void ShowTestSkipLevel();

    /// Banner failed to load.
    void HandleOnAdFailedToLoad(const std::string& message);
    /// Interstitial loaded.
    void HandleOnAdLoaded();
    /// Interstitial failed to load; it is not requested again.
    void HandleOnAdFailedToLoadInterstitial(const std::string& message);
    /// Interstitial closed: replaced by a new request.
    void HandleOnAdClosed();
    /// Game-over video loaded.
    void HandleRewardedAdLoaded_gameOver();
    /// Game-over video closed: requested again.
    void HandleRewardedAdClosed_gameOver();
    /// Skip-level video loaded: raises the readiness callback.
    void HandleRewardedAdLoaded_SkipLevel();
    /// The viewer earned the skip-level reward: raises the result callback with Completed.
    void HandleUserEarnedReward_SkipLevel(const std::string& rewardTypeText, double amount);
    /// Skip-level video closed: requested again, then the closed callback.
    void HandleRewardedAdClosed_SkipLevel();

    /// The banner, or null before the request.
    const engine::ads::BannerView* getBannerView() const { return bannerView.get(); }
    /// The current interstitial, or null.
    const engine::ads::InterstitialAd* getInterstitial() const { return interstitial.get(); }
    /// The game-over placement, or null.
    const engine::ads::RewardedAd* getGameOverAd() const { return gameOverrewardedAd.get(); }
    /// The skip-level placement, or null.
    const engine::ads::RewardedAd* getSkipLevelAd() const { return skipLevelAd.get(); }
    /// Kind of the latest ShowVideoAds request.
    RewardType getRewardType() const { return rewardType; }
    /// Result of the video in progress.
    RewardedVideoResult getRewardedVideoResult() const { return rewardedVideoResult; }
    /// Value of the latest ShowVideoAds request.
    std::int32_t getRewardedVideoValue() const { return rewardedVideoValue; }

  private:
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void requestGameOver();
    void requestSKipVideo();

    void log(std::string_view line);
    /// Runs an SDK event's handler as a call into game code: a throw is logged, the frame goes on.
    template <class Fn>
    void fromSdk(const char* handler, Fn&& fn);

    std::unique_ptr<engine::ads::BannerView> bannerView;
    std::unique_ptr<engine::ads::InterstitialAd> interstitial;
    std::unique_ptr<engine::ads::RewardedAd> gameOverrewardedAd;
    std::unique_ptr<engine::ads::RewardedAd> skipLevelAd;
    RewardType rewardType = RewardType::Replay;
    RewardedVideoResult rewardedVideoResult = RewardedVideoResult::Completed;
    std::int32_t rewardedVideoValue = 0;
    // Whether the skip-level video now on screen earned its reward (for the closed callback).
    bool skipRewardEarned_ = false;
    bool duplicate_ = false;
};

}  // namespace Brindle::GooglesAdsMediation

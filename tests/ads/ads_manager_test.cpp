// The ads manager over the real simulated network, in game time: identifiers, the callback
// contract every reward offer relies on, the closed notification, and placement reloads.

#include <stdexcept>
#include <string>
#include <vector>

#include "ads_scene.h"
#include "platform/core/type_registry.h"
#include "platform/services/ads/sample_ids.h"

namespace adstest {
namespace {

namespace sample = engine::ads::sample_ids;
using engine::ads::PlacementState;

// The network's defaults: loads take 1 s, a video 5 s, its close control shows after 1 s.
constexpr float kLoad = 1.0f;
constexpr float kVideo = 5.0f;

// Adds nothing to AdsScene; deriving from it gives these tests their own googletest suite.
// googletest builds a new fixture object for each test, so the network, world and callback lists
// start afresh.
class AdsManagerTest : public AdsScene {};

// The identifiers are replaced and the placements requested within the first frame, so one frame
// is enough before the checks. Both rewarded placements share one ad unit but keep their own
// loading state.
TEST_F(AdsManagerTest, TestModeUsesTheSampleIdentifiersAndRequestsEveryPlacementInOrder) {
    AdsManager& ads = makeManager(true);
    frame();
    EXPECT_EQ(ads.appId, sample::kApplication);
    EXPECT_EQ(ads.bannerID, sample::kBanner);
    EXPECT_EQ(ads.interstitialID, sample::kInterstitial);
    EXPECT_EQ(ads.rewardBaseID, sample::kRewarded);
    ASSERT_TRUE(ads.getSkipLevelAd() && ads.getGameOverAd() && ads.getInterstitial() &&
                ads.getBannerView());
    EXPECT_EQ(ads.getSkipLevelAd()->adUnitId(), sample::kRewarded);
    EXPECT_EQ(ads.getGameOverAd()->adUnitId(), sample::kRewarded);
    EXPECT_EQ(ads.getInterstitial()->adUnitId(), sample::kInterstitial);
    EXPECT_EQ(ads.getBannerView()->adUnitId(), sample::kBanner);
    const std::vector<std::string> expected = {
        "Mediation Test - Reward Base Video Requested -  Game Over",
        "Mediation Test - Reward Base Video Requested -  SKip Level",
        "Mediation Test - Banner Ads requested", "Mediation Test - Interstitial Ads requested"};
    // Compares the whole log, so the order counts and one extra line from anything in the first
    // frame fails it. It has to stay ahead of runFor, which adds the loaded lines.
    EXPECT_EQ(lines, expected);

    // The extra 0.1 s is six frames of slack, so the pump can hand over the loaded events after
    // the loads end at 1 s.
    runFor(kLoad + 0.1f);
    EXPECT_TRUE(ads.isRewardedVideoReady_SkipLevel());
    EXPECT_TRUE(ads.isRewardedVideoReady_GameOver());
    EXPECT_TRUE(ads.isInterstitialAdReady());
    EXPECT_EQ(count("Mediation Test - Reward Base Video loaded -  Game Complete"), 1);
    EXPECT_EQ(count("Mediation Test - Reward Base Video Loaded - Skip Level "), 1);
    EXPECT_EQ(count("Mediation Test - Interstitial Ads Loaded"), 1);
    EXPECT_TRUE(ads.getBannerView()->isVisible());
    EXPECT_EQ(ads.networkType, Brindle::GooglesAdsMediation::PlatformType::Android);
}

TEST_F(AdsManagerTest, ConfiguredIdentifiersAreUsedUnchangedOutsideTestMode) {
    AdsManager& ads = makeManager(false);
    // Identifiers can be set after the component is added because the manager reads them in its
    // Start, inside the next frame. Setting them after frame() would be too late for the requests.
    ads.appId = "ca-app-pub-1111111111111111~2222222222";
    ads.bannerID = "ca-app-pub-1111111111111111/1000000001";
    ads.interstitialID = "ca-app-pub-1111111111111111/1000000002";
    ads.rewardBaseID = "ca-app-pub-1111111111111111/1000000003";
    frame();
    EXPECT_EQ(ads.appId, "ca-app-pub-1111111111111111~2222222222");
    EXPECT_EQ(ads.getBannerView()->adUnitId(), "ca-app-pub-1111111111111111/1000000001");
    EXPECT_EQ(ads.getInterstitial()->adUnitId(), "ca-app-pub-1111111111111111/1000000002");
    EXPECT_EQ(ads.getSkipLevelAd()->adUnitId(), "ca-app-pub-1111111111111111/1000000003");
    EXPECT_EQ(ads.getGameOverAd()->adUnitId(), "ca-app-pub-1111111111111111/1000000003");
}

// Follows one skip-level video from load to replacement. The probe leaves the result list inside
// its handler but stays on the ready and closed lists, which is why those go on recording.
TEST_F(AdsManagerTest, ReadinessAfterEachLoadAndTheResultOnlyOnAnEarnedReward) {
    AdsManager& ads = makeManager();
    ScreenProbe& menu = makeProbe("menu");
    menu.subscribeReady();
    menu.subscribeClosed();
    runFor(kLoad + 0.1f);
    EXPECT_EQ(menu.readiness, std::vector<bool>{true});

    menu.subscribeResult();
    ads.ShowVideoAds(RewardType::Coin, 1);
    // The stored result reads Failed right after the request, so it says nothing yet about the
    // outcome; callers have to wait for the callback.
    EXPECT_EQ(ads.getRewardedVideoResult(), RewardedVideoResult::Failed);
    // This is 4.5 s into a 5 s video. The next second reaches 5.5 s, past the end but about half a
    // second before the replacement has loaded, so the readiness check further down still gives
    // false.
    runFor(kVideo - 0.5f);
    EXPECT_TRUE(menu.results.empty()) << "no result before the end of the video";
    runFor(1.0f);
    EXPECT_EQ(menu.results,
              (std::vector<Result>{{RewardType::Coin, RewardedVideoResult::Completed, 1}}));
    EXPECT_EQ(count("User rewarded with: 10 coins"), 1);
    EXPECT_EQ(count("Mediation Test - Reward Base Video Rewarded - Skip Level"), 1);
    EXPECT_EQ(count("Mediation Test - Reward Base Video closed - Skip Level "), 1);
    EXPECT_EQ(menu.closes, std::vector<bool>{true});
    EXPECT_EQ(AdsManager::rewardedVideoCallBack.size(), 0u) << "the handler left first";

    // The replacement is requested at the close and reports ready once loaded.
    EXPECT_FALSE(ads.isRewardedVideoReady_SkipLevel());
    runFor(kLoad + 0.1f);
    EXPECT_EQ(menu.readiness, (std::vector<bool>{true, true}));
    EXPECT_TRUE(ads.isRewardedVideoReady_SkipLevel());
}

// An early close raises the closed notification with false and leaves the result list silent.
// ScreenProbe unsubscribes only inside onResult, so a handler that is not called stays on the
// static list for a later video.
TEST_F(AdsManagerTest, AVideoClosedEarlyReportsNoResultAndItsHandlerStaysSubscribed) {
    AdsManager& ads = makeManager();
    ScreenProbe& failed = makeProbe("failed");
    failed.subscribeClosed();
    runFor(kLoad + 0.1f);
    failed.subscribeResult();
    ads.ShowVideoAds(RewardType::DoubleRewards, 10);
    // 1.5 s is past the 1 s after which the close control appears. The 0.1 s after the tap lets
    // the pump deliver the close.
    runFor(1.5f);
    ASSERT_TRUE(network->overlayState().closeAvailable);
    ASSERT_TRUE(network->tapClose());
    runFor(0.1f);
    EXPECT_TRUE(failed.results.empty());
    EXPECT_EQ(failed.closes, std::vector<bool>{false});
    EXPECT_EQ(AdsManager::rewardedVideoCallBack.size(), 1u);
    EXPECT_EQ(count("Mediation Test - Reward Base Video Requested -  SKip Level"), 2);
    EXPECT_FALSE(loggedPrefix("User rewarded with:"));

    // Left subscribed, it receives the next completed video, whoever asked for it.
    runFor(kLoad + 0.1f);
    ads.ShowVideoAds(RewardType::Coin, 1);
    runFor(kVideo + 0.1f);
    // Coin and 1 come from the latest request, not DoubleRewards and 10 from the one this handler
    // was subscribed for: the manager keeps a single kind and value, which the second ShowVideoAds
    // replaced.
    EXPECT_EQ(failed.results,
              (std::vector<Result>{{RewardType::Coin, RewardedVideoResult::Completed, 1}}));
    EXPECT_EQ(failed.closes, (std::vector<bool>{false, true}));
}

TEST_F(AdsManagerTest, ShowingWhileNotLoadedShowsAndReportsNothing) {
    AdsManager& ads = makeManager();
    ScreenProbe& screen = makeProbe("screen");
    screen.subscribeResult();
    screen.subscribeClosed();
    frame();
    ads.ShowVideoAds(RewardType::DoubleRewards, 10);
    ads.ShowGameOver();
    ads.ShowTestSkipLevel();
    ads.ShowInterstitial();
    EXPECT_EQ(count("Mediation Test - Interstitial is NULL or not loaded yet"), 1);
    frame();
    EXPECT_FALSE(network->overlayState().showing);
    // Seven seconds cover a load and a full video, so a request that had been queued would have
    // started and reported by the end of them.
    runFor(kLoad + kVideo + 1.0f);
    EXPECT_FALSE(network->overlayState().showing) << "a request is not kept for later";
    EXPECT_TRUE(screen.results.empty());
    EXPECT_TRUE(screen.closes.empty());
    // The kind and value are stored even though nothing was shown, so they describe the last
    // request and not the last video seen.
    EXPECT_EQ(ads.getRewardType(), RewardType::DoubleRewards);
    EXPECT_EQ(ads.getRewardedVideoValue(), 10);
}

// Both probes append their name to one vector, which makes the delivery order visible. Each also
// removes itself from the list while the list is being raised, so the test checks too that menu
// leaving does not make failed miss its turn.
TEST_F(AdsManagerTest, EverySubscriberGetsTheLatestRequestsKindAndValueInSubscriptionOrder) {
    AdsManager& ads = makeManager();
    std::vector<std::string> order;
    ScreenProbe& menu = makeProbe("menu");
    ScreenProbe& failed = makeProbe("failed");
    menu.order = failed.order = &order;
    frame();
    // The menu's candies video was never shown (nothing loaded yet); its handler waits.
    menu.subscribeResult();
    ads.ShowVideoAds(RewardType::Coin, 1);
    runFor(kLoad + 0.1f);
    failed.subscribeResult();
    ads.ShowVideoAds(RewardType::DoubleRewards, 10);
    runFor(kVideo + 0.1f);
    const std::vector<Result> skip = {
        {RewardType::DoubleRewards, RewardedVideoResult::Completed, 10}};
    EXPECT_EQ(menu.results, skip);
    EXPECT_EQ(failed.results, skip);
    EXPECT_EQ(order, (std::vector<std::string>{"menu", "failed"}));
}

// The video is watched to the end, so the empty lists show that even a finished game-over video is
// not passed on to subscribers.
TEST_F(AdsManagerTest, TheGameOverVideoNeverReportsAndIsReplacedWhenClosed) {
    AdsManager& ads = makeManager();
    ScreenProbe& screen = makeProbe("screen");
    screen.subscribeResult();
    screen.subscribeReady();
    screen.subscribeClosed();
    runFor(kLoad + 0.1f);
    ASSERT_TRUE(ads.isRewardedVideoReady_GameOver());
    ads.ShowGameOver();
    runFor(kVideo + 0.1f);  // watched to the end
    EXPECT_FALSE(network->overlayState().showing);
    EXPECT_TRUE(screen.results.empty());
    EXPECT_TRUE(screen.closes.empty());
    EXPECT_EQ(screen.readiness, std::vector<bool>{true}) << "only the skip-level load reports";
    EXPECT_EQ(count("Mediation Test - Reward Base Video closed - Game Complete "), 1);
    EXPECT_EQ(count("Mediation Test - Reward Base Video Requested -  Game Over"), 2);
    EXPECT_FALSE(loggedPrefix("User rewarded with:"));
    // The replacement becomes ready without a readiness callback, so a screen has to ask
    // isRewardedVideoReady_GameOver and cannot wait for an event.
    runFor(kLoad + 0.1f);
    EXPECT_TRUE(ads.isRewardedVideoReady_GameOver());
    EXPECT_EQ(screen.readiness, std::vector<bool>{true});
}

// Runs five requests past one handler that stays on the list and compares its full record at the
// end. Only the third and fourth requests give a result: the first is closed at 1.2 s, the second
// is the game-over video and the last finds nothing loaded.
TEST_F(AdsManagerTest, NoPathReportsFailedOrSkipped) {
    AdsManager& ads = makeManager();
    ScreenProbe& screen = makeProbe("screen");
    screen.unsubscribeFirst = false;  // hears everything that is ever raised
    screen.subscribeResult();
    runFor(kLoad + 0.1f);
    // Early close, game over, a completed video, a test skip video and an unloaded request.
    ads.ShowVideoAds(RewardType::DoubleRewards, 10);
    runFor(1.2f);
    network->closeShowing();
    runFor(kLoad + 0.1f);
    ads.ShowGameOver();
    runFor(kVideo + kLoad + 0.2f);
    ads.ShowVideoAds(RewardType::Coin, 1);
    // 5 s of video, 1 s for the replacement to load and 0.2 s of slack. Without the load time
    // ShowTestSkipLevel would find nothing to show, and the second expected result would be
    // missing.
    runFor(kVideo + kLoad + 0.2f);
    ads.ShowTestSkipLevel();
    // Stops 0.1 s after the video and leaves out the load time, so that the Gold request below is
    // made too early.
    runFor(kVideo + 0.1f);
    ads.ShowVideoAds(RewardType::Gold, 3);  // the replacement is still loading
    runFor(kVideo + kLoad + 0.2f);
    const std::vector<Result> expected = {{RewardType::Coin, RewardedVideoResult::Completed, 1},
                                          {RewardType::Coin, RewardedVideoResult::Completed, 1}};
    EXPECT_EQ(screen.results, expected) << "the test skip video keeps the latest request's values";
}

// Fill stays off until the loads have failed at 1 s and is then on for ten seconds, so a retry
// would have found an ad. Listeners are not told false after a failure; they hear nothing.
TEST_F(AdsManagerTest, AFailedRewardedLoadIsNotRetriedAndNeverReportsReadiness) {
    network->setFill(false);
    AdsManager& ads = makeManager();
    ScreenProbe& menu = makeProbe("menu");
    menu.subscribeReady();
    runFor(kLoad + 0.1f);
    network->setFill(true);
    runFor(10.0f);
    EXPECT_FALSE(ads.isRewardedVideoReady_SkipLevel());
    EXPECT_FALSE(ads.isRewardedVideoReady_GameOver());
    EXPECT_TRUE(menu.readiness.empty());
    EXPECT_EQ(count("Mediation Test - Reward Base Video Requested -  SKip Level"), 1);
}

TEST_F(AdsManagerTest, AnInterstitialIsReplacedAtItsCloseAndAFailedOneNeverIs) {
    AdsManager& ads = makeManager();
    runFor(kLoad + 0.1f);
    const auto* first = ads.getInterstitial();
    ads.ShowInterstitial();
    EXPECT_EQ(count("Mediation Test - Interstitial Showing"), 1);
    runFor(1.1f);
    ASSERT_TRUE(network->tapClose());
    // Fill goes off between the tap and the next frame. The replacement is requested when the pump
    // delivers the close, so the failure hits the replacement and not the ad just shown.
    network->setFill(false);
    runFor(0.1f);
    EXPECT_EQ(count("HandleAdClosed event received"), 1);
    EXPECT_EQ(count("Mediation Test - Interstitial Ads Closed"), 1);
    EXPECT_EQ(count("Mediation Test - Interstitial Ads requested"), 2);
    EXPECT_NE(ads.getInterstitial(), nullptr);
    EXPECT_EQ(ads.getInterstitial()->state(), PlacementState::Loading);
    (void)first;

    runFor(kLoad + 0.1f);
    EXPECT_EQ(count("HandleFailedToReceiveAd event received with message: No fill."), 1);
    EXPECT_EQ(count("Mediation Test - Interstitial Ads failed to load => No fill."), 1);
    network->setFill(true);
    // Fill is back for 5 s, yet the request count stays at 2, one at the start and one at the
    // close. After a failed load there is no ad whose close could trigger the next request.
    runFor(5.0f);
    EXPECT_FALSE(ads.isInterstitialAdReady());
    ads.ShowInterstitial();
    EXPECT_EQ(count("Mediation Test - Interstitial is NULL or not loaded yet"), 1);
    EXPECT_EQ(count("Mediation Test - Interstitial Ads requested"), 2);
}

TEST_F(AdsManagerTest, TheBannerShowsOnceLoadedHidesOnRequestAndLogsAFailure) {
    AdsManager& ads = makeManager();
    // The position has to be set before the first frame creates the banner. The early hide below
    // is not remembered: the banner still turns visible once it has loaded.
    ads._bannerAdsPosition = engine::ads::AdPosition::Top;
    ads.ShowBanner(false);  // no banner yet: nothing
    runFor(kLoad + 0.1f);
    // Ends the test here if there is no banner, because the lines below index the first state.
    ASSERT_EQ(network->bannerStates().size(), 1u);
    EXPECT_TRUE(network->bannerStates()[0].visible);
    EXPECT_EQ(network->bannerStates()[0].position, engine::ads::AdPosition::Top);
    EXPECT_TRUE(network->bannerStates()[0].size.smart);
    ads.ShowBanner(false);
    EXPECT_FALSE(network->bannerStates()[0].visible);
    ads.ShowBanner(true);
    EXPECT_TRUE(network->bannerStates()[0].visible);
}

TEST_F(AdsManagerTest, ABannerThatFailsToLoadIsLoggedAndNotRequestedAgain) {
    network->setFill(false);
    makeManager();
    // Runs three seconds past the failed load, long enough for a second request to be made and to
    // fail, so a count of one for each line rules out a retry.
    runFor(kLoad + 3.0f);
    EXPECT_EQ(count("Mediation Test - Banner Ads Failed to Load"), 1);
    EXPECT_EQ(count("Mediation Test - Banner Ads requested"), 1);
}

// Both managers are added before the first frame. After it the second object is gone, so the test
// looks it up by name and must not use the reference to its component.
TEST_F(AdsManagerTest, TheFirstManagerStaysAndALaterOneDestroysItsObject) {
    AdsManager& first = makeManager(true, "First");
    AdsManager& second = makeManager(true, "Second");
    frame();
    EXPECT_EQ(AdsManager::Instance(), &first);
    EXPECT_TRUE(world.isPersistent(first.gameObject()));
    EXPECT_EQ(world.findPath("Second"), nullptr);
    (void)second;
    EXPECT_EQ(count("Mediation Test - Banner Ads requested"), 1) << "the newcomer requests nothing";
}

TEST_F(AdsManagerTest, InstanceFindsAManagerOfTheSceneWhenNoneIsRecorded) {
    engine::GameObject& holder = world.CreateGameObject("Hidden");
    // The object is made inactive before the component is added, so that the manager does not
    // start up and record itself as an active one does.
    holder.SetActive(false);
    AdsManager& ads = holder.AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    // The overload that takes a world searches it, inactive objects included, and records what it
    // finds. The plain Instance(), null a line earlier, then returns the same manager.
    EXPECT_EQ(AdsManager::Instance(world), &ads);
    EXPECT_EQ(AdsManager::Instance(), &ads);
}

// Begins like the early-close test, but here the screen is destroyed and its OnDestroy drops the
// handler. Without that, the Coin result would go to a component that no longer exists, since
// handlers are bound by reference.
TEST_F(AdsManagerTest, AScreenThatGoesAwayDropsItsPendingHandlerSoOnlyTheAskerIsPaid) {
    AdsManager& ads = makeManager();
    ScreenProbe& failed = makeProbe("failed");
    ScreenProbe& menu = makeProbe("menu");
    runFor(kLoad + 0.1f);
    // The level-failed screen's skip video is closed early; then the screen is left.
    failed.subscribeResult();
    ads.ShowVideoAds(RewardType::DoubleRewards, 10);
    runFor(1.2f);
    network->closeShowing();
    runFor(0.1f);
    world.Destroy(failed.gameObject());
    runFor(kLoad + 0.1f);
    EXPECT_EQ(AdsManager::rewardedVideoCallBack.size(), 0u);
    // The menu's candies video, watched to the end, reaches the menu alone, once.
    menu.subscribeResult();
    ads.ShowVideoAds(RewardType::Coin, 1);
    runFor(kVideo + 0.1f);
    EXPECT_EQ(menu.results,
              (std::vector<Result>{{RewardType::Coin, RewardedVideoResult::Completed, 1}}));
}

// Has no OnDestroy that unsubscribes, so its binding stays on the static list until the fixture's
// destructor clears it.
class ThrowingProbe : public engine::Component {
  public:
    void onReady(bool) { throw std::runtime_error("screen broke"); }
};

TEST_F(AdsManagerTest, AHandlerThatThrowsIsLoggedAndTheGameGoesOn) {
    makeManager();
    auto& bad = world.CreateGameObject("Bad").AddComponent<ThrowingProbe>();
    AdsManager::rewardAdsReadyCallBack.subscribe(
        Brindle::GooglesAdsMediation::OnRewardedVideoLoaded::bind<&ThrowingProbe::onReady>(bad));
    runFor(kLoad + 0.1f);
    EXPECT_EQ(count("Exception in AdsManager.HandleRewardedAdLoaded_SkipLevel: screen broke"), 1);
    // Further frames after the logged exception show that the world still ticks. Had it escaped
    // the manager, it would have left the earlier runFor and failed the test.
    runFor(0.5f);
}

TEST_F(AdsManagerTest, OperationsAndFieldsAreReachableByName) {
    AdsManager& ads = makeManager();
    runFor(kLoad + 0.1f);
    const engine::TypeInfo* info = engine::TypeRegistry::global().find("AdsManager");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fullName, "Brindle.GooglesAdsMediation.AdsManager");
    std::vector<std::string> args = {"Coin", "1"};
    // The arguments are passed as text and converted to the method's types, here the enumerator
    // Coin and the integer 1. No frame runs after this call, so the checks below see the state it
    // sets at once.
    info->findMethod("ShowVideoAds")->call(ads, args);
    EXPECT_EQ(ads.getRewardType(), RewardType::Coin);
    EXPECT_EQ(info->findMethod("isRewardedVideoReady_SkipLevel")->call(ads, {}), false)
        << "shown, so no longer loaded";
    // Writing a field needs a context that turns object references into text. This one gives the
    // object's path, or an empty string for null.
    struct Paths : engine::WriteContext {
        std::string pathOf(const engine::GameObject* o) override { return o ? o->path() : ""; }
    } paths;
    EXPECT_EQ(info->findField("skipLevelAd")->write(ads, paths), "showing");
    // Nothing in this test sets the position, so Bottom is the manager's default.
    EXPECT_EQ(info->findField("_bannerAdsPosition")->write(ads, paths), "Bottom");
}

}  // namespace
}  // namespace adstest

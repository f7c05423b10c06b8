// Loading: game-time delays, fill, identifier checks, targeting, and the wait on the worker.

#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "ads_test_support.h"

namespace engine::ads::testing {
namespace {

// Has the form of an ad unit identifier without being one of the sample units, so it is accepted
// but does not by itself make an ad a test ad.
const std::string kRealShapedUnit = "ca-app-pub-1234567890123456/1234567890";

TEST_F(AdsTest, LoadResultArrivesAfterTheDelayInGameTimeNotBefore) {
    InterstitialAd ad(network, std::string(sample_ids::kInterstitial));
    log.watch(ad, "i");
    // Moves the clock away from 0 first, so the test can tell a delay counted from the request,
    // due at 11, from one counted from the start.
    network.update(10.0f);
    ad.load(request);
    EXPECT_EQ(ad.state(), PlacementState::Loading);

    // Wall time passing changes nothing: only game time counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Updating again with an unchanged time must deliver nothing, however long the thread has
    // slept.
    network.update(10.0f);
    network.update(10.5f);
    network.update(10.99f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ad.isLoaded());

    network.update(11.0f);
    EXPECT_EQ(log.take(), Events{"i:OnAdLoaded"});
    EXPECT_TRUE(ad.isLoaded());
}

TEST_F(AdsTest, NewDelayAppliesToLoadsRequestedAfterIt) {
    RewardedAd first(network, std::string(sample_ids::kRewarded));
    RewardedAd second(network, std::string(sample_ids::kRewarded));
    log.watch(first, "first");
    log.watch(second, "second");
    first.load(request);
    // The due time is fixed at the request: the first load stays due at 0 + 1 = 1, and only the
    // second is due at 0 + 3 = 3.
    network.setLoadDelay(3.0f);
    second.load(request);
    network.update(1.0f);
    EXPECT_EQ(log.take(), Events{"first:OnAdLoaded"});
    network.update(2.9f);
    EXPECT_TRUE(log.empty());
    network.update(3.0f);
    EXPECT_EQ(log.take(), Events{"second:OnAdLoaded"});

    // Negative delays are clamped to 0.
    network.setLoadDelay(-2.0f);
    EXPECT_EQ(network.loadDelay(), 0.0f);
}

TEST_F(AdsTest, FillOffFailsEveryFormatWithTheMessage) {
    network.setFill(false);
    BannerView banner(network, std::string(sample_ids::kBanner), AdSize::SmartBanner,
                      AdPosition::Bottom);
    InterstitialAd interstitial(network, std::string(sample_ids::kInterstitial));
    RewardedAd rewarded(network, std::string(sample_ids::kRewarded));
    log.watch(banner, "b");
    log.watch(interstitial, "i");
    log.watch(rewarded, "r");
    banner.load(request);
    interstitial.load(request);
    rewarded.load(request);
    network.update(1.0f);
    // The extra parentheses are needed because the macro would split the braced list at its
    // commas. All three failures are due at the same time, so they come in request order.
    EXPECT_EQ(log.take(), (Events{"b:OnAdFailedToLoad:No fill.", "i:OnAdFailedToLoad:No fill.",
                                  "r:OnAdFailedToLoad:No fill."}));
    EXPECT_EQ(interstitial.state(), PlacementState::Failed);
    EXPECT_FALSE(rewarded.isLoaded());
    EXPECT_FALSE(banner.isVisible());

    // A failed object may be loaded again once fill is back.
    network.setFill(true);
    // Requested at time 1 with the delay of 1 second, so it is due at 2.
    rewarded.load(request);
    network.update(2.0f);
    EXPECT_EQ(log.take(), Events{"r:OnAdLoaded"});
}

TEST_F(AdsTest, FillIsDecidedWhenTheLoadIsRequested) {
    InterstitialAd ad(network, std::string(sample_ids::kInterstitial));
    log.watch(ad, "i");
    ad.load(request);
    // Turning fill off after the request must not affect a load already under way.
    network.setFill(false);
    network.update(1.0f);
    EXPECT_EQ(log.take(), Events{"i:OnAdLoaded"});
}

TEST_F(AdsTest, NoCreativesMeansNoFill) {
    // Fill itself stays on. An empty creative list leads to the same message as fill turned off.
    network.setHouseAds({});
    RewardedAd ad(network, std::string(sample_ids::kRewarded));
    log.watch(ad, "r");
    ad.load(request);
    network.update(1.0f);
    EXPECT_EQ(log.take(), Events{"r:OnAdFailedToLoad:No fill."});
}

struct UnitCase {
    AdFormat format;
    std::string adUnitId;
    // Either "loaded" or the full failure message, matching what the callbacks store in `outcome`.
    std::string expected;
};

class UnitIdTest : public AdsTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitIdTest, IdentifiersAreCheckedByTheNetwork) {
    const UnitCase& c = GetParam();
    std::string outcome;
    // Held outside the switch so that the ad lives on until the update delivers its result. Only
    // the one matching the case's format is created.
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardedAd> rewarded;
    std::unique_ptr<BannerView> banner;
    auto onLoaded = [&] { outcome = "loaded"; };
    // Both callbacks write to `outcome`, which is declared before the ads and so outlives their
    // subscriptions.
    auto onFailed = [&](const std::string& message) { outcome = message; };
    switch (c.format) {
        case AdFormat::Interstitial:
            interstitial = std::make_unique<InterstitialAd>(network, c.adUnitId);
            interstitial->OnAdLoaded.subscribe(onLoaded);
            interstitial->OnAdFailedToLoad.subscribe(onFailed);
            interstitial->load(request);
            break;
        case AdFormat::Rewarded:
            rewarded = std::make_unique<RewardedAd>(network, c.adUnitId);
            rewarded->OnAdLoaded.subscribe(onLoaded);
            rewarded->OnAdFailedToLoad.subscribe(onFailed);
            rewarded->load(request);
            break;
        case AdFormat::Banner:
            banner =
                std::make_unique<BannerView>(network, c.adUnitId, AdSize::Banner, AdPosition::Top);
            banner->OnAdLoaded.subscribe(onLoaded);
            banner->OnAdFailedToLoad.subscribe(onFailed);
            banner->load(request);
            break;
    }
    network.update(1.0f);
    EXPECT_EQ(outcome, c.expected);
}

// A malformed identifier is reported as invalid, and so is the application identifier, which does
// not name an ad unit. A sample unit used for another format gets the mismatch message instead.
// The last accepted case is no sample unit, so there is no known format for it to clash with.
INSTANTIATE_TEST_SUITE_P(
    Units, UnitIdTest,
    ::testing::Values(
        UnitCase{AdFormat::Banner, std::string(sample_ids::kBanner), "loaded"},
        UnitCase{AdFormat::Interstitial, std::string(sample_ids::kInterstitial), "loaded"},
        UnitCase{AdFormat::Rewarded, std::string(sample_ids::kRewarded), "loaded"},
        UnitCase{AdFormat::Rewarded, kRealShapedUnit, "loaded"},
        UnitCase{AdFormat::Interstitial, "", "Invalid ad unit ID: "},
        UnitCase{AdFormat::Interstitial, "banana", "Invalid ad unit ID: banana"},
        UnitCase{AdFormat::Rewarded, "ca-app-pub-123/45x",
                 "Invalid ad unit ID: ca-app-pub-123/45x"},
        UnitCase{AdFormat::Banner, std::string(sample_ids::kApplication),
                 "Invalid ad unit ID: " + std::string(sample_ids::kApplication)},
        UnitCase{AdFormat::Interstitial, std::string(sample_ids::kRewarded),
                 "Ad unit doesn't match format: " + std::string(sample_ids::kRewarded)},
        UnitCase{AdFormat::Rewarded, std::string(sample_ids::kBanner),
                 "Ad unit doesn't match format: " + std::string(sample_ids::kBanner)}));

TEST_F(AdsTest, InitializeReportsInsideUpdateAndARejectedAppIdFailsLoads) {
    std::vector<InitializationStatus> statuses;
    network.initialize("not-an-app-id",
                       [&](const InitializationStatus& status) { statuses.push_back(status); });
    // The callback must not run inside initialize() itself, so callers can finish their own setup
    // first.
    EXPECT_TRUE(statuses.empty());
    RewardedAd ad(network, std::string(sample_ids::kRewarded));
    log.watch(ad, "r");
    ad.load(request);
    // Time does not move here. The status arrives with the next update, while the load requested
    // above still waits for its delay.
    network.update(0.0f);
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_FALSE(statuses[0].ready);
    EXPECT_EQ(statuses[0].message, "Invalid application ID: not-an-app-id");
    network.update(1.0f);
    // A rejected application identifier fails a load even though the ad unit is a valid sample
    // one.
    EXPECT_EQ(log.take(), Events{"r:OnAdFailedToLoad:Invalid application ID."});

    // Initializing again with a valid identifier lifts the rejection, and the same ad object can
    // load once more, from 1 to 2 seconds.
    network.initialize(std::string(sample_ids::kApplication),
                       [&](const InitializationStatus& status) { statuses.push_back(status); });
    ad.load(request);
    network.update(2.0f);
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_TRUE(statuses[1].ready);
    EXPECT_EQ(statuses[1].appId, sample_ids::kApplication);
    EXPECT_EQ(log.take(), Events{"r:OnAdLoaded"});
}

TEST_F(AdsTest, ASecondLoadWhileLoadingFailsAndTheFirstStillArrives) {
    InterstitialAd ad(network, std::string(sample_ids::kInterstitial));
    log.watch(ad, "i");
    ad.load(request);
    network.update(0.5f);
    // The second request is refused with a failure that arrives by 0.6 and does not wait out the
    // load delay.
    ad.load(request);
    network.update(0.6f);
    EXPECT_EQ(log.take(), Events{"i:OnAdFailedToLoad:Ad is already loading."});
    // The refusal leaves the first request alone: it is still loading and due at 1.0, not put off
    // to 1.5.
    EXPECT_EQ(ad.state(), PlacementState::Loading);
    network.update(1.0f);
    EXPECT_EQ(log.take(), Events{"i:OnAdLoaded"});
}

// With no delay the result is due at once: update() must wait for the worker rather than
// deliver it a frame later when the thread happened to be slow.
TEST_F(AdsTest, ADueLoadIsDeliveredInThatUpdateWhateverTheWorkerTiming) {
    network.setLoadDelay(0.0f);
    InterstitialAd ad(network, std::string(sample_ids::kInterstitial));
    int loaded = 0;
    ad.OnAdLoaded.subscribe([&] { ++loaded; });
    // Repeated 300 times to give the worker thread many chances to be late. The ad is loaded again
    // while it already holds a result, and each request must bring its own event.
    for (int i = 1; i <= 300; ++i) {
        ad.load(request);
        network.update(static_cast<float>(i) * 0.01f);
        ASSERT_EQ(loaded, i) << "load " << i << " was not delivered in its own update";
    }
}

TEST_F(AdsTest, EventsDueInOneUpdateComeInTimeOrderThenRequestOrder) {
    InterstitialAd a(network, std::string(sample_ids::kInterstitial));
    InterstitialAd b(network, std::string(sample_ids::kInterstitial));
    InterstitialAd c(network, std::string(sample_ids::kInterstitial));
    log.watch(a, "a");
    log.watch(b, "b");
    log.watch(c, "c");
    network.setLoadDelay(2.0f);
    a.load(request);
    network.setLoadDelay(1.0f);
    // Requested before b although created after it, so a result sorted by creation order would
    // fail. Both are due at 1 and a, requested first, only at 2.
    c.load(request);
    b.load(request);
    network.update(5.0f);
    EXPECT_EQ(log.take(), (Events{"c:OnAdLoaded", "b:OnAdLoaded", "a:OnAdLoaded"}));
}

TEST_F(AdsTest, KeywordsNarrowTheCreativesWhenAnyMatch) {
    // Without a delay, each load below is ready in the update that follows it.
    network.setLoadDelay(0.0f);
    RewardedAd ad(network, std::string(sample_ids::kRewarded));
    // Written in capitals to check that case is ignored. This keyword matches the kind of a
    // creative, while "pirate" matches a name.
    const AdRequest costumes = AdRequest::Builder().addKeyword("COSTUME").build();
    const AdRequest pirate = AdRequest::Builder().addKeyword("pirate").build();
    const AdRequest nothing = AdRequest::Builder().addKeyword("weapons").build();
    std::set<std::string> seenWithoutMatch;
    for (int i = 1; i <= 30; ++i) {
        const float t = static_cast<float>(i);
        ad.load(costumes);
        network.update(t);
        ad.show();
        EXPECT_EQ(network.overlayState().creative.kind, HouseAdKind::Costume);
        // The overlay is read while the ad is showing, then closed so that the next ad in the
        // round can be shown.
        network.closeShowing();

        ad.load(pirate);
        // The quarter-second offsets keep the clock rising within a round: 1, 1.25 and 1.5, then 2
        // for the next.
        network.update(t + 0.25f);
        ad.show();
        EXPECT_EQ(network.overlayState().creative.name, "Pirate");
        network.closeShowing();

        ad.load(nothing);
        network.update(t + 0.5f);
        ad.show();
        seenWithoutMatch.insert(network.overlayState().creative.name);
        network.closeShowing();
    }
    // A keyword matching nothing does not starve the request.
    EXPECT_GT(seenWithoutMatch.size(), 3u);
}

TEST_F(AdsTest, TestAdsForSampleUnitsAndRegisteredTestDevices) {
    network.setLoadDelay(0.0f);
    RewardedAd real(network, kRealShapedUnit);
    RewardedAd sample(network, std::string(sample_ids::kRewarded));
    const AdRequest otherDevice = AdRequest::Builder().addTestDevice("someone-else").build();
    // This is the identifier the network takes for its own device, so naming it in a request turns
    // ads for a real-shaped unit into test ads.
    const AdRequest thisDevice = AdRequest::Builder().addTestDevice("orbitkick-desktop").build();

    // Runs one ad from load to close. The flag has to be read between show() and closeShowing(),
    // while the overlay describes this ad.
    auto testAdOf = [&](RewardedAd& ad, const AdRequest& r) {
        ad.load(r);
        network.update(network.now() + 1.0f);
        ad.show();
        const bool testAd = network.overlayState().testAd;
        network.closeShowing();
        return testAd;
    };
    // The same unit is tried with both requests, so the registered device alone makes the
    // difference. The sample unit needs no device at all.
    EXPECT_FALSE(testAdOf(real, otherDevice));
    EXPECT_TRUE(testAdOf(real, thisDevice));
    EXPECT_TRUE(testAdOf(sample, request));
}

}  // namespace
}  // namespace engine::ads::testing

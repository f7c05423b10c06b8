// The QA state line and the process-wide MobileAds front.

#include <nlohmann/json.hpp>

#include "ads_test_support.h"
#include "platform/services/ads/mobile_ads.h"

namespace engine::ads::testing {
namespace {

// Puts a banner, an interstitial and a rewarded ad into different states and checks how the
// network reports them as JSON. The placements are listed in the order the ads were constructed,
// not the order they were loaded, so the indexes below depend on the declarations. A second test
// uses the static MobileAds calls, where ads built without a network must find the one set up by
// configure(). In both, load results and the initialization callback arrive through update().
TEST_F(AdsTest, StateJsonIsOneLineWithEveryPlacementAndTheOverlay) {
    network.initialize(std::string(sample_ids::kApplication), nullptr);
    BannerView banner(network, std::string(sample_ids::kBanner), AdSize::SmartBanner,
                      AdPosition::Bottom);
    InterstitialAd interstitial(network, "ca-app-pub-1234567890123456/1234567890");
    RewardedAd rewarded(network, std::string(sample_ids::kRewarded));
    banner.load(request);
    rewarded.load(request);
    // Fill is decided when a load is requested. The banner and the rewarded ad asked before this
    // line and still load at the next update; the interstitial asks after it and fails.
    network.setFill(false);
    interstitial.load(request);
    network.update(1.0f);
    rewarded.show();
    network.update(2.25f);

    const std::string line = network.stateJson();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto json = nlohmann::json::parse(line);
    // The times used here, such as 2.25 and 3.75, are exact in binary, so plain equality holds
    // after the trip through text.
    EXPECT_EQ(json["time"], 2.25);
    EXPECT_EQ(json["appId"], sample_ids::kApplication);
    EXPECT_EQ(json["initialized"], true);
    EXPECT_EQ(json["fill"], false);
    EXPECT_EQ(json["loadDelaySec"], 1.0);

    const auto& placements = json["placements"];
    ASSERT_EQ(placements.size(), 3u);
    EXPECT_EQ(placements[0]["format"], "banner");
    EXPECT_EQ(placements[0]["state"], "loaded");
    EXPECT_EQ(placements[0]["visible"], true);
    EXPECT_EQ(placements[0]["position"], "Bottom");
    EXPECT_EQ(placements[0]["size"], "smart");
    EXPECT_TRUE(placements[0]["creative"].contains("name"));
    EXPECT_EQ(placements[1]["format"], "interstitial");
    EXPECT_EQ(placements[1]["state"], "failed");
    EXPECT_EQ(placements[1]["error"], "No fill.");
    EXPECT_EQ(placements[2]["format"], "rewarded");
    EXPECT_EQ(placements[2]["state"], "showing");
    EXPECT_EQ(placements[2]["id"], rewarded.placementId());

    const auto& overlay = json["overlay"];
    EXPECT_EQ(overlay["format"], "rewarded");
    // Shown at 1.0 and reported at 2.25, the five-second video has run 1.25 seconds, which leaves
    // 3.75. That is also past the one-second wait for the close control.
    EXPECT_EQ(overlay["secondsLeft"], 3.75);
    EXPECT_EQ(overlay["closeAvailable"], true);

    network.closeShowing();
    // Closing clears the overlay without an update, and the key then holds null.
    EXPECT_TRUE(nlohmann::json::parse(network.stateJson())["overlay"].is_null());
}

TEST(MobileAdsFront, AdsMadeWithoutANetworkUseTheProcessNetwork) {
    // Must come before the ads below are constructed, since they are given no network of their
    // own.
    AdNetwork& network = MobileAds::configure(testConfig());
    std::vector<std::string> seen;
    MobileAds::initialize(std::string(sample_ids::kApplication),
                          [&](const InitializationStatus& status) {
                              seen.push_back(status.ready ? "ready" : "not ready");
                          });
    RewardedAd ad{std::string(sample_ids::kRewarded)};
    BannerView banner(std::string(sample_ids::kBanner), AdSize::SmartBanner, AdPosition::Top);
    ad.OnAdLoaded.subscribe([&] { seen.push_back("loaded"); });
    ad.load(AdRequest::Builder().addTestDevice("orbitkick-desktop").build());
    banner.load(AdRequest::Builder().build());
    MobileAds::update(1.0f);
    // Initialization was asked for before the load, so its callback comes first although one
    // update delivers both.
    EXPECT_EQ(seen, (std::vector<std::string>{"ready", "loaded"}));
    // Compares addresses: network() must return the very object that configure() set up, not an
    // equal one.
    EXPECT_EQ(&MobileAds::network(), &network);
    EXPECT_EQ(network.bannerStates().size(), 1u);
    EXPECT_TRUE(banner.isVisible());
}

}  // namespace
}  // namespace engine::ads::testing

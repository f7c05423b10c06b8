// Banners: on screen once loaded, hide and show, destroy, and where the strip sits.

#include "ads_test_support.h"

namespace engine::ads::testing {
namespace {

TEST_F(AdsTest, BannerIsOnScreenOnceLoadedUntilHidden) {
    BannerView banner(network, std::string(sample_ids::kBanner), AdSize::SmartBanner,
                      AdPosition::BottomLeft);
    log.watch(banner, "b");
    banner.load(request);
    EXPECT_FALSE(banner.isVisible()) << "nothing to show while loading";
    // Requested at 0 with a delay of 1 second, the banner is due in this very update.
    network.update(1.0f);
    EXPECT_EQ(log.take(), Events{"b:OnAdLoaded"});
    EXPECT_TRUE(banner.isVisible());

    ASSERT_EQ(network.bannerStates().size(), 1u);
    const BannerState state = network.bannerStates()[0];
    EXPECT_EQ(state.placementId, banner.placementId());
    EXPECT_EQ(state.position, AdPosition::BottomLeft);
    EXPECT_EQ(state.size, AdSize::SmartBanner);
    EXPECT_TRUE(state.visible);
    // The creative is picked by the network, so the test checks only that there is one.
    EXPECT_FALSE(state.creative.name.empty());
    EXPECT_TRUE(state.testAd);

    banner.hide();
    EXPECT_FALSE(banner.isVisible());
    EXPECT_TRUE(banner.state().hidden);
    // Hiding leaves the placement loaded, which is why show() brings it back without a new load.
    EXPECT_EQ(banner.state().state, PlacementState::Loaded);
    banner.show();
    EXPECT_TRUE(banner.isVisible());

    banner.destroy();
    EXPECT_TRUE(network.bannerStates().empty());
    EXPECT_FALSE(banner.isVisible());
    // Destroying is final: showing and loading again must do nothing. The clock stands at 1, so a
    // load accepted here would be due at 2, and the update to 3 would log it.
    banner.show();
    banner.load(request);
    network.update(3.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(AdsTest, BannerHiddenBeforeItLoadsStaysOffScreen) {
    BannerView banner(network, std::string(sample_ids::kBanner), AdSize::Banner, AdPosition::Top);
    // Hidden is a flag of its own that loading does not reset, so the banner loads and still stays
    // off screen.
    banner.hide();
    banner.load(request);
    network.update(1.0f);
    EXPECT_EQ(banner.state().state, PlacementState::Loaded);
    EXPECT_FALSE(banner.isVisible());
}

TEST_F(AdsTest, FailedBannerStaysOffScreen) {
    // Must come before load(), because fill is decided at the request and not at delivery.
    network.setFill(false);
    BannerView banner(network, std::string(sample_ids::kBanner), AdSize::SmartBanner,
                      AdPosition::Top);
    log.watch(banner, "b");
    banner.load(request);
    network.update(1.0f);
    EXPECT_EQ(log.take(), Events{"b:OnAdFailedToLoad:No fill."});
    EXPECT_FALSE(banner.isVisible());
    EXPECT_EQ(banner.state().state, PlacementState::Failed);
}

struct FrameCase {
    AdSize size;
    AdPosition position;
    float screenW;
    float screenH;
    // Given as x, y, width and height, with y growing downwards from the top of the screen.
    BannerFrame expected;
};

class BannerFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(BannerFrameTest, StripSitsAtItsAnchor) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(bannerFrame(c.size, c.position, c.screenW, c.screenH), c.expected);
}

// Smart banners span the screen and take their height from it: at 1920x1080 the strip is 90 high
// and, centred, starts at (1080 - 90) / 2 = 495. Fixed sizes keep their own width: a 320 wide
// banner at the top starts at (1280 - 320) / 2 = 480, and at the right edge at 960. The
// leaderboard at the bottom right starts at 1280 - 728 = 552 and 720 - 90 = 630.
INSTANTIATE_TEST_SUITE_P(
    Anchors, BannerFrameTest,
    ::testing::Values(
        FrameCase{AdSize::SmartBanner, AdPosition::Bottom, 1280, 720, {0, 670, 1280, 50}},
        FrameCase{AdSize::SmartBanner, AdPosition::Top, 800, 400, {0, 0, 800, 32}},
        FrameCase{AdSize::SmartBanner, AdPosition::Center, 1920, 1080, {0, 495, 1920, 90}},
        FrameCase{AdSize::Banner, AdPosition::Top, 1280, 720, {480, 0, 320, 50}},
        FrameCase{AdSize::Banner, AdPosition::TopLeft, 1280, 720, {0, 0, 320, 50}},
        FrameCase{AdSize::Banner, AdPosition::TopRight, 1280, 720, {960, 0, 320, 50}},
        FrameCase{AdSize::Banner, AdPosition::BottomLeft, 1280, 720, {0, 670, 320, 50}},
        FrameCase{AdSize::Leaderboard, AdPosition::BottomRight, 1280, 720, {552, 630, 728, 90}},
        FrameCase{AdSize{200, 100, false}, AdPosition::Center, 1000, 500, {400, 200, 200, 100}}));

// Both limits belong to the lower step: 400 still gives 32 and 720 still gives 50, while anything
// just above moves on to 50 and 90.
TEST(SmartBanner, HeightFollowsTheScreenHeight) {
    EXPECT_EQ(smartBannerHeight(320.0f), 32.0f);
    EXPECT_EQ(smartBannerHeight(400.0f), 32.0f);
    EXPECT_EQ(smartBannerHeight(400.5f), 50.0f);
    EXPECT_EQ(smartBannerHeight(720.0f), 50.0f);
    EXPECT_EQ(smartBannerHeight(721.0f), 90.0f);
}

}  // namespace
}  // namespace engine::ads::testing

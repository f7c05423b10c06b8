// The ads overlay as a player meets it: drawn from the SDK's state over everything, a countdown
// on the rewarded video, a close control that appears after a second and is tapped through the
// UI's pointer routing, and the banner strip at its position.

#include "ads/ads_overlay.h"
#include "ads_scene.h"
#include "platform/input/input.h"
#include "platform/render/camera2d.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace adstest {
namespace {

using Brindle::GooglesAdsMediation::AdsOverlay;

// Adds input, a 1280 by 720 camera and the UI to the ads scene, so that the overlay has a screen
// to lay itself out on. The pixel positions expected in the banner test follow from that size.
class AdsOverlayTest : public AdsScene {
  protected:
    AdsOverlayTest() {
        engine::registerUiTypes();
        input = &world.emplaceService<engine::Input>();
        world.emplaceService<engine::Camera2D>().setOutputSize({1280.0f, 720.0f});
        ui = &engine::installUi(world);
    }
    // The input frame ends after the world's tick, so the tick still sees the pointer events sent
    // before it. The inherited runFor calls frame() alone, which is why these tests advance time
    // with stepFor.
    void step() {
        frame();
        input->endFrame();
    }
    /// A tap (press in one frame, release in the next) at the centre of `object`'s rect.
    void tap(const engine::GameObject& object) {
        auto rect = ui->screenRectOf(object);
        // A failed ASSERT returns from tap alone; the test is marked as failed, but its body goes
        // on.
        ASSERT_TRUE(rect.has_value());
        // For the banner strip at x 0, y 670, 1280 wide and 50 high this would give (640, 695).
        engine::Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
        input->pointerDown(centre);
        step();
        input->pointerUp(centre);
        step();
    }
    void stepFor(float seconds) {
        const double until = world.time().timeSinceStart + seconds - 1e-6;
        while (world.time().timeSinceStart < until) step();
    }
    // The path begins with Ads, the default object name in makeManager, so a manager made under
    // another name is not found. The pointer is dereferenced unchecked: call this only once the
    // overlay has built its canvas.
    engine::GameObject& closeControl() { return *world.findPath("Ads/AdsCanvas/FullScreen/Close"); }

    engine::Input* input = nullptr;
    engine::UiSystem* ui = nullptr;
};

TEST_F(AdsOverlayTest, TheManagerBringsItsOverlayAndNothingShowsBeforeAnAdOpens) {
    AdsManager& ads = makeManager();
    auto* overlay = ads.GetComponent<AdsOverlay>();
    // No frame has run yet and the test added no overlay itself, so adding the manager is what
    // brings it.
    ASSERT_NE(overlay, nullptr);
    stepFor(0.5f);
    EXPECT_FALSE(overlay->isShowingFullScreen());
    EXPECT_FALSE(world.findPath("Ads/AdsCanvas/FullScreen")->activeSelf());
}

TEST_F(AdsOverlayTest, ARewardedVideoCountsDownAndItsCloseControlEndsItEarlyWithoutReward) {
    AdsManager& ads = makeManager();
    auto& overlay = *ads.GetComponent<AdsOverlay>();
    ScreenProbe& screen = makeProbe("screen");
    screen.subscribeClosed();
    stepFor(1.1f);
    screen.subscribeResult();
    ads.ShowVideoAds(RewardType::DoubleRewards, 10);
    stepFor(0.5f);
    EXPECT_TRUE(overlay.isShowingFullScreen());
    // The remaining time is rounded up to whole seconds: 0.5 s into a 5 s video leaves 4.5, shown
    // as 5. A second later 3.5 are left, shown as 4.
    EXPECT_EQ(overlay.countdownText(), "Reward in 5 s");
    EXPECT_FALSE(overlay.isCloseShown()) << "the close control comes after a second";
    EXPECT_EQ(ui->whyNotTappable(closeControl()), "is hidden");
    stepFor(1.0f);
    EXPECT_EQ(overlay.countdownText(), "Reward in 4 s");
    ASSERT_TRUE(overlay.isCloseShown());
    EXPECT_EQ(ui->whyNotTappable(closeControl()), "");
    tap(closeControl());
    // The release fell in the second frame of tap; one more frame lets the close reach the
    // callbacks and the overlay.
    step();
    EXPECT_FALSE(overlay.isShowingFullScreen());
    EXPECT_TRUE(screen.results.empty());
    EXPECT_EQ(screen.closes, std::vector<bool>{false});
}

TEST_F(AdsOverlayTest, AVideoWatchedToTheEndPaysAndCloses) {
    AdsManager& ads = makeManager();
    auto& overlay = *ads.GetComponent<AdsOverlay>();
    ScreenProbe& screen = makeProbe("screen");
    stepFor(1.1f);
    screen.subscribeResult();
    ads.ShowVideoAds(RewardType::Coin, 1);
    stepFor(4.5f);
    EXPECT_EQ(overlay.countdownText(), "Reward in 1 s");
    // Takes the video from 4.5 s to 5.1 s, just past its end.
    stepFor(0.6f);
    EXPECT_FALSE(overlay.isShowingFullScreen());
    EXPECT_EQ(screen.results.size(), 1u);
}

TEST_F(AdsOverlayTest, AnInterstitialShowsItsCreativeAndClosesByItsControl) {
    AdsManager& ads = makeManager();
    auto& overlay = *ads.GetComponent<AdsOverlay>();
    stepFor(1.1f);
    ads.ShowInterstitial();
    stepFor(0.2f);
    ASSERT_TRUE(overlay.isShowingFullScreen());
    EXPECT_EQ(overlay.countdownText(), "");
    // The title is compared with the network's own state because either of the fixture's two house
    // ads may have been picked.
    const auto state = network->overlayState();
    auto* title =
        world.findPath("Ads/AdsCanvas/FullScreen/Card/Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, state.creative.name);
    auto* badge =
        world.findPath("Ads/AdsCanvas/FullScreen/Card/TestAd")->GetComponent<engine::Text>();
    EXPECT_EQ(badge->text, "Test Ad") << "served for the sample unit";
    EXPECT_FALSE(world.findPath("Ads/AdsCanvas/FullScreen/Card/Progress")->activeSelf());
    // Brings the ad to 1.2 s, past the 1 s wait for its close control; a tap before that would
    // find it hidden.
    stepFor(1.0f);
    tap(closeControl());
    step();
    EXPECT_FALSE(overlay.isShowingFullScreen());
    EXPECT_EQ(count("Mediation Test - Interstitial Ads Closed"), 1);
}

TEST_F(AdsOverlayTest, TheFullScreenAdCatchesEveryTouchAboveTheGame) {
    AdsManager& ads = makeManager();
    stepFor(1.1f);
    ads.ShowInterstitial();
    stepFor(0.2f);
    // The point lies away from the card and the close control, so the dim layer itself has to take
    // the touch.
    engine::GameObject* hit = ui->raycast({200.0f, 400.0f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Dim");
}

TEST_F(AdsOverlayTest, TheBannerStripSitsAtItsPositionAndGoesWhenHidden) {
    AdsManager& ads = makeManager();
    auto& overlay = *ads.GetComponent<AdsOverlay>();
    stepFor(1.1f);
    ASSERT_EQ(overlay.visibleBanners(), 1);
    engine::GameObject* strip = world.findPath("Ads/AdsCanvas/Banner");
    ASSERT_NE(strip, nullptr);
    auto rect = ui->screenRectOf(*strip);
    ASSERT_TRUE(rect.has_value());
    // A smart banner on a 720-high screen: the full width, 50 high, at the bottom.
    EXPECT_NEAR(rect->x, 0.0f, 0.5f);
    EXPECT_NEAR(rect->width, 1280.0f, 0.5f);
    EXPECT_NEAR(rect->height, 50.0f, 0.5f);
    // y grows downwards from the top of the screen, so the strip's upper edge is at 720 - 50 =
    // 670.
    EXPECT_NEAR(rect->y, 670.0f, 0.5f);
    ads.ShowBanner(false);
    // The overlay picks up the banner's new state when a frame runs, so the count is read after a
    // step.
    step();
    EXPECT_EQ(overlay.visibleBanners(), 0);
    ads.ShowBanner(true);
    step();
    EXPECT_EQ(overlay.visibleBanners(), 1);
}

}  // namespace
}  // namespace adstest

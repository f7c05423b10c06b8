// Showing: the interstitial and rewarded overlays, their close control, countdown and events.

#include <memory>

#include "ads_test_support.h"

namespace engine::ads::testing {
namespace {

// Drives one interstitial and one rewarded ad through showing, closing and earning against a
// simulated network whose clock the tests move by hand. SetUp loads both ads and brings the clock
// to 1.0, so a test body starts with two ready ads and an empty log. Showing and closing change
// the overlay state at once, while the matching events wait for the next network.update(). That
// call takes an absolute game time, not a step, so repeating the current time delivers waiting
// events without moving a countdown. log.take() hands over the recorded events and empties the
// log, so each expectation covers what came since the last take.
class ShowTest : public AdsTest {
  protected:
    InterstitialAd interstitial{network, std::string(sample_ids::kInterstitial)};
    RewardedAd rewarded{network, std::string(sample_ids::kRewarded)};

    void SetUp() override {
        log.watch(interstitial, "i");
        log.watch(rewarded, "r");
        interstitial.load(request);
        rewarded.load(request);
        network.update(1.0f);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an ad
        // that is not loaded. Taking the events here also keeps them out of the first expectation
        // of each test.
        ASSERT_EQ(log.take(), (Events{"i:OnAdLoaded", "r:OnAdLoaded"}));
    }
};

TEST_F(ShowTest, InterstitialOpensAsOverlayAndClosingDeliversClosed) {
    interstitial.show();
    // Shown once per load: no longer loaded from the moment it is shown.
    EXPECT_FALSE(interstitial.isLoaded());
    const OverlayState overlay = network.overlayState();
    EXPECT_TRUE(overlay.showing);
    EXPECT_EQ(overlay.format, AdFormat::Interstitial);
    EXPECT_EQ(overlay.placementId, interstitial.placementId());
    EXPECT_FALSE(overlay.creative.name.empty());
    EXPECT_TRUE(overlay.testAd);
    EXPECT_TRUE(log.empty()) << "events wait for update()";

    network.update(1.1f);
    EXPECT_EQ(log.take(), Events{"i:OnAdOpening"});

    EXPECT_TRUE(network.closeShowing());
    // The overlay is gone before any update, but OnAdClosed still waits for the next one.
    EXPECT_FALSE(network.overlayState().showing);
    network.update(1.2f);
    EXPECT_EQ(log.take(), Events{"i:OnAdClosed"});
    EXPECT_EQ(interstitial.state(), PlacementState::Closed);

    // A second show of the same load does nothing at all.
    interstitial.show();
    network.update(1.3f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(network.overlayState().showing);
}

TEST_F(ShowTest, UnloadedInterstitialShowIsSilent) {
    // Uses the same placement id as the loaded fixture ad: being ready belongs to the ad object,
    // not to the id.
    InterstitialAd fresh(network, std::string(sample_ids::kInterstitial));
    log.watch(fresh, "fresh");
    fresh.show();
    network.update(2.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(network.overlayState().showing);
}

TEST_F(ShowTest, RewardedWatchedToTheEndEarnsThenClosesAtTheVideosEnd) {
    rewarded.show();
    EXPECT_FALSE(rewarded.isLoaded());
    // The clock already stands at 1.0, so this only delivers the opening event and the video still
    // has its full five seconds.
    network.update(1.0f);
    EXPECT_EQ(log.take(), Events{"r:OnAdOpening"});

    network.update(3.5f);
    OverlayState overlay = network.overlayState();
    EXPECT_EQ(overlay.format, AdFormat::Rewarded);
    // Shown at 1.0 and now at 3.5, the video has run 2.5 of its 5 seconds.
    EXPECT_FLOAT_EQ(overlay.secondsLeft, 2.5f);
    EXPECT_FLOAT_EQ(overlay.lengthSec, 5.0f);
    EXPECT_EQ(overlay.reward, (Reward{"coins", 10.0}));

    // The video ends at 1.0 + 5.0 = 6.0, so 5.99 lies just before the end and 6.01 just after it.
    runFrames(5.99f);
    EXPECT_TRUE(log.empty()) << "the video lasts five game seconds";
    EXPECT_TRUE(network.overlayState().showing);

    runFrames(6.01f);
    // The reward comes before the close, so a closed handler can already know whether the player
    // earned it.
    EXPECT_EQ(log.take(), (Events{"r:OnUserEarnedReward:coins 10", "r:OnAdClosed"}));
    EXPECT_FALSE(network.overlayState().showing);
    EXPECT_EQ(rewarded.state(), PlacementState::Closed);
}

TEST_F(ShowTest, RewardedClosedEarlyDeliversClosedOnly) {
    rewarded.show();
    network.update(1.5f);
    EXPECT_EQ(log.take(), Events{"r:OnAdOpening"});
    EXPECT_FALSE(network.overlayState().closeAvailable);
    EXPECT_FALSE(network.tapClose()) << "the close control appears after a game second";

    // Shown at 1.0, so exactly one second has passed: the limit itself counts as available, while
    // 1.5 was too early.
    network.update(2.0f);
    EXPECT_TRUE(network.overlayState().closeAvailable);
    EXPECT_TRUE(network.tapClose());
    network.update(2.1f);
    EXPECT_EQ(log.take(), Events{"r:OnAdClosed"});

    // Time passing the video's end afterwards earns nothing.
    runFrames(10.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(ShowTest, FinishShowingWatchesTheVideoToTheEndNow) {
    rewarded.show();
    network.update(1.5f);
    log.take();
    // Ends the video at 1.5 instead of 6.0. The reward and the close are queued at once, and an
    // update at the unchanged time is enough to deliver them.
    EXPECT_TRUE(network.finishShowing());
    EXPECT_FALSE(network.overlayState().showing);
    network.update(1.5f);
    EXPECT_EQ(log.take(), (Events{"r:OnUserEarnedReward:coins 10", "r:OnAdClosed"}));
    EXPECT_FALSE(network.finishShowing()) << "nothing is showing any more";
    EXPECT_FALSE(network.closeShowing());
}

// An interstitial has no reward to give, so finishing it yields just the close. Opening and
// closing both happen before the first update and still arrive in that order.
TEST_F(ShowTest, FinishingAnInterstitialClosesIt) {
    interstitial.show();
    network.finishShowing();
    network.update(1.0f);
    EXPECT_EQ(log.take(), (Events{"i:OnAdOpening", "i:OnAdClosed"}));
}

TEST_F(ShowTest, ShowingAnUnloadedRewardedFailsToShow) {
    RewardedAd fresh(network, std::string(sample_ids::kRewarded));
    log.watch(fresh, "fresh");
    // Unlike an interstitial, which stays silent here, a rewarded ad reports the refusal, and that
    // event waits for update() like the others.
    fresh.show();
    network.update(1.0f);
    EXPECT_EQ(log.take(), Events{"fresh:OnAdFailedToShow:Ad is not ready."});

    // Shown once per load: the second show of one load fails too.
    rewarded.show();
    // Show, finish and second show all happen before one update, so the expectation below also
    // checks that queued events keep the order of the calls.
    network.finishShowing();
    rewarded.show();
    network.update(1.1f);
    EXPECT_EQ(log.take(), (Events{"r:OnAdOpening", "r:OnUserEarnedReward:coins 10", "r:OnAdClosed",
                                  "r:OnAdFailedToShow:Ad is not ready."}));
}

TEST_F(ShowTest, OnlyOneFullScreenAdAtATime) {
    interstitial.show();
    // The interstitial holds the overlay from its show() call, before any update, so this call is
    // refused even though the rewarded ad is loaded.
    rewarded.show();
    network.update(1.0f);
    EXPECT_EQ(log.take(),
              (Events{"i:OnAdOpening", "r:OnAdFailedToShow:Another ad is already showing."}));
    EXPECT_TRUE(rewarded.isLoaded()) << "a refused show keeps the ad";
    EXPECT_EQ(network.overlayState().format, AdFormat::Interstitial);
}

TEST_F(ShowTest, TheCloseControlAppearsAfterTheDelayButQaMayCloseAnyTime) {
    // Moves the clock on before showing, so the delay is seen to count from show() at 4.0 and not
    // from the load. At 4.9 only 0.9 seconds have passed and the tap is refused.
    network.update(4.0f);
    interstitial.show();
    EXPECT_FALSE(network.overlayState().closeAvailable);
    network.update(4.9f);
    EXPECT_FALSE(network.tapClose());
    EXPECT_TRUE(network.overlayState().showing);
    EXPECT_TRUE(network.closeShowing());
    network.update(5.0f);
    EXPECT_EQ(log.take(), (Events{"i:OnAdOpening", "i:OnAdClosed"}));
}

// The game's manager replaces a closed ad from inside the closed handler.
TEST_F(ShowTest, AClosedHandlerMayDestroyTheAdAndRequestANewOne) {
    auto current =
        std::make_unique<InterstitialAd>(network, std::string(sample_ids::kInterstitial));
    int closed = 0;
    int loaded = 0;
    int secondHandlerCalls = 0;
    // Declared before it is assigned so that the lambda can call itself through the captured
    // reference.
    std::function<void()> replace;
    replace = [&] {
        // When called from the closed handler, this assignment destroys the ad whose event is
        // being delivered. The handler therefore counts the close before it calls replace().
        current = std::make_unique<InterstitialAd>(network, std::string(sample_ids::kInterstitial));
        current->OnAdLoaded.subscribe([&] { ++loaded; });
        current->OnAdClosed.subscribe([&] {
            ++closed;
            replace();
        });
        // Subscribed after the replacing handler, so its turn would come when the old ad is
        // already gone.
        current->OnAdClosed.subscribe([&] { ++secondHandlerCalls; });
        current->load(AdRequest::Builder().build());
    };
    replace();
    network.update(2.0f);
    ASSERT_EQ(loaded, 1);
    current->show();
    network.closeShowing();
    // Delivers the close at 2.1, and the handler starts the new load at that time. With a load
    // delay of one second the result is due at 3.1, so the ad is still Loading here.
    network.update(2.1f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(secondHandlerCalls, 0) << "no event reaches a destroyed ad's later handlers";
    EXPECT_EQ(current->state(), PlacementState::Loading);
    network.update(3.1f);
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(current->isLoaded());
}

TEST_F(ShowTest, DestroyingTheShowingAdRemovesTheOverlaySilently) {
    rewarded.show();
    // Destroyed before any update, so even the opening event already queued by show() must be
    // dropped.
    rewarded.destroy();
    EXPECT_FALSE(network.overlayState().showing);
    // Runs past 6.0, where the video would have ended and paid its reward.
    runFrames(8.0f);
    EXPECT_TRUE(log.empty());
    // Calls on a destroyed object do nothing.
    rewarded.load(request);
    rewarded.show();
    network.update(9.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(rewarded.isLoaded());
}

}  // namespace
}  // namespace engine::ads::testing

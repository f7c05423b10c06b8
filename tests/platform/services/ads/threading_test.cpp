// Threads and determinism: events reach handlers only inside update() on the calling thread,
// seeded runs repeat exactly, and destroying ads or the network mid-load is safe.

#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "ads_test_support.h"

namespace engine::ads::testing {
namespace {

// Checks which thread runs the handlers, whether a seeded session repeats, and what happens when
// ads or the network are destroyed while loads are pending. A worker prepares load results in the
// background, but they reach the handlers only when update() is called, and the tests count or
// list what arrives there. Several tests set the load delay to zero so that the worker can finish
// as early as possible. Destroying an ad must drop both its pending load and its queued events,
// also when this happens inside one of its own handlers.
TEST(AdsThreads, EventsAreDeliveredOnlyInsideUpdateOnTheCallingThread) {
    std::vector<std::thread::id> handlerThreads;
    int outsideUpdate = 0;
    std::thread::id gameThread;

    // The "main thread" of this test is a thread of its own, so the check cannot pass by luck.
    std::thread game([&] {
        gameThread = std::this_thread::get_id();
        AdNetwork network(testConfig());
        bool insideUpdate = false;
        // Takes no arguments, so it can be subscribed directly to events without a payload; those
        // that carry one need a small wrapper.
        auto note = [&] {
            handlerThreads.push_back(std::this_thread::get_id());
            if (!insideUpdate) ++outsideUpdate;
        };
        // Raises the flag just around the real call, so a handler that runs at any other moment is
        // counted in outsideUpdate.
        auto update = [&](float t) {
            insideUpdate = true;
            network.update(t);
            insideUpdate = false;
        };
        network.initialize(std::string(sample_ids::kApplication),
                           [&](const InitializationStatus&) { note(); });
        BannerView banner(network, std::string(sample_ids::kBanner), AdSize::SmartBanner,
                          AdPosition::Top);
        InterstitialAd interstitial(network, std::string(sample_ids::kInterstitial));
        RewardedAd rewarded(network, std::string(sample_ids::kRewarded));
        banner.OnAdLoaded.subscribe(note);
        interstitial.OnAdLoaded.subscribe(note);
        interstitial.OnAdOpening.subscribe(note);
        interstitial.OnAdClosed.subscribe(note);
        rewarded.OnAdLoaded.subscribe(note);
        rewarded.OnAdOpening.subscribe(note);
        rewarded.OnUserEarnedReward.subscribe([&](const Reward&) { note(); });
        rewarded.OnAdClosed.subscribe(note);
        rewarded.OnAdFailedToShow.subscribe([&](const std::string&) { note(); });

        const AdRequest request = AdRequest::Builder().build();
        // With no delay the results may be ready before the first update, which is when a delivery
        // from the worker would show up.
        network.setLoadDelay(0.0f);
        banner.load(request);
        interstitial.load(request);
        rewarded.load(request);
        // Give the worker every chance to finish early: it still must not call anyone.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Delivers four of the ten expected calls: initialization and the three loads.
        update(0.0f);
        interstitial.show();
        update(0.1f);
        network.closeShowing();
        rewarded.show();
        update(0.2f);
        // The rewarded ad is already on screen, so this show is refused and gives the one
        // OnAdFailedToShow.
        rewarded.show();
        update(0.3f);
        // The rewarded ad was shown when the clock stood at 0.1, so its video ends at 5.1. 400
        // frames at 60 per second reach about 6.97, far enough for the reward and the close.
        for (int frame = 1; frame <= 400; ++frame) update(0.3f + static_cast<float>(frame) / 60.0f);
    });
    game.join();

    // init, three loads, interstitial opening and closed, rewarded opening, refused second show,
    // earned, closed.
    EXPECT_EQ(handlerThreads.size(), 10u);
    // Read after join(), so the game thread has finished writing these variables.
    EXPECT_EQ(outsideUpdate, 0);
    const std::set<std::thread::id> distinct(handlerThreads.begin(), handlerThreads.end());
    // Must be fatal, because the next line dereferences begin() and the set would be empty if no
    // handler had run.
    ASSERT_EQ(distinct.size(), 1u);
    EXPECT_EQ(*distinct.begin(), gameThread);
    EXPECT_NE(gameThread, std::this_thread::get_id());
}

// One scripted session: loads, shows, early closes and reloads on all placements, written down
// as time-stamped events with the creative of every shown ad.
std::vector<std::string> scriptedRun(std::uint64_t seed) {
    AdNetwork network(testConfig(seed));
    EventLog log;
    std::vector<std::string> run;
    BannerView banner(network, std::string(sample_ids::kBanner), AdSize::SmartBanner,
                      AdPosition::Bottom);
    InterstitialAd interstitial(network, std::string(sample_ids::kInterstitial));
    RewardedAd gameOver(network, std::string(sample_ids::kRewarded));
    // Shares its placement id with gameOver on purpose: state and events are kept per object, and
    // the log tells the two apart by their labels.
    RewardedAd skipLevel(network, std::string(sample_ids::kRewarded));
    log.watch(banner, "banner");
    log.watch(interstitial, "interstitial");
    log.watch(gameOver, "gameOver");
    log.watch(skipLevel, "skipLevel");
    const AdRequest request = AdRequest::Builder().build();
    // Reloads from inside the closed handler, so new loads start in the middle of an update and
    // their order has to repeat as well.
    interstitial.OnAdClosed.subscribe([&] { interstitial.load(request); });
    gameOver.OnAdClosed.subscribe([&] { gameOver.load(request); });
    skipLevel.OnAdClosed.subscribe([&] { skipLevel.load(request); });
    banner.load(request);
    interstitial.load(request);
    gameOver.load(request);
    skipLevel.load(request);

    for (int frame = 1; frame <= 60 * 40; ++frame) {
        // Computed from the frame number instead of adding up steps, so rounding errors do not
        // build up over the 40 seconds.
        const float t = static_cast<float>(frame) / 60.0f;
        // The script repeats every 300 frames, or five seconds. Some shows fall while another ad
        // is up or still loading, so refusals are part of the compared sequence.
        switch (frame % 300) {
            case 90:
                interstitial.show();
                break;
            case 150:
                network.closeShowing();
                break;
            case 160:
                skipLevel.show();
                break;
            case 200:
                // Closes in every other cycle only: at frames 200, 800, 1400 and 2000, but not at
                // 500 or 1100.
                if (frame % 600 == 200) network.closeShowing();
                break;
            case 280:
                gameOver.show();
                break;
            default:
                break;
        }
        // Loads requested from here until frame 1700 find no fill, so failed loads can enter the
        // sequence too.
        if (frame == 1300) network.setFill(false);
        if (frame == 1700) network.setFill(true);
        // Taken after this frame's show calls but before update(), which may end a video and
        // remove its overlay. Read later, the reward and close events of that video would lose the
        // creative name.
        const OverlayState overlay = network.overlayState();
        network.update(t);
        for (const std::string& event : log.take()) {
            run.push_back(std::to_string(frame) + " " + event +
                          (overlay.showing ? " [" + overlay.creative.name + "]" : ""));
        }
    }
    // Adds the final state, so two runs with equal events but a different end still compare as
    // different.
    run.push_back(network.stateJson());
    return run;
}

TEST(AdsDeterminism, TheSameSeedAndCallsGiveTheSameEventsEveryRun) {
    const auto first = scriptedRun(42);
    const auto second = scriptedRun(42);
    EXPECT_EQ(first, second);
    // Guards the comparison above, which two empty or very short runs would also pass.
    EXPECT_GT(first.size(), 40u);
    // The seed matters: another one serves other creatives.
    EXPECT_NE(first, scriptedRun(43));
}

TEST(AdsDestroy, DestroyingAnAdWithALoadInFlightIsSafeAndSilent) {
    AdNetwork network(testConfig());
    EventLog log;
    const AdRequest request = AdRequest::Builder().build();
    // Lets the worker finish a result before the ad is destroyed, so a result that is already
    // prepared must be dropped as well.
    network.setLoadDelay(0.0f);

    auto viaDestroy = std::make_unique<RewardedAd>(network, std::string(sample_ids::kRewarded));
    auto viaDestructor =
        std::make_unique<InterstitialAd>(network, std::string(sample_ids::kInterstitial));
    auto banner = std::make_unique<BannerView>(network, std::string(sample_ids::kBanner),
                                               AdSize::Banner, AdPosition::Top);
    log.watch(*viaDestroy, "r");
    log.watch(*viaDestructor, "i");
    log.watch(*banner, "b");
    viaDestroy->load(request);
    viaDestructor->load(request);
    banner->load(request);
    // Covers both ways out: destroy() leaves an object that may still be called, as isLoaded() is
    // below, while reset() runs the destructor and leaves a null pointer.
    viaDestroy->destroy();
    viaDestructor.reset();
    banner->destroy();
    network.update(1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(viaDestroy->isLoaded());
    // A destroyed banner also leaves the network's banner list, although its BannerView object
    // still exists.
    EXPECT_TRUE(network.bannerStates().empty());
}

TEST(AdsDestroy, ManyLoadsDestroyedAtRandomMomentsStayClean) {
    AdNetwork network(testConfig());
    const AdRequest request = AdRequest::Builder().build();
    network.setLoadDelay(0.0f);
    int delivered = 0;
    std::vector<std::unique_ptr<RewardedAd>> ads;
    for (int round = 0; round < 200; ++round) {
        auto ad = std::make_unique<RewardedAd>(network, std::string(sample_ids::kRewarded));
        ad->OnAdLoaded.subscribe([&] { ++delivered; });
        ad->load(request);
        // After the move ad is null, so the reset below has to go through ads.back().
        ads.push_back(std::move(ad));
        // Every third ad goes before its result is delivered, while the worker may be on it.
        if (round % 3 == 0) ads.back().reset();
        // The load of the last round has only this one update to arrive in, so the final count
        // holds only if update() delivers a load that is due even when the worker has just
        // received it.
        network.update(static_cast<float>(round) * 0.01f);
    }
    // Rounds 0, 3, 6 up to 198 destroy their ad, which is 198 / 3 + 1 = 67 of the 200, leaving 133
    // loads to be delivered.
    EXPECT_EQ(delivered, 200 - 67);
}

TEST(AdsDestroy, TheNetworkMayGoWhileLoadsAreInFlightAndAdsOutliveIt) {
    {
        // Ads and network gone together, the worker still holding tickets.
        AdNetwork network(testConfig());
        // Declared after the network, so the ads are destroyed first and the network last, with no
        // update in between.
        std::vector<std::unique_ptr<InterstitialAd>> ads;
        for (int i = 0; i < 50; ++i) {
            ads.push_back(
                std::make_unique<InterstitialAd>(network, std::string(sample_ids::kInterstitial)));
            ads.back()->load(AdRequest::Builder().build());
        }
    }
    auto network = std::make_unique<AdNetwork>(testConfig());
    RewardedAd ad(*network, std::string(sample_ids::kRewarded));
    int events = 0;
    ad.OnAdLoaded.subscribe([&] { ++events; });
    for (int i = 0; i < 20; ++i) {
        // Goes out of scope at the end of each pass, right after its load starts, so the network
        // holds 20 loads without an ad when it is destroyed.
        RewardedAd extra(*network, std::string(sample_ids::kRewarded));
        extra.load(AdRequest::Builder().build());
    }
    ad.load(AdRequest::Builder().build());
    // From here on ad refers to a network that no longer exists, and the calls below must not
    // reach into it.
    network.reset();
    // The ad outlives its network: still safe, just silent.
    ad.show();
    ad.load(AdRequest::Builder().build());
    EXPECT_FALSE(ad.isLoaded());
    EXPECT_EQ(events, 0);
}

TEST(AdsDestroy, AHandlerDestroyingItsAdStopsTheRemainingHandlersAndEvents) {
    AdNetwork network(testConfig());
    auto ad = std::make_unique<RewardedAd>(network, std::string(sample_ids::kRewarded));
    std::vector<std::string> seen;
    ad->OnUserEarnedReward.subscribe([&](const Reward&) {
        seen.push_back("earned");
        // Destroys the ad while its own event is being delivered. Both the second handler of this
        // event and the close queued behind it must then be skipped.
        ad.reset();
    });
    ad->OnUserEarnedReward.subscribe([&](const Reward&) { seen.push_back("second handler"); });
    ad->OnAdClosed.subscribe([&] { seen.push_back("closed"); });
    ad->load(AdRequest::Builder().build());
    network.update(1.0f);
    ad->show();
    // Queues the reward and the close together, so the close is already waiting when the reward
    // handler destroys the ad.
    network.finishShowing();
    network.update(1.0f);
    EXPECT_EQ(seen, std::vector<std::string>{"earned"});
}

TEST(AdsDestroy, AHandlerMayCallUpdateWithoutDisturbingTheOrder) {
    AdNetwork network(testConfig());
    InterstitialAd a(network, std::string(sample_ids::kInterstitial));
    InterstitialAd b(network, std::string(sample_ids::kInterstitial));
    std::vector<std::string> seen;
    a.OnAdLoaded.subscribe([&] {
        seen.push_back("a");
        // A nested call, made while the outer update still has the second ad's event to deliver.
        // It must neither repeat nor lose that event.
        network.update(9.0f);
    });
    b.OnAdLoaded.subscribe([&] { seen.push_back("b"); });
    a.load(AdRequest::Builder().build());
    b.load(AdRequest::Builder().build());
    network.update(1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    // The outer call's time stands; the 9.0 passed by the nested call leaves no trace on the
    // clock.
    EXPECT_EQ(network.now(), 1.0f);
}

}  // namespace
}  // namespace engine::ads::testing

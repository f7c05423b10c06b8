/*
 * Gives ad tests a network with fixed settings and turns what its ad objects report into plain
 * strings. Time moves only when a test calls update() on the network, directly or through
 * runFrames(); the subscribed callbacks then append to the log, and take() hands over what has
 * gathered since the last call. The callbacks hold a pointer to the log, so it must stay in place
 * for as long as the watched ads can send events.
 */
#pragma once
// Shared by the ads SDK tests: a network with known creatives and a log of every delivered event.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/services/ads/ad_network.h"
#include "platform/services/ads/banner_view.h"
#include "platform/services/ads/interstitial_ad.h"
#include "platform/services/ads/rewarded_ad.h"
#include "platform/services/ads/sample_ids.h"

namespace engine::ads::testing {

inline NetworkConfig testConfig(std::uint64_t seed = 7) {
    NetworkConfig config;
    config.seed = seed;
    // Three creatives of each kind, so that narrowing by kind still leaves a choice while
    // narrowing by name leaves one.
    config.houseAds = {
        {HouseAdKind::Level, "Level 4", "Levels/4"},
        {HouseAdKind::Level, "Level 9", "Levels/9"},
        {HouseAdKind::Level, "Level 12", "Levels/12"},
        {HouseAdKind::Costume, "Astronaut", "Players/Astronaut"},
        {HouseAdKind::Costume, "Pirate", "Players/Pirate"},
        {HouseAdKind::Costume, "Robot", "Players/Robot"},
    };
    // Tests count on this value: a load requested at time 0 is due at update(1.0f).
    config.loadDelaySec = 1.0f;
    config.videoLengthSec = 5.0f;
    config.closeDelaySec = 1.0f;
    return config;
}

/// Records "name:Event[:argument]" for every event of the ad objects it watches.
class EventLog {
  public:
    // The name is captured by value because the caller's string is often a temporary. Watch an ad
    // before loading it, as events sent earlier are not recorded.
    void watch(BannerView& ad, const std::string& name) {
        ad.OnAdLoaded.subscribe([this, name] { add(name, "OnAdLoaded"); });
        ad.OnAdFailedToLoad.subscribe(
            [this, name](const std::string& message) { add(name, "OnAdFailedToLoad", message); });
    }
    void watch(InterstitialAd& ad, const std::string& name) {
        ad.OnAdLoaded.subscribe([this, name] { add(name, "OnAdLoaded"); });
        ad.OnAdFailedToLoad.subscribe(
            [this, name](const std::string& message) { add(name, "OnAdFailedToLoad", message); });
        ad.OnAdOpening.subscribe([this, name] { add(name, "OnAdOpening"); });
        ad.OnAdClosed.subscribe([this, name] { add(name, "OnAdClosed"); });
    }
    void watch(RewardedAd& ad, const std::string& name) {
        ad.OnAdLoaded.subscribe([this, name] { add(name, "OnAdLoaded"); });
        ad.OnAdFailedToLoad.subscribe(
            [this, name](const std::string& message) { add(name, "OnAdFailedToLoad", message); });
        ad.OnAdOpening.subscribe([this, name] { add(name, "OnAdOpening"); });
        ad.OnAdFailedToShow.subscribe(
            [this, name](const std::string& message) { add(name, "OnAdFailedToShow", message); });
        ad.OnUserEarnedReward.subscribe([this, name](const Reward& reward) {
            char amount[32];
            // %g drops trailing zeros, so an amount of 10.0 is logged as "10" after the reward
            // type and a space.
            std::snprintf(amount, sizeof amount, "%g", reward.amount);
            add(name, "OnUserEarnedReward", reward.type + " " + amount);
        });
        ad.OnAdClosed.subscribe([this, name] { add(name, "OnAdClosed"); });
    }

    /// Events since the last take(), then forgets them.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        // Swapping with an empty vector hands over the entries and clears the log in one step,
        // without copying strings.
        taken.swap(entries_);
        return taken;
    }
    bool empty() const { return entries_.empty(); }

  private:
    void add(const std::string& name, const char* event, const std::string& argument = {}) {
        // An empty argument adds no trailing colon, so a plain event reads "b:OnAdLoaded" and a
        // failure "b:OnAdFailedToLoad:No fill."
        entries_.push_back(name + ":" + event + (argument.empty() ? "" : ":" + argument));
    }

    std::vector<std::string> entries_;
};

using Events = std::vector<std::string>;

/// A network at game time 0 with the test creatives and an event log.
class AdsTest : public ::testing::Test {
  protected:
    AdNetwork network{testConfig()};
    EventLog log;
    AdRequest request = AdRequest::Builder().build();

    /// Runs frames of 1/60 s from the current time up to and including `untilSec`.
    void runFrames(float untilSec) {
        float t = network.now();
        // Takes only whole frames that fit. From 0 to 0.04 it updates at about 0.0167 and 0.0333,
        // and stops because 0.05 would overshoot.
        while (t + 1.0f / 60.0f <= untilSec) {
            t += 1.0f / 60.0f;
            network.update(t);
        }
        // Lands exactly on the end time, which the summed frame steps would miss through rounding.
        network.update(untilSec);
    }
};

}  // namespace engine::ads::testing

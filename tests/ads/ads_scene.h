#pragma once
// A headless game world with the real simulated ad network: configured per test, handed over
// once per frame after Update (as the app does), an ads manager on its own object, and a probe
// that subscribes to the manager's callback lists as the screens do.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/ads_registration.h"
#include "platform/core/world.h"
#include "platform/services/ads/mobile_ads.h"

namespace adstest {

using Brindle::GooglesAdsMediation::AdsManager;
using Brindle::GooglesAdsMediation::RewardedVideoResult;
using Brindle::GooglesAdsMediation::RewardType;

inline constexpr float kFrame = 1.0f / 60.0f;

/// One result callback as a handler received it.
struct Result {
    RewardType type;
    RewardedVideoResult result;
    std::int32_t value;
    bool operator==(const Result&) const = default;
};

/// A screen's side of the callback contract: records what it hears; `unsubscribeFirst` follows
/// the callers' pattern (leave the list inside the handler before acting).
class ScreenProbe : public engine::Component {
  public:
    std::string name = "probe";
    bool unsubscribeFirst = true;
    std::vector<Result> results;
    std::vector<bool> readiness;
    std::vector<bool> closes;
    std::vector<std::string>* order = nullptr;  ///< shared record of who heard a result first

    void subscribeResult();
    void unsubscribeResult();
    void subscribeReady();
    void subscribeClosed();
    /// Drops every handler of this probe (a screen that goes away).
    void OnDestroy() override;

    void onResult(RewardType type, RewardedVideoResult result, std::int32_t value);
    void onReady(bool isLoaded) { readiness.push_back(isLoaded); }
    void onClosed(bool rewarded) { closes.push_back(rewarded); }
};

/// Hands the network's events to the main thread once per frame, after Update.
class AdPump final : public engine::WorldSystem {
  public:
    explicit AdPump(engine::World& world) : world_(world) {}
    void afterUpdate(float) override { engine::ads::MobileAds::update(world_.time().time()); }

  private:
    engine::World& world_;
};

/// A fresh process network per test, a world with the pump, and log capture.
class AdsScene : public ::testing::Test {
  protected:
    AdsScene();
    ~AdsScene() override;

    /// An ads manager on a new object; `testAds` and ids set before its Start.
    AdsManager& makeManager(bool testAds = true, std::string name = "Ads");
    ScreenProbe& makeProbe(std::string name);
    /// Runs whole frames until `seconds` of game time have passed.
    void runFor(float seconds);
    void frame() { world.tick(kFrame); }
    /// Lines logged so far that equal `line` exactly.
    int count(std::string_view line) const;
    /// Whether a line starting with `prefix` was logged.
    bool loggedPrefix(std::string_view prefix) const;

    engine::ads::AdNetwork* network = nullptr;
    engine::World world;
    std::vector<std::string> lines;
};

}  // namespace adstest

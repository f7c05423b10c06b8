#pragma once
// The simulated ad network: serves the game's own "house ads" with the behaviour of a mobile ads
// SDK. Loads run on a worker thread; every delay counts in game time; every event reaches the
// game inside update(), on the thread that calls it, so a seeded run repeats exactly.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads/ad_types.h"

namespace engine::ads {

namespace detail {
class NetworkCore;
class PlacementHandle;
}  // namespace detail

/// How a network behaves; the defaults suit the game.
struct NetworkConfig {
    /// Seeds the creative picks: the same seed and calls give the same ads and events.
    std::uint64_t seed = 1;
    /// The creatives served (our own levels and costumes); none means every load fails with no
    /// fill.
    std::vector<HouseAd> houseAds;
    /// Game seconds from a load request to its loaded or failed event.
    float loadDelaySec = 1.0f;
    /// Game seconds a rewarded video plays.
    float videoLengthSec = 5.0f;
    /// Game seconds after a full-screen ad opens before its close control appears.
    float closeDelaySec = 1.0f;
    /// What a rewarded video watched to the end earns.
    Reward reward{"coins", 10.0};
    /// Whether loads are filled; off makes every load fail with "No fill.".
    bool fill = true;
    /// This device's id: a request that registers it as a test device gets test ads.
    std::string deviceId = "orbitkick-desktop";
};

/// One ad network with its worker thread. Main thread only, except where noted.
class AdNetwork {
  public:
    /// A network with `config`; starts its loading thread.
    explicit AdNetwork(NetworkConfig config = {});
    /// Stops the loading thread. Ad objects still attached stay safe and receive nothing more.
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    /// Starts the SDK for `appId`; `onInitComplete` runs inside the next update().
    void initialize(std::string appId,
                    std::function<void(const InitializationStatus&)> onInitComplete);
    /// Called once per frame with the game time: ends videos that reached their end and delivers,
    /// in order, every event whose moment has come (waiting for the worker where a load is due).
    /// Events raised by handlers during this call are delivered in a later update().
    void update(float nowSec);
    /// Game time of the latest update(); requests made between updates are stamped with it.
    float now() const;

    /// Replaces the creatives served by later loads.
    void setHouseAds(std::vector<HouseAd> houseAds);
    /// QA: loads requested from now on succeed (true) or fail with "No fill." (false).
    void setFill(bool fill);
    /// Whether loads are filled.
    bool fill() const;
    /// QA: game seconds from request to result for loads requested from now on (negative is 0).
    void setLoadDelay(float sec);
    /// Current load delay, game seconds.
    float loadDelay() const;

    /// QA: watch the showing ad to the end now (a rewarded video earns its reward, then closes).
    /// False when nothing is showing.
    bool finishShowing();
    /// QA: close the showing ad now, whatever its close control says (no reward). False when
    /// nothing is showing.
    bool closeShowing();
    /// The UI's route for a tap on the overlay's close control: closes only when it is available.
    bool tapClose();

    /// The full-screen ad on top, for the UI to draw.
    OverlayState overlayState() const;
    /// Every banner, in creation order, with its position and visibility.
    std::vector<BannerState> bannerStates() const;
    /// One JSON line: time, settings, each ad object's state and the overlay.
    std::string stateJson() const;

  private:
    friend class detail::PlacementHandle;
    std::shared_ptr<detail::NetworkCore> core_;
};

}  // namespace engine::ads

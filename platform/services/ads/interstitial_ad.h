#pragma once
// An interstitial: a full-screen house ad with a close control, shown once per load.

#include <cstdint>
#include <string>

#include "platform/services/ads/ad_event.h"
#include "platform/services/ads/ad_network.h"
#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/ad_types.h"
#include "platform/services/ads/placement_handle.h"

namespace engine::ads {

/// One interstitial ad object. Main thread only; not movable (the network calls back into it).
class InterstitialAd {
  public:
    /// An interstitial for `adUnitId` on the process's network (MobileAds::network()).
    explicit InterstitialAd(std::string adUnitId);
    /// An interstitial for `adUnitId` on `network`.
    InterstitialAd(AdNetwork& network, std::string adUnitId);
    /// Same as destroy().
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    /// Requests a creative; OnAdLoaded or OnAdFailedToLoad follows after the load delay.
    void load(const AdRequest& request);
    /// Loaded and not yet shown.
    bool isLoaded() const;
    /// Opens the ad as the overlay (OnAdOpening); does nothing when not loaded or another ad shows.
    void show();
    /// Removes the ad (and its overlay, silently): no event after this.
    void destroy();
    /// Where the object is in its life.
    PlacementState state() const;
    /// This ad's id within its network.
    std::uint64_t placementId() const { return handle_.id(); }
    /// The ad unit it was created for.
    const std::string& adUnitId() const { return handle_.adUnitId(); }

    /// A creative has arrived; show() will open it.
    AdEvent<> OnAdLoaded;
    /// The load failed; the argument says why (for example "No fill.").
    AdEvent<const std::string&> OnAdFailedToLoad;
    /// The overlay has opened.
    AdEvent<> OnAdOpening;
    /// The overlay was closed; load again for another.
    AdEvent<> OnAdClosed;

  private:
    void deliver(const detail::DeliveredEvent& event);

    detail::PlacementHandle handle_;
};

}  // namespace engine::ads

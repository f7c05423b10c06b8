#pragma once
// What every full-screen ad has in common: one placement on the network, loaded then shown once,
// with the load, open and close events. Interstitials and rewarded videos add their own events.

#include <cstdint>
#include <string>

#include "platform/services/ads/ad_event.h"
#include "platform/services/ads/ad_network.h"
#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/ad_types.h"
#include "platform/services/ads/placement_handle.h"

namespace engine::ads {

/// Base of InterstitialAd and RewardedAd. Main thread only; not movable (the network calls back
/// into it).
class FullScreenAd {
  public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    /// Requests a creative; OnAdLoaded or OnAdFailedToLoad follows after the load delay.
    void load(const AdRequest& request);
    /// Loaded and not yet shown.
    bool isLoaded() const;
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
    /// The ad has opened.
    AdEvent<> OnAdOpening;
    /// The ad is gone; load again for another.
    AdEvent<> OnAdClosed;

  protected:
    /// A placement of `format` for `adUnitId` on `network`.
    FullScreenAd(AdNetwork& network, AdFormat format, std::string adUnitId);
    /// Same as destroy(): the network never calls into a half-destroyed ad.
    ~FullScreenAd();

    /// Opens the ad; what a refused show reports depends on the format.
    void showPlacement();
    /// Events of the format's own beyond the four above; called while the ad is alive.
    virtual void deliverOwn(const detail::DeliveredEvent& event, const detail::LiveCheck& alive);

  private:
    void deliver(const detail::DeliveredEvent& event);

    detail::PlacementHandle handle_;
};

}  // namespace engine::ads

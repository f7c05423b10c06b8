#pragma once
// A banner: loads a house ad and sits in a strip at its position until hidden or destroyed.

#include <cstdint>
#include <string>

#include "platform/services/ads/ad_event.h"
#include "platform/services/ads/ad_network.h"
#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/ad_types.h"
#include "platform/services/ads/placement_handle.h"

namespace engine::ads {

/// One banner. On screen as soon as it has loaded, unless hidden. Main thread only; not movable
/// (the network calls back into it).
class BannerView {
  public:
    /// A banner for `adUnitId` on the process's network (MobileAds::network()).
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    /// A banner for `adUnitId` on `network`.
    BannerView(AdNetwork& network, std::string adUnitId, AdSize size, AdPosition position);
    /// Same as destroy().
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Requests a creative; OnAdLoaded or OnAdFailedToLoad follows after the load delay.
    void load(const AdRequest& request);
    /// Puts the banner back on screen (the default).
    void show();
    /// Takes the banner off screen; it stays loaded.
    void hide();
    /// Removes the banner: no event after this, every later call does nothing.
    void destroy();

    /// Loaded and not hidden.
    bool isVisible() const;
    /// Size given at creation.
    AdSize size() const { return size_; }
    /// Position given at creation.
    AdPosition position() const { return position_; }
    /// Everything the UI needs to draw it.
    BannerState state() const;
    /// This banner's id within its network.
    std::uint64_t placementId() const { return handle_.id(); }
    /// The ad unit it was created for.
    const std::string& adUnitId() const { return handle_.adUnitId(); }

    /// A creative has arrived; the banner is on screen unless hidden.
    AdEvent<> OnAdLoaded;
    /// The load failed; the argument says why (for example "No fill.").
    AdEvent<const std::string&> OnAdFailedToLoad;

  private:
    void deliver(const detail::DeliveredEvent& event);

    AdSize size_;
    AdPosition position_;
    detail::PlacementHandle handle_;
};

}  // namespace engine::ads

#pragma once
// A rewarded ad: a house-ad video of a few game seconds with a countdown; watched to the end it
// earns its reward, closed early it earns nothing. Shown once per load.

#include <cstdint>
#include <string>

#include "platform/services/ads/ad_event.h"
#include "platform/services/ads/ad_network.h"
#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/ad_types.h"
#include "platform/services/ads/placement_handle.h"

namespace engine::ads {

/// One rewarded ad object. Main thread only; not movable (the network calls back into it).
class RewardedAd {
  public:
    /// A rewarded ad for `adUnitId` on the process's network (MobileAds::network()).
    explicit RewardedAd(std::string adUnitId);
    /// A rewarded ad for `adUnitId` on `network`.
    RewardedAd(AdNetwork& network, std::string adUnitId);
    /// Same as destroy().
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    /// Requests a creative; OnAdLoaded or OnAdFailedToLoad follows after the load delay.
    void load(const AdRequest& request);
    /// Loaded and not yet shown.
    bool isLoaded() const;
    /// Starts the video (OnAdOpening); OnAdFailedToShow when not loaded or another ad shows.
    void show();
    /// Removes the ad (and its overlay, silently): no event after this.
    void destroy();
    /// Where the object is in its life.
    PlacementState state() const;
    /// This ad's id within its network.
    std::uint64_t placementId() const { return handle_.id(); }
    /// The ad unit it was created for.
    const std::string& adUnitId() const { return handle_.adUnitId(); }

    /// A creative has arrived; show() will play it.
    AdEvent<> OnAdLoaded;
    /// The load failed; the argument says why (for example "No fill.").
    AdEvent<const std::string&> OnAdFailedToLoad;
    /// The video has started.
    AdEvent<> OnAdOpening;
    /// show() could not play; the argument says why.
    AdEvent<const std::string&> OnAdFailedToShow;
    /// The video was watched to the end; always followed by OnAdClosed.
    AdEvent<const Reward&> OnUserEarnedReward;
    /// The video is gone (watched or closed early); load again for another.
    AdEvent<> OnAdClosed;

  private:
    void deliver(const detail::DeliveredEvent& event);

    detail::PlacementHandle handle_;
};

}  // namespace engine::ads

#pragma once
// A rewarded ad: a house-ad video of a few game seconds with a countdown; watched to the end it
// earns its reward, closed early it earns nothing. Shown once per load.

#include <string>

#include "platform/services/ads/full_screen_ad.h"

namespace engine::ads {

/// One rewarded ad object: OnAdOpening is the video starting, OnAdClosed the video gone (watched
/// or closed early).
class RewardedAd final : public FullScreenAd {
  public:
    /// A rewarded ad for `adUnitId` on the process's network (MobileAds::network()).
    explicit RewardedAd(std::string adUnitId);
    /// A rewarded ad for `adUnitId` on `network`.
    RewardedAd(AdNetwork& network, std::string adUnitId);

    /// Starts the video (OnAdOpening); OnAdFailedToShow when not loaded or another ad shows.
    void show() { showPlacement(); }

    /// show() could not play; the argument says why.
    AdEvent<const std::string&> OnAdFailedToShow;
    /// The video was watched to the end; always followed by OnAdClosed.
    AdEvent<const Reward&> OnUserEarnedReward;

  private:
    void deliverOwn(const detail::DeliveredEvent& event, const detail::LiveCheck& alive) override;
};

}  // namespace engine::ads

#pragma once
// One screen's claim on the next rewarded video. The ads manager hands an earned reward to every
// subscribed result handler, and never tells a handler whose video was closed early; a screen
// that left its handler behind would be paid for the next video of any other offer. A claim
// subscribes the screen's result handler together with a closed notification, and drops both
// when the video closes, when the offer is left and when the screen goes away.

#include <cstdint>

#include "ads/ads_manager.h"

namespace orbitkick {

/// The result handler and closed notification of one offer, subscribed and dropped together.
class RewardClaim {
  public:
    using RewardType = Brindle::GooglesAdsMediation::RewardType;
    using OnRewardedVideo = Brindle::GooglesAdsMediation::OnRewardedVideo;
    using OnRewardedVideoClosed = Brindle::GooglesAdsMediation::OnRewardedVideoClosed;

    /// `result` is the screen's result handler, `closed` its closed notification; both bound to
    /// the screen, which must drop the claim before it goes away.
    RewardClaim(OnRewardedVideo result, OnRewardedVideoClosed closed)
        : result_(result), closed_(closed) {}

    /// Subscribes both handlers (at most once each) and asks `ads` for a rewarded video of
    /// `type` and `value`. False, with nothing left subscribed, when no video could be shown
    /// (no manager, or no video loaded).
    bool request(Brindle::GooglesAdsMediation::AdsManager* ads, RewardType type,
                 std::int32_t value);
    /// The result handler waits for a reward.
    bool pending() const;
    /// The result handler has been called: it leaves the result list (first step of every
    /// result handler). The closed notification stays until the video closes.
    void resultArrived();
    /// The video closed: both handlers leave. True when the result handler was still waiting,
    /// i.e. the video was closed before its reward was earned.
    bool videoClosed();
    /// Drops both handlers (offer left, screen closed).
    void drop();

  private:
    OnRewardedVideo result_;
    OnRewardedVideoClosed closed_;
};

}  // namespace orbitkick

#include "screens/reward_claim.h"

namespace orbitkick {

using Brindle::GooglesAdsMediation::AdsManager;

bool RewardClaim::request(AdsManager* ads, RewardType type, std::int32_t value) {
    // Without a loaded video the manager shows nothing and would never answer: a handler left
    // waiting here would be paid by some later offer's video.
    if (!ads || !ads->isRewardedVideoReady_SkipLevel()) {
        drop();
        return false;
    }
    if (AdsManager::rewardedVideoCallBack.count(result_) == 0)
        AdsManager::rewardedVideoCallBack.subscribe(result_);
    if (AdsManager::rewardedVideoClosedCallBack.count(closed_) == 0)
        AdsManager::rewardedVideoClosedCallBack.subscribe(closed_);
    ads->ShowVideoAds(type, value);
    return true;
}

bool RewardClaim::pending() const {
    return AdsManager::rewardedVideoCallBack.count(result_) > 0;
}

void RewardClaim::resultArrived() {
    AdsManager::rewardedVideoCallBack.unsubscribe(result_);
}

bool RewardClaim::videoClosed() {
    bool wasWaiting = pending();
    drop();
    return wasWaiting;
}

void RewardClaim::drop() {
    while (AdsManager::rewardedVideoCallBack.count(result_) > 0)
        AdsManager::rewardedVideoCallBack.unsubscribe(result_);
    while (AdsManager::rewardedVideoClosedCallBack.count(closed_) > 0)
        AdsManager::rewardedVideoClosedCallBack.unsubscribe(closed_);
}

}  // namespace orbitkick

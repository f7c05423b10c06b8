/*
 * Builds rewarded ads on the given or process-wide network and raises the two events this format
 * adds, chosen by event kind.
 */
#include "platform/services/ads/rewarded_ad.h"

#include "platform/services/ads/mobile_ads.h"

namespace engine::ads {

RewardedAd::RewardedAd(std::string adUnitId)
    : RewardedAd(MobileAds::network(), std::move(adUnitId)) {
}

RewardedAd::RewardedAd(AdNetwork& network, std::string adUnitId)
    : FullScreenAd(network, AdFormat::Rewarded, std::move(adUnitId)) {
}

// A handler may destroy this object, so nothing here touches a member once raise() has returned.
void RewardedAd::deliverOwn(const detail::DeliveredEvent& event, const detail::LiveCheck& alive) {
    switch (event.kind) {
        case detail::EventKind::FailedToShow:
            detail::raise(alive, OnAdFailedToShow.snapshot(), event.message);
            break;
        case detail::EventKind::EarnedReward:
            detail::raise(alive, OnUserEarnedReward.snapshot(), event.reward);
            break;
        default:
            break;
    }
}

}  // namespace engine::ads

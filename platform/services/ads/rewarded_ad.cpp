#include "platform/services/ads/rewarded_ad.h"

#include "platform/services/ads/mobile_ads.h"
#include "platform/services/ads/network_core.h"

namespace engine::ads {

RewardedAd::RewardedAd(std::string adUnitId)
    : RewardedAd(MobileAds::network(), std::move(adUnitId)) {
}

RewardedAd::RewardedAd(AdNetwork& network, std::string adUnitId)
    : handle_(network, AdFormat::Rewarded, std::move(adUnitId),
              [this](const detail::DeliveredEvent& event) { deliver(event); }) {
}

RewardedAd::~RewardedAd() {
    destroy();
}

void RewardedAd::load(const AdRequest& request) {
    handle_.core().load(handle_.id(), request);
}

bool RewardedAd::isLoaded() const {
    return state() == PlacementState::Loaded;
}

void RewardedAd::show() {
    handle_.core().show(handle_.id());
}

void RewardedAd::destroy() {
    handle_.release();
}

PlacementState RewardedAd::state() const {
    return handle_.core().state(handle_.id());
}

void RewardedAd::deliver(const detail::DeliveredEvent& event) {
    const detail::LiveCheck alive = handle_.liveCheck();
    switch (event.kind) {
        case detail::EventKind::Loaded:
            detail::raise(alive, OnAdLoaded.snapshot());
            break;
        case detail::EventKind::FailedToLoad:
            detail::raise(alive, OnAdFailedToLoad.snapshot(), event.message);
            break;
        case detail::EventKind::Opening:
            detail::raise(alive, OnAdOpening.snapshot());
            break;
        case detail::EventKind::FailedToShow:
            detail::raise(alive, OnAdFailedToShow.snapshot(), event.message);
            break;
        case detail::EventKind::EarnedReward:
            detail::raise(alive, OnUserEarnedReward.snapshot(), event.reward);
            break;
        case detail::EventKind::Closed:
            detail::raise(alive, OnAdClosed.snapshot());
            break;
    }
}

}  // namespace engine::ads

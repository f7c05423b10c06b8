#include "platform/services/ads/interstitial_ad.h"

#include "platform/services/ads/mobile_ads.h"
#include "platform/services/ads/network_core.h"

namespace engine::ads {

InterstitialAd::InterstitialAd(std::string adUnitId)
    : InterstitialAd(MobileAds::network(), std::move(adUnitId)) {
}

InterstitialAd::InterstitialAd(AdNetwork& network, std::string adUnitId)
    : handle_(network, AdFormat::Interstitial, std::move(adUnitId),
              [this](const detail::DeliveredEvent& event) { deliver(event); }) {
}

InterstitialAd::~InterstitialAd() {
    destroy();
}

void InterstitialAd::load(const AdRequest& request) {
    handle_.core().load(handle_.id(), request);
}

bool InterstitialAd::isLoaded() const {
    return state() == PlacementState::Loaded;
}

void InterstitialAd::show() {
    handle_.core().show(handle_.id());
}

void InterstitialAd::destroy() {
    handle_.release();
}

PlacementState InterstitialAd::state() const {
    return handle_.core().state(handle_.id());
}

void InterstitialAd::deliver(const detail::DeliveredEvent& event) {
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
        case detail::EventKind::Closed:
            detail::raise(alive, OnAdClosed.snapshot());
            break;
        default:
            break;
    }
}

}  // namespace engine::ads

/*
 * Carries the part of an ad's life that the full-screen formats share. Requests go to the core
 * under the handle's placement id, and events return to deliver(), which raises the four common
 * ones and hands the others to deliverOwn().
 */
#include "platform/services/ads/full_screen_ad.h"

#include "platform/services/ads/network_core.h"

namespace engine::ads {

FullScreenAd::FullScreenAd(AdNetwork& network, AdFormat format, std::string adUnitId)
    : handle_(network, format, std::move(adUnitId),
              [this](const detail::DeliveredEvent& event) { deliver(event); }) {
}

FullScreenAd::~FullScreenAd() {
    // The derived part is already gone when this body runs, while the event members still exist;
    // the handle is released before they are torn down.
    destroy();
}

void FullScreenAd::load(const AdRequest& request) {
    handle_.core().load(handle_.id(), request);
}

bool FullScreenAd::isLoaded() const {
    return state() == PlacementState::Loaded;
}

void FullScreenAd::showPlacement() {
    handle_.core().show(handle_.id());
}

void FullScreenAd::destroy() {
    handle_.release();
}

PlacementState FullScreenAd::state() const {
    return handle_.core().state(handle_.id());
}

// Ignores the event, which suits a format that adds none of its own, such as InterstitialAd.
void FullScreenAd::deliverOwn(const detail::DeliveredEvent&, const detail::LiveCheck&) {
}

void FullScreenAd::deliver(const detail::DeliveredEvent& event) {
    // Taken before a handler runs, since a handler may destroy this ad, and passed on to
    // deliverOwn() so that derived classes raise under the same check.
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
            deliverOwn(event, alive);
            break;
    }
}

}  // namespace engine::ads

/*
 * Ties one banner to a placement on the network. Calls go to the core under the handle's id, and
 * events come back through the callback given to the handle, where deliver() turns them into the
 * banner's public events.
 */
#include "platform/services/ads/banner_view.h"

#include "platform/services/ads/mobile_ads.h"
#include "platform/services/ads/network_core.h"

namespace engine::ads {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : BannerView(MobileAds::network(), std::move(adUnitId), size, position) {
}

BannerView::BannerView(AdNetwork& network, std::string adUnitId, AdSize size, AdPosition position)
    : size_(size),
      position_(position),
      handle_(network, AdFormat::Banner, std::move(adUnitId),
              [this](const detail::DeliveredEvent& event) { deliver(event); }) {
    // The core gets the layout here, before a load can be requested through this object.
    handle_.core().setBannerLayout(handle_.id(), size_, position_);
}

BannerView::~BannerView() {
    // This also runs after an explicit destroy(), so release() has to accept a second call.
    destroy();
}

void BannerView::load(const AdRequest& request) {
    handle_.core().load(handle_.id(), request);
}

void BannerView::show() {
    handle_.core().setBannerHidden(handle_.id(), false);
}

void BannerView::hide() {
    handle_.core().setBannerHidden(handle_.id(), true);
}

void BannerView::destroy() {
    handle_.release();
}

bool BannerView::isVisible() const {
    return state().visible;
}

BannerState BannerView::state() const {
    return handle_.core().bannerState(handle_.id());
}

void BannerView::deliver(const detail::DeliveredEvent& event) {
    switch (event.kind) {
        case detail::EventKind::Loaded:
            // A handler may destroy this banner, so raise() is given a live check and a snapshot
            // instead of the event member itself.
            detail::raise(handle_.liveCheck(), OnAdLoaded.snapshot());
            break;
        case detail::EventKind::FailedToLoad:
            detail::raise(handle_.liveCheck(), OnAdFailedToLoad.snapshot(), event.message);
            break;
        // The remaining event kinds have no counterpart among a banner's public events and are
        // ignored.
        default:
            break;
    }
}

}  // namespace engine::ads

/*
 * Ties an ad object's registration to the handle's lifetime. The shared core_ keeps the network's
 * state alive for handles that outlast their AdNetwork.
 */
#include "platform/services/ads/placement_handle.h"

#include "platform/services/ads/network_core.h"

namespace engine::ads::detail {

PlacementHandle::PlacementHandle(AdNetwork& network, AdFormat format, std::string adUnitId,
                                 Dispatch dispatch)
    : core_(network.core_), adUnitId_(std::move(adUnitId)) {
    id_ = core_->addPlacement(format, adUnitId_, std::move(dispatch));
}

PlacementHandle::~PlacementHandle() {
    release();
}

void PlacementHandle::release() {
    // Repeating this is harmless: a removed id is no longer found.
    core_->removePlacement(id_);
}

}  // namespace engine::ads::detail

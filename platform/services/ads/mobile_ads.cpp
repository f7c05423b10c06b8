/*
 * Holds the process's one AdNetwork in a function-local static slot that the static calls share.
 * network() fills an empty slot, so initialize() and update() work without a prior configure().
 */
#include "platform/services/ads/mobile_ads.h"

#include <memory>

namespace engine::ads {
namespace {

std::unique_ptr<AdNetwork>& processNetwork() {
    static std::unique_ptr<AdNetwork> network;
    return network;
}

}  // namespace

void MobileAds::initialize(std::string appId,
                           std::function<void(const InitializationStatus&)> onInitComplete) {
    network().initialize(std::move(appId), std::move(onInitComplete));
}

AdNetwork& MobileAds::network() {
    auto& slot = processNetwork();
    if (!slot) slot = std::make_unique<AdNetwork>();
    return *slot;
}

AdNetwork& MobileAds::configure(NetworkConfig config) {
    auto& slot = processNetwork();
    // The assignment destroys the previous AdNetwork, so references handed out earlier dangle and
    // callers must fetch network() again.
    slot = std::make_unique<AdNetwork>(std::move(config));
    return *slot;
}

void MobileAds::update(float nowSec) {
    network().update(nowSec);
}

}  // namespace engine::ads

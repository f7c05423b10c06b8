/*
 * Gives the game one object to drive the simulated network with. Each call passes straight to the
 * NetworkCore made in the constructor, and nothing is cached here, so a getter reports what the
 * core holds at that moment.
 */
#include "platform/services/ads/ad_network.h"

#include "platform/services/ads/network_core.h"

namespace engine::ads {

AdNetwork::AdNetwork(NetworkConfig config)
    : core_(std::make_shared<detail::NetworkCore>(std::move(config))) {
}

// Drops only this object's reference; the core itself is destroyed when the last shared_ptr to it
// goes.
AdNetwork::~AdNetwork() = default;

void AdNetwork::initialize(std::string appId,
                           std::function<void(const InitializationStatus&)> onInitComplete) {
    core_->initialize(std::move(appId), std::move(onInitComplete));
}

void AdNetwork::update(float nowSec) {
    core_->update(nowSec);
}

float AdNetwork::now() const {
    // Callers get the same float type that update() takes, whatever type the core keeps its clock
    // in.
    return static_cast<float>(core_->now());
}

void AdNetwork::setHouseAds(std::vector<HouseAd> houseAds) {
    core_->setHouseAds(std::move(houseAds));
}

void AdNetwork::setFill(bool fill) {
    core_->setFill(fill);
}

bool AdNetwork::fill() const {
    return core_->fill();
}

void AdNetwork::setLoadDelay(float sec) {
    core_->setLoadDelay(sec);
}

float AdNetwork::loadDelay() const {
    return core_->loadDelay();
}

bool AdNetwork::finishShowing() {
    return core_->finishShowing();
}

bool AdNetwork::closeShowing() {
    return core_->closeShowing();
}

bool AdNetwork::tapClose() {
    return core_->tapClose();
}

OverlayState AdNetwork::overlayState() const {
    return core_->overlayState();
}

std::vector<BannerState> AdNetwork::bannerStates() const {
    return core_->bannerStates();
}

std::string AdNetwork::stateJson() const {
    return core_->stateJson();
}

}  // namespace engine::ads

/*
 * Collects test devices and keywords through chained calls; build() copies both lists, so a
 * builder can be extended and reused without changing requests already built.
 */
#include "platform/services/ads/ad_request.h"

#include <utility>

namespace engine::ads {

AdRequest::Builder& AdRequest::Builder::addTestDevice(std::string deviceId) {
    testDevices_.push_back(std::move(deviceId));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string keyword) {
    keywords_.push_back(std::move(keyword));
    return *this;
}

AdRequest AdRequest::Builder::build() const {
    AdRequest request;
    request.testDevices_ = testDevices_;
    request.keywords_ = keywords_;
    return request;
}

}  // namespace engine::ads

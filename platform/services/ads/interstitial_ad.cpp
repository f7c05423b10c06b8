/*
 * Fixes the format that FullScreenAd is built with; the shorter constructor delegates to the other
 * with the process's network.
 */
#include "platform/services/ads/interstitial_ad.h"

#include "platform/services/ads/mobile_ads.h"

namespace engine::ads {

InterstitialAd::InterstitialAd(std::string adUnitId)
    : InterstitialAd(MobileAds::network(), std::move(adUnitId)) {
}

InterstitialAd::InterstitialAd(AdNetwork& network, std::string adUnitId)
    : FullScreenAd(network, AdFormat::Interstitial, std::move(adUnitId)) {
}

}  // namespace engine::ads

#pragma once
// An interstitial: a full-screen house ad with a close control, shown once per load.

#include <string>

#include "platform/services/ads/full_screen_ad.h"

namespace engine::ads {

/// One interstitial ad object: OnAdLoaded, OnAdFailedToLoad, OnAdOpening (the overlay has
/// opened) and OnAdClosed (the overlay was closed).
class InterstitialAd final : public FullScreenAd {
  public:
    /// An interstitial for `adUnitId` on the process's network (MobileAds::network()).
    explicit InterstitialAd(std::string adUnitId);
    /// An interstitial for `adUnitId` on `network`.
    InterstitialAd(AdNetwork& network, std::string adUnitId);

    /// Opens the ad as the overlay (OnAdOpening); does nothing when not loaded or another ad shows.
    void show() { showPlacement(); }
};

}  // namespace engine::ads

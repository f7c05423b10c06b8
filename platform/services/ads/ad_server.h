#pragma once
// The network's side of a load: checks the identifiers, decides fill and picks a house ad.
// Pure: the same ticket always gives the same result, whatever thread runs it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ads/ad_types.h"

namespace engine::ads {

/// Everything the server needs to answer one load, copied on the main thread when it is requested.
struct LoadTicket {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    /// Whether initialize() was given a malformed application id (loads then fail).
    bool appIdRejected = false;
    /// The network's fill switch at request time.
    bool fill = true;
    /// The request registered this device as a test device.
    bool testDevice = false;
    std::vector<std::string> keywords;
    /// The creatives the network may serve (shared, never changed once handed out).
    std::shared_ptr<const std::vector<HouseAd>> houseAds;
    /// Drawn from the network's seeded generator when the load was requested.
    std::uint64_t seed = 0;
};

/// The answer to one load: a creative, or the reason there is none.
struct LoadResult {
    bool filled = false;
    HouseAd creative;
    bool testAd = false;
    /// Why the load failed; empty when filled.
    std::string message;
};

/// Message of a load that the network could not fill.
inline constexpr std::string_view kNoFillMessage = "No fill.";

/// Answers a load ticket.
LoadResult serveAd(const LoadTicket& ticket);
/// "ca-app-pub-" digits "/" digits.
bool isValidAdUnitId(std::string_view adUnitId);
/// "ca-app-pub-" digits "~" digits.
bool isValidAppId(std::string_view appId);
/// One of the network's sample ad units or its sample application id.
bool isSampleId(std::string_view id);

}  // namespace engine::ads

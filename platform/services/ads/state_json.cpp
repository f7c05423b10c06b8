// The network's state as one JSON line, for the QA `ads state` command and logs.

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/services/ads/network_core.h"

namespace engine::ads::detail {
namespace {

// Milliseconds are plenty for reading and keep 0.1f from printing as 0.10000000149011612.
double rounded(double sec) {
    // 0.1f widened to double, times 1000, is about 100.0000015; it rounds to 100 and divides back
    // to 0.1.
    return std::round(sec * 1000.0) / 1000.0;
}

nlohmann::ordered_json creativeJson(const HouseAd& ad) {
    nlohmann::ordered_json json;
    json["kind"] = toString(ad.kind);
    json["name"] = ad.name;
    return json;
}

}  // namespace

std::string NetworkCore::stateJson() const {
    // The ordered type keeps keys in insertion order, so the order of the assignments below is the
    // order in the output.
    nlohmann::ordered_json json;
    json["time"] = rounded(now_);
    json["appId"] = appId_;
    json["initialized"] = initialized_;
    json["fill"] = config_.fill;
    json["loadDelaySec"] = rounded(config_.loadDelaySec);

    auto placements = nlohmann::ordered_json::array();
    for (const auto& [id, placement] : placements_) {
        nlohmann::ordered_json entry;
        entry["id"] = id;
        entry["format"] = toString(placement.format);
        entry["adUnitId"] = placement.adUnitId;
        entry["state"] = toString(placement.state);
        // A placement keeps its creative after closing, failing or starting a reload, so the state
        // decides whether it is reported.
        const bool hasAd =
            placement.state == PlacementState::Loaded || placement.state == PlacementState::Showing;
        if (hasAd) {
            entry["creative"] = creativeJson(placement.creative);
            entry["testAd"] = placement.testAd;
        }
        // lastError survives until a later load is filled; checking the state keeps an old error
        // out of the output during a reload.
        if (placement.state == PlacementState::Failed) entry["error"] = placement.lastError;
        if (placement.format == AdFormat::Banner) {
            entry["position"] = toString(placement.position);
            entry["size"] = placement.size.smart ? std::string("smart")
                                                 : std::to_string(placement.size.width) + "x" +
                                                       std::to_string(placement.size.height);
            // The same rule as in bannerStateOf(); the two must change together.
            entry["visible"] = placement.state == PlacementState::Loaded && !placement.hidden;
        }
        placements.push_back(std::move(entry));
    }
    json["placements"] = std::move(placements);

    // Goes through overlayState() so the countdown and close availability match what the game is
    // told.
    const OverlayState overlay = overlayState();
    if (overlay.showing) {
        nlohmann::ordered_json entry;
        entry["id"] = overlay.placementId;
        entry["format"] = toString(overlay.format);
        entry["creative"] = creativeJson(overlay.creative);
        entry["secondsLeft"] = rounded(overlay.secondsLeft);
        entry["closeAvailable"] = overlay.closeAvailable;
        json["overlay"] = std::move(entry);
    } else {
        // The key is present even when nothing is showing, so readers can test for null rather
        // than for a missing key.
        json["overlay"] = nullptr;
    }
    // Without an indent argument dump() writes a single line. It throws if a string is not valid
    // UTF-8, so names and IDs must be.
    return json.dump();
}

}  // namespace engine::ads::detail

/*
 * Answers a load ticket by checking the application id, the ad unit id, the sample unit's format
 * and then fill, in that order; the first check that fails supplies the message. A ticket that
 * passes them all gets a creative picked from its house ads by its own seed. The identifier checks
 * share one shape test and differ only in the separator.
 */
#include "platform/services/ads/ad_server.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <random>
#include <utility>

#include "platform/services/ads/sample_ids.h"

namespace engine::ads {
namespace {

constexpr std::string_view kPrefix = "ca-app-pub-";

bool allDigits(std::string_view text) {
    // all_of is true for an empty range, so emptiness is tested first. The cast matters because
    // isdigit is undefined for negative char values.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// Splits at the first separator after the prefix, and both parts must be digits. With '/',
// "ca-app-pub-12/34" passes; "ca-app-pub-12/" fails on its empty tail, and "ca-app-pub-1/2/3"
// fails because the tail "2/3" holds a second separator.
bool hasShape(std::string_view id, char separator) {
    if (!id.starts_with(kPrefix)) return false;
    id.remove_prefix(kPrefix.size());
    const auto split = id.find(separator);
    if (split == std::string_view::npos) return false;
    return allDigits(id.substr(0, split)) && allDigits(id.substr(split + 1));
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The sample units only serve their own format, as the real network's do.
std::optional<AdFormat> sampleFormat(std::string_view adUnitId) {
    if (adUnitId == sample_ids::kBanner) return AdFormat::Banner;
    if (adUnitId == sample_ids::kInterstitial) return AdFormat::Interstitial;
    if (adUnitId == sample_ids::kRewarded) return AdFormat::Rewarded;
    return std::nullopt;
}

bool matchesKeyword(const HouseAd& ad, const std::vector<std::string>& keywords) {
    return std::any_of(keywords.begin(), keywords.end(), [&ad](const std::string& keyword) {
        return equalsIgnoreCase(keyword, toString(ad.kind)) || equalsIgnoreCase(keyword, ad.name);
    });
}

LoadResult failure(std::string message) {
    LoadResult result;
    result.message = std::move(message);
    return result;
}

}  // namespace

bool isValidAdUnitId(std::string_view adUnitId) {
    return hasShape(adUnitId, '/');
}

bool isValidAppId(std::string_view appId) {
    return hasShape(appId, '~');
}

bool isSampleId(std::string_view id) {
    return id == sample_ids::kApplication || sampleFormat(id).has_value();
}

LoadResult serveAd(const LoadTicket& ticket) {
    if (ticket.appIdRejected) return failure("Invalid application ID.");
    if (!isValidAdUnitId(ticket.adUnitId)) return failure("Invalid ad unit ID: " + ticket.adUnitId);
    // An id outside the three sample units yields nullopt and passes here for whichever format was
    // asked.
    if (auto format = sampleFormat(ticket.adUnitId); format && *format != ticket.format) {
        return failure("Ad unit doesn't match format: " + ticket.adUnitId);
    }
    if (!ticket.fill || !ticket.houseAds || ticket.houseAds->empty()) {
        return failure(std::string(kNoFillMessage));
    }

    // Targeting narrows the pool to matching creatives; with no match any creative may serve.
    const std::vector<HouseAd>& all = *ticket.houseAds;
    // Points into the ticket's own list, which outlives this call, and keeps its order, so an
    // index means the same creative on each run.
    std::vector<const HouseAd*> pool;
    if (!ticket.keywords.empty()) {
        for (const HouseAd& ad : all) {
            // An ad that matches several keywords still enters the pool once, so it gains no extra
            // weight.
            if (matchesKeyword(ad, ticket.keywords)) pool.push_back(&ad);
        }
    }
    if (pool.empty()) {
        for (const HouseAd& ad : all) pool.push_back(&ad);
    }

    // Modulo of the raw 64-bit draw, not a std distribution: the pick must be the same on every
    // standard library.
    std::mt19937_64 generator(ticket.seed);
    // A draw of 11 over a pool of 4 picks index 3. The pool can't be empty here, because an empty
    // creative list has already returned, so the modulo never divides by zero.
    const auto index = static_cast<std::size_t>(generator() % pool.size());

    LoadResult result;
    result.filled = true;
    result.creative = *pool[index];
    result.testAd = ticket.testDevice || isSampleId(ticket.adUnitId);
    return result;
}

}  // namespace engine::ads

#pragma once
// The ad network's published sample identifiers. They are public test ids, not secrets: they
// always serve test ads. A game's real identifiers are configuration and never built in here.

#include <string_view>

namespace engine::ads::sample_ids {

/// Sample application identifier.
inline constexpr std::string_view kApplication = "ca-app-pub-3940256099942544~3347511713";
/// Sample banner ad unit.
inline constexpr std::string_view kBanner = "ca-app-pub-3940256099942544/6300978111";
/// Sample interstitial ad unit.
inline constexpr std::string_view kInterstitial = "ca-app-pub-3940256099942544/1033173712";
/// Sample rewarded ad unit.
inline constexpr std::string_view kRewarded = "ca-app-pub-3940256099942544/5224354917";

}  // namespace engine::ads::sample_ids

#pragma once
// The ads manager's enumerations and the names scenes, `call` and `inspect` use for them.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/field_codec.h"
#include "platform/services/ads/ad_types.h"

namespace Brindle::GooglesAdsMediation {

/// What a rewarded video grants; the value travels unchanged from the request to the result.
enum class RewardType : std::int32_t {
    Replay = 0,
    Gold = 1,
    Coin = 2,
    DoubleRewards = 3,
    Health = 4
};

/// How a rewarded video ended for its viewer.
enum class RewardedVideoResult : std::int32_t { Completed = 0, Failed = 1, Skipped = 2 };

/// The platform the manager was made for; nothing depends on it.
enum class PlatformType : std::int32_t { Android = 0, iOS = 1 };

}  // namespace Brindle::GooglesAdsMediation

namespace engine {

/// Member names of RewardType.
template <>
struct EnumNames<Brindle::GooglesAdsMediation::RewardType> {
    static constexpr std::array<std::string_view, 5> names = {"Replay", "Gold", "Coin",
                                                              "DoubleRewards", "Health"};
};

/// Member names of RewardedVideoResult.
template <>
struct EnumNames<Brindle::GooglesAdsMediation::RewardedVideoResult> {
    static constexpr std::array<std::string_view, 3> names = {"Completed", "Failed", "Skipped"};
};

/// Member names of PlatformType.
template <>
struct EnumNames<Brindle::GooglesAdsMediation::PlatformType> {
    static constexpr std::array<std::string_view, 2> names = {"Android", "iOS"};
};

/// Banner positions as the SDK names them, for the manager's position fields.
template <>
struct EnumNames<engine::ads::AdPosition> {
    static constexpr std::array<std::string_view, 7> names = {
        "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
};

}  // namespace engine

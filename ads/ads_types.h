#pragma once
// The ads manager's enumerations and the names scenes, `call` and `inspect` use for them.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/field_codec.h"
#include "platform/services/ads/ad_types.h"

namespace Brindle::GooglesAdsMediation {

/// What a rewarded video grants; the value travels unchanged from the request to the result.
ENGINE_NAMED_ENUM(RewardType, std::int32_t, Replay, Gold, Coin, DoubleRewards, Health)

/// How a rewarded video ended for its viewer.
ENGINE_NAMED_ENUM(RewardedVideoResult, std::int32_t, Completed, Failed, Skipped)

/// The platform the manager was made for; nothing depends on it.
ENGINE_NAMED_ENUM(PlatformType, std::int32_t, Android, iOS)

}  // namespace Brindle::GooglesAdsMediation

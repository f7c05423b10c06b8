#pragma once
// Currency and XP sums that stop at the 32-bit limits instead of wrapping round.

#include <cstdint>
#include <limits>

namespace StoreManagement {

/// `a + b`, held at the int32 minimum or maximum when the true sum lies outside them.
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace StoreManagement

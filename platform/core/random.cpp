#include "platform/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Random::rangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
}

float Random::rangeFloat(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive)) return minInclusive;
    // Draw on a fine integer grid so both ends are reachable, as the game's delays expect.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    float t = static_cast<float>(dist(engine_)) / static_cast<float>(kSteps);
    // Rounding of min + span * t can step just past either end; the ends are promised.
    return std::clamp(minInclusive + (maxInclusive - minInclusive) * t, minInclusive, maxInclusive);
}

std::optional<std::size_t> Random::pickIndex(std::size_t count) {
    if (count == 0) return std::nullopt;
    std::uniform_int_distribution<std::size_t> dist(0, count - 1);
    return dist(engine_);
}

}  // namespace engine

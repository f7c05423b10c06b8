#pragma once
// Seedable random numbers with the game's range rules.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace engine {

/// The engine's random source. Main thread only; seed it for repeatable runs.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x0b1a5eedULL) : engine_(seed) {}

    void seed(std::uint64_t value) { engine_.seed(value); }
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int rangeInt(int minInclusive, int maxExclusive);
    /// Real number in [minInclusive, maxInclusive], both ends possible.
    float rangeFloat(float minInclusive, float maxInclusive);
    /// Every random pick from a list goes through here: an index into a list of `count`
    /// elements, or nothing when the list is empty (never an out-of-range read).
    std::optional<std::size_t> pickIndex(std::size_t count);
    /// A copy of a random element, or nothing for an empty list.
    template <class T>
    std::optional<T> pick(const std::vector<T>& items) {
        auto index = pickIndex(items.size());
        if (!index) return std::nullopt;
        return items[*index];
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine

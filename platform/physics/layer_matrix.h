#pragma once
// Which layers collide with which: a symmetric 32x32 table, every pair colliding by default. It
// filters contacts (collisions and triggers alike); ray casts and point queries use their own
// masks instead.

#include <array>
#include <cstdint>

namespace engine {

/// Symmetric collide/ignore table over layers 0..31.
class LayerMatrix {
  public:
    /// Every pair collides.
    LayerMatrix() { rows_.fill(0xffffffffu); }

    /// True when colliders on layers `a` and `b` may touch; false for numbers outside 0..31.
    bool collides(int a, int b) const {
        if (!valid(a) || !valid(b)) return false;
        return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
    }
    /// Sets the pair (a, b) and (b, a); false (and no change) for numbers outside 0..31.
    bool set(int a, int b, bool collide) {
        if (!valid(a) || !valid(b)) return false;
        setBit(a, b, collide);
        setBit(b, a, collide);
        return true;
    }
    /// Mask of the layers that collide with `layer`; 0 for numbers outside 0..31.
    std::uint32_t maskFor(int layer) const {
        return valid(layer) ? rows_[static_cast<std::size_t>(layer)] : 0u;
    }
    bool operator==(const LayerMatrix&) const = default;

  private:
    static constexpr bool valid(int layer) { return layer >= 0 && layer < 32; }
    void setBit(int row, int col, bool on) {
        std::uint32_t bit = std::uint32_t{1} << col;
        auto& r = rows_[static_cast<std::size_t>(row)];
        r = on ? (r | bit) : (r & ~bit);
    }

    std::array<std::uint32_t, 32> rows_{};
};

}  // namespace engine

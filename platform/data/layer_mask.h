#pragma once
// A set of physics layers for ray casts. Scene data writes it as a list of layer names
// (["Default", "Target", "Enemy", "Hurdle"]) or as the raw 32-bit mask number.

#include <cstdint>
#include <string_view>

#include "platform/core/field_codec.h"

namespace engine {

/// Bits of the layers a query tests.
struct LayerMask {
    /// One bit per layer (bit n is layer n).
    std::uint32_t value = 0;

    /// Whether layer `layer` is in the mask.
    bool contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (std::uint32_t{1} << layer)) != 0;
    }
    /// Same bits.
    bool operator==(const LayerMask&) const = default;
};

/// The number of the game's layer called `name` ("Target", "Enemy", "Hurdle", ...), or -1.
int layerNumber(std::string_view name);

/// Written as the names of its layers (numbers for unnamed ones); read from names or a number.
template <>
struct FieldCodec<LayerMask> {
    static Json kind() { return "layer mask"; }
    static Json write(const LayerMask& mask, WriteContext&);
    static void read(const Json& j, LayerMask& mask, ReadContext&);
};

}  // namespace engine

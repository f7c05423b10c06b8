#pragma once
// A colour of four 8-bit channels, as decals keep their fixed tint. Scene data writes it as
// [r, g, b, a] with each channel 0..255, or "#rrggbb" / "#rrggbbaa".

#include <cstdint>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace engine {

/// Four 8-bit channels; opaque white unless set.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    /// Same channels.
    bool operator==(const Color32&) const = default;
    /// Each channel over 255.
    Color toColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
};

/// Written as [r, g, b, a] integers; read from that or a "#rrggbb[aa]" string.
template <>
struct FieldCodec<Color32> {
    static Json kind() { return "color32"; }
    static Json write(const Color32& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void read(const Json& j, Color32& c, ReadContext&);
};

}  // namespace engine

#pragma once
// A sprite: part of a texture, by resource path, with an optional nine-slice border.
// Scene data: "art/ui/star.png" or {"texture": "art/ui/panel.png", "rect": [x, y, w, h],
// "border": [left, bottom, right, top]} (rect and border in texels, rect origin top left).

#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace engine {

/// Nine-slice margins in texels.
struct SpriteBorder {
    /// Margin at each edge; zero everywhere means no slicing.
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    /// Whether any margin is set.
    constexpr bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

/// Part of a texture to draw.
struct Sprite {
    /// Resource path of the texture file (or a key added to the texture cache); "" for none.
    std::string texture;
    /// Texels of the texture to use (origin top left); zero size means the whole texture.
    Rect rect{};
    /// Nine-slice margins (texels).
    SpriteBorder border{};

    /// No texture: images draw a plain coloured rect.
    bool empty() const { return texture.empty(); }
    bool operator==(const Sprite&) const = default;
};

template <>
struct FieldCodec<Sprite> {
    static Json kind() { return "sprite"; }
    static Json write(const Sprite& s, WriteContext& w);
    static void read(const Json& j, Sprite& s, ReadContext& r);
};

}  // namespace engine

#pragma once
// A sprite as scene data: a texture by resource path and, for sprite sheets, the part of it to
// show.

#include <string>

#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace engine {

/// A texture resource path ("art/planets/Earth", ".png" optional) and a source rect in texels
/// (origin top left; zero size means the whole texture). An empty path shows nothing.
struct Sprite {
    /// Resource path inside the asset folders.
    std::string path;
    /// Part of the texture in texels; zero width or height means all of it.
    Rect rect{};

    /// True when no texture is named.
    bool empty() const { return path.empty(); }
    /// Whether the whole texture is shown.
    bool wholeTexture() const { return rect.width <= 0.0f || rect.height <= 0.0f; }
    bool operator==(const Sprite&) const = default;
};

/// Sprites read as a resource path string, as {"path": ..., "rect": [x, y, w, h]}, or null (none).
template <>
struct FieldCodec<Sprite> {
    /// A path string when the whole texture is shown, else {"path", "rect"}; null when empty.
    static Json write(const Sprite& sprite, WriteContext&);
    /// Rejects paths that could leave the asset folders and rects with negative sizes.
    static void read(const Json& j, Sprite& sprite, ReadContext&);
};

}  // namespace engine

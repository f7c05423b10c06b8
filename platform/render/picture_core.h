#pragma once
// The inner part of a kept picture that a software renderer can draw cheaply: a rect of fully
// opaque pixels (copied without blending) or of one see-through colour (blended at constant
// alpha, several times faster than SDL's per-pixel alpha blend). The rest of the picture, a ring
// around it, is blended as usual.

#include <cstdint>
#include <span>

#include "platform/render/image.h"

namespace engine {

/// A rect of whole pixels inside a picture.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

struct PictureCore {
    /// Empty when the picture has no core worth drawing apart.
    PixelRect rect;
    /// Every pixel in `rect` has this colour; alpha 255 means opaque.
    Rgba8 color;
    bool empty() const { return rect.width <= 0 || rect.height <= 0; }
};

/// The largest rect about the centre of `pixels` (ARGB, `width` x `height`, rows packed) whose
/// pixels are all opaque (when the centre pixel is) or all the centre pixel's colour. Empty when
/// that rect covers less than half the picture or the picture is small: drawing it apart would
/// not pay.
PictureCore findPictureCore(std::span<const std::uint32_t> pixels, int width, int height);

}  // namespace engine

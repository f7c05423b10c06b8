#pragma once
// CPU-side RGBA images: frames read back from the renderer, textures made in memory, PNG files.

#include <cstdint>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "platform/core/math.h"

namespace engine {

/// An 8-bit RGBA pixel.
struct Rgba8 {
    /// Channels, 0..255; alpha 255 is opaque.
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
};

/// Converts a 0..1 colour to 8-bit channels (clamped, rounded).
Rgba8 toRgba8(Color c);
/// Converts 8-bit channels to a 0..1 colour.
Color toColor(Rgba8 p);

/// A width x height image of RGBA pixels, rows top to bottom.
class Image {
  public:
    /// An empty image.
    Image() = default;
    /// An image filled with `fill`; sizes below zero count as zero.
    Image(int width, int height, Rgba8 fill = {0, 0, 0, 0});

    /// Size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Whether it has no pixels.
    bool empty() const { return width_ == 0 || height_ == 0; }

    /// The pixel at (x, y) from the top left; outside the image reads as transparent black.
    Rgba8 at(int x, int y) const;
    /// Sets the pixel at (x, y); outside the image is ignored.
    void set(int x, int y, Rgba8 p);
    /// Fills the pixel rectangle [x, x+w) x [y, y+h), clipped to the image.
    void fillRect(int x, int y, int w, int h, Rgba8 p);

    /// Raw bytes, 4 per pixel (R, G, B, A), width*4 per row.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

/// Loads a PNG (or any format SDL_image reads); the error names the file.
tl::expected<Image, std::string> loadImage(const std::string& path);
/// Writes `image` as PNG; the error names the file.
tl::expected<void, std::string> savePng(const Image& image, const std::string& path);

}  // namespace engine

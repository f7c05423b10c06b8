#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace orbitkick::test {

/// A PNG loaded through cairo, with straight-alpha pixel access for checks.
class PngImage {
  public:
    /// Loads `path`; ok() is false (and error() says why) when cairo cannot read it.
    explicit PngImage(const std::string& path);

    /// Whether the file loaded.
    bool ok() const { return ok_; }
    /// cairo's reason when not ok().
    const std::string& error() const { return error_; }
    /// Width in pixels (0 when not ok()).
    int width() const { return width_; }
    /// Height in pixels (0 when not ok()).
    int height() const { return height_; }
    /// Alpha 0..255 at (x, y).
    int alpha(int x, int y) const { return static_cast<int>(pixel(x, y) >> 24); }
    /// Premultiplied ARGB at (x, y) (opaque images report alpha 255).
    std::uint32_t pixel(int x, int y) const;
    /// Straight (un-premultiplied) channel 0..255: 0 red, 1 green, 2 blue.
    int channel(int x, int y, int c) const;

  private:
    struct Deleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    std::unique_ptr<cairo_surface_t, Deleter> surface_;
    bool ok_ = false;
    bool opaque_ = false;
    std::string error_;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    const unsigned char* data_ = nullptr;
};

}  // namespace orbitkick::test

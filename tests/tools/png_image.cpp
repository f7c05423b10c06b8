/*
 * Decodes a PNG once, in the constructor, and then answers pixel queries straight from cairo's own
 * surface memory. On failure the constructor returns early with ok_ false and data_ null, so
 * pixel() and channel() need ok() to be true and x and y inside the image.
 */
#include "png_image.h"

namespace orbitkick::test {

PngImage::PngImage(const std::string& path)
    : surface_(cairo_image_surface_create_from_png(path.c_str())) {
    const cairo_status_t status = cairo_surface_status(surface_.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        error_ = path + ": " + cairo_status_to_string(status);
        return;
    }
    const cairo_format_t format = cairo_image_surface_get_format(surface_.get());
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        error_ = path + ": unexpected pixel format";
        return;
    }
    opaque_ = format == CAIRO_FORMAT_RGB24;
    width_ = cairo_image_surface_get_width(surface_.get());
    height_ = cairo_image_surface_get_height(surface_.get());
    stride_ = cairo_image_surface_get_stride(surface_.get());
    data_ = cairo_image_surface_get_data(surface_.get());
    ok_ = true;
}

std::uint32_t PngImage::pixel(int x, int y) const {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data_ + static_cast<std::ptrdiff_t>(y) * stride_);
    const std::uint32_t p = row[x];
    // cairo leaves the top byte of an RGB24 pixel undefined, so alpha is forced to 255 here.
    return opaque_ ? (p | 0xff000000U) : p;
}

int PngImage::channel(int x, int y, int c) const {
    const std::uint32_t p = pixel(x, y);
    const int a = static_cast<int>(p >> 24);
    if (a == 0) return 0;
    const int shift = 16 - 8 * c;
    const int v = static_cast<int>((p >> shift) & 0xff);
    // Adding a / 2 rounds to nearest: v 64 at alpha 128 gives 16384 / 128 = 128.
    return (v * 255 + a / 2) / a;
}

}  // namespace orbitkick::test

#include "image.h"

#include <stdexcept>
#include <string>

namespace artgen {

Image::Image(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("artgen: cannot create a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " image");
    }
}

std::uint32_t* Image::row(int y) {
    unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
}

Canvas::Canvas(Image& image) : cr_(cairo_create(image.surface())) {
    if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("artgen: cannot create a drawing context");
    }
}

void writePng(const Image& image, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        throw std::runtime_error("artgen: cannot create folder " + path.parent_path().string() +
                                 ": " + ec.message());
    }
    cairo_surface_flush(image.surface());
    const cairo_status_t status = cairo_surface_write_to_png(image.surface(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("artgen: cannot write " + path.string() + ": " +
                                 cairo_status_to_string(status));
    }
}

void paintImage(cairo_t* cr, const Image& src, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    if (scale < 1.0) {
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    }
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace artgen

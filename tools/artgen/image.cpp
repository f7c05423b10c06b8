/*
 * Wraps cairo surfaces and contexts in owning objects and turns finished images into PNG files. An
 * Image holds the pixels, a Canvas draws on them, and writePng flushes the surface, converts its
 * pixels into a separate RGBA buffer and hands that to encodePng. Failures surface as
 * std::runtime_error; inside the encoder they travel by longjmp and a message buffer first, and
 * become exceptions only back in writePng.
 */
#include "image.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <stdexcept>
#include <string>

namespace artgen {

Image::Image(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    // cairo reports a failed creation through the surface's status, not a null pointer, so the
    // status is what must be tested. On a throw the already built surface_ member still releases
    // its surface.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("artgen: cannot create a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " image");
    }
}

std::uint32_t* Image::row(int y) {
    unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    // The stride counts bytes, so the offset is added to the byte pointer before the cast.
    // Widening y first keeps the product out of int range limits.
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
}

Canvas::Canvas(Image& image) : cr_(cairo_create(image.surface())) {
    if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("artgen: cannot create a drawing context");
    }
}

namespace {

// libpng reports errors by longjmp, so the encoder keeps only plain data on its stack.
struct PngError {
    char message[256];
};

// libpng requires that an error handler does not return. This one copies the message into the
// caller's PngError, then jumps to the setjmp in encodePng.
void onPngError(png_structp png, png_const_charp message) {
    auto* err = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(err->message, sizeof err->message, "%s", message);
    png_longjmp(png, 1);
}

// An empty handler replaces libpng's default one, which would print warnings to stderr.
void onPngWarning(png_structp, png_const_charp) {
}

bool encodePng(std::FILE* file, const unsigned char* rgba, int width, int height, PngError* err) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, err, onPngError, onPngWarning);
    if (png == nullptr) {
        std::snprintf(err->message, sizeof err->message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Any libpng error below lands here a second time with a nonzero setjmp result, so this branch
    // is the shared cleanup. No object with a destructor may live in this function, since the jump
    // would skip it.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Level 3 writes about three times faster than the default for ~15% larger files; the
    // whole asset build has to stay within a few seconds on a two-core machine.
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, rgba + static_cast<std::ptrdiff_t>(y) * width * 4);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void writePng(const Image& image, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        throw std::runtime_error("artgen: cannot create folder " + path.parent_path().string() +
                                 ": " + ec.message());
    }
    cairo_surface_flush(image.surface());
    // cairo keeps premultiplied ARGB in native words; PNG wants straight RGBA bytes.
    const int w = image.width();
    const int h = image.height();
    const unsigned char* data = cairo_image_surface_get_data(image.surface());
    const int stride = cairo_image_surface_get_stride(image.surface());
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        unsigned char* out = rgba.data() + static_cast<std::ptrdiff_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xffU;
            unsigned g = (p >> 8) & 0xffU;
            unsigned b = p & 0xffU;
            // Undoes the premultiplication, with a / 2 added to round to nearest: red 64 at alpha
            // 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 would divide by zero, and at 255 the
            // values are already straight.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            out[4 * x] = static_cast<unsigned char>(r);
            out[4 * x + 1] = static_cast<unsigned char>(g);
            out[4 * x + 2] = static_cast<unsigned char>(b);
            out[4 * x + 3] = static_cast<unsigned char>(a);
        }
    }
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw std::runtime_error("artgen: cannot write " + path.string() + ": " +
                                 std::strerror(errno));
    }
    PngError err{};
    if (!encodePng(file.get(), rgba.data(), w, h, &err)) {
        throw std::runtime_error("artgen: cannot write " + path.string() + ": " + err.message);
    }
    // Buffered bytes may reach the disk only now, and FileCloser drops the result of fclose, so
    // this is where a late write error can still be reported.
    if (std::fflush(file.get()) != 0) {
        throw std::runtime_error("artgen: cannot write " + path.string() + ": " +
                                 std::strerror(errno));
    }
}

void paintImage(cairo_t* cr, const Image& src, double x, double y, double scale) {
    cairo_save(cr);
    // Translating before scaling keeps x and y in the caller's units: at scale 0.5 and x = 10, a
    // 100 pixel wide source covers 10 to 60.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    if (scale < 1.0) {
        // The filter belongs to the source pattern, so it has to be set after the source is.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    }
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace artgen

#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace artgen {

/// Deleter so a cairo surface is owned by a unique_ptr.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

/// Deleter so a cairo context is owned by a unique_ptr.
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

/// An ARGB32 image surface that owns its pixels.
class Image {
  public:
    /// Creates a fully transparent image; throws if cairo cannot allocate it.
    Image(int width, int height);

    /// Width in pixels.
    int width() const { return width_; }
    /// Height in pixels.
    int height() const { return height_; }
    /// The cairo surface, owned by this image (do not destroy).
    cairo_surface_t* surface() const { return surface_.get(); }
    /// Premultiplied ARGB pixel at (x, y); call flush() after drawing first.
    std::uint32_t* row(int y);
    /// Finishes pending cairo drawing before direct pixel access.
    void flush() { cairo_surface_flush(surface_.get()); }
    /// Tells cairo the pixels were changed directly.
    void markDirty() { cairo_surface_mark_dirty(surface_.get()); }

  private:
    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
};

/// A drawing context on an image, destroyed with this object.
class Canvas {
  public:
    /// Opens a context on the image; the image must outlive the canvas.
    explicit Canvas(Image& image);
    /// The cairo context (do not destroy).
    cairo_t* cr() const { return cr_.get(); }
    /// Implicit use as a cairo context for the drawing helpers.
    operator cairo_t*() const { return cr_.get(); }

  private:
    std::unique_ptr<cairo_t, ContextDeleter> cr_;
};

/// Writes the image as 8-bit RGBA PNG, creating parent folders; throws naming the path on failure.
void writePng(const Image& image, const std::filesystem::path& path);

/// Draws `src` onto `dst` with its top left at (x, y), scaled by `scale`.
void paintImage(cairo_t* cr, const Image& src, double x, double y, double scale = 1.0);

}  // namespace artgen

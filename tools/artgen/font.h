#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace artgen {

/// The title font, loaded from its file (not looked up by name) so every machine draws the
/// same letters; owns the FreeType face and the cairo font face made from it. Destroy it only
/// after every drawing thread has finished (it empties cairo's font cache).
class FontFile {
  public:
    /// The bold DejaVu Sans shipped by Debian's fonts-dejavu-core.
    static constexpr const char* kTitleFont =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// Loads `path`; throws std::runtime_error naming the file if it cannot be read.
    explicit FontFile(const std::string& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    /// Makes this font the current one of `cr` at `size` pixels.
    void use(cairo_t* cr, double size) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace artgen

#include "font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace artgen {

struct FontFile::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
};

FontFile::FontFile(const std::string& path) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        throw std::runtime_error("artgen: cannot start FreeType");
    }
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
        FT_Done_FreeType(impl_->library);
        throw std::runtime_error("artgen: cannot load font " + path +
                                 " (install fonts-dejavu-core)");
    }
    impl_->cairoFace = cairo_ft_font_face_create_for_ft_face(impl_->face, 0);
}

FontFile::~FontFile() {
    cairo_font_face_destroy(impl_->cairoFace);
    // cairo's font cache may still refer to the face; empty it before FreeType lets go. Only
    // safe once no other thread draws, which is why main owns the one font.
    cairo_debug_reset_static_data();
    FT_Done_Face(impl_->face);
    FT_Done_FreeType(impl_->library);
}

void FontFile::use(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, impl_->cairoFace);
    cairo_set_font_size(cr, size);
}

}  // namespace artgen

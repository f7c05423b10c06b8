// Panels, buttons, bars, stars, the candy currency and the white tint pixel.
#include <cmath>

#include "jobs.h"
#include "shapes.h"

namespace artgen {
namespace {

void writePanel(const Output& out) {
    Image img(256, 256);
    Canvas cr(img);
    // Corners stay inside the 48 px nine-slice border.
    roundedRect(cr, 4, 4, 248, 248, 40);
    setColor(cr, hex(0x101433), 0.85);
    cairo_fill_preserve(cr);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, 0, 256);
    addStop(rim, 0.0, hex(0xc9d4ff), 0.95);
    addStop(rim, 1.0, hex(0x8a94e0), 0.7);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // Inner glow line along the top edge.
    roundedRect(cr, 10, 10, 236, 236, 34);
    cairo_pattern_t* inner = cairo_pattern_create_linear(0, 10, 0, 60);
    addStop(inner, 0.0, hex(0xffffff), 0.18);
    addStop(inner, 1.0, hex(0xffffff), 0.0);
    cairo_set_source(cr, inner);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_pattern_destroy(inner);
    out.png(img, "art/ui/panel.png");
}

struct ButtonColors {
    Rgb top;
    Rgb bottom;
    Rgb lip;
};

constexpr ButtonColors kBlue{hex(0x5fd8ff), hex(0x2f6dff), hex(0x1b3a9e)};
constexpr ButtonColors kGreen{hex(0x8cf06a), hex(0x27a83f), hex(0x136b2a)};
constexpr ButtonColors kRed{hex(0xff8a7a), hex(0xe0304c), hex(0x8c1430)};

/// A raised, glossy button face in the shape that `shape` adds (called with a y offset).
template <typename Shape>
void buttonFace(cairo_t* cr, const ButtonColors& c, double top, double height, Shape&& shape) {
    // The lip: the same shape, darker, a few pixels lower.
    shape(6.0);
    fillStroke(cr, c.lip, kInk, 4.0);
    shape(0.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + height);
    addStop(p, 0.0, c.top);
    addStop(p, 1.0, c.bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
}

void writeButton(const Output& out, const ButtonColors& c, const std::string& file) {
    Image img(256, 96);
    Canvas cr(img);
    const double x = 4;
    const double y = 4;
    const double w = 248;
    const double h = 82;
    buttonFace(cr, c, y, h, [&](double dy) { roundedRect(cr, x, y + dy, w, h, 38); });
    // Gloss on the upper half, inset so it never reaches the nine-slice corners' edge.
    roundedRect(cr, x + 16, y + 8, w - 32, h * 0.38, 16);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + 8, 0, y + 8 + h * 0.38);
    addStop(g, 0.0, hex(0xffffff), 0.55);
    addStop(g, 1.0, hex(0xffffff), 0.08);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    out.png(img, file);
}

void writeRoundButton(const Output& out) {
    Image img(128, 128);
    Canvas cr(img);
    buttonFace(cr, kBlue, 6, 110, [&](double dy) { circlePath(cr, 64, 59 + dy, 55); });
    ellipsePath(cr, 64, 32, 36, 18);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 14, 0, 50);
    addStop(g, 0.0, hex(0xffffff), 0.55);
    addStop(g, 1.0, hex(0xffffff), 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    out.png(img, "art/ui/button_round.png");
}

void writeXpBars(const Output& out) {
    Image back(512, 48);
    {
        Canvas cr(back);
        roundedRect(cr, 3, 3, 506, 42, 21);
        setColor(cr, hex(0x0b0f2a), 0.85);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x8a94e0), 0.8);
        cairo_set_line_width(cr, 4.0);
        cairo_stroke(cr);
        roundedRect(cr, 8, 8, 496, 12, 6);
        setColor(cr, hex(0x000000), 0.25);
        cairo_fill(cr);
    }
    out.png(back, "art/ui/xp_bar_back.png");
    Image fill(512, 48);
    {
        Canvas cr(fill);
        roundedRect(cr, 6, 6, 500, 36, 18);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, 42);
        addStop(p, 0.0, hex(0x8ff7ff));
        addStop(p, 0.5, hex(0x35c8ff));
        addStop(p, 1.0, hex(0x2a6dff));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        roundedRect(cr, 18, 9, 476, 10, 5);
        setColor(cr, hex(0xffffff), 0.45);
        cairo_fill(cr);
    }
    out.png(fill, "art/ui/xp_bar_fill.png");
}

void starShape(cairo_t* cr, double scale) {
    starPath(cr, 128, 134, 118 * scale, 56 * scale, 5, 0.0, 0.16);
}

void writeStars(const Output& out) {
    Image full(256, 256);
    {
        Canvas cr(full);
        starShape(cr, 1.0);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 20, 0, 250);
        addStop(p, 0.0, hex(0xfff08a));
        addStop(p, 0.5, hex(0xffc62e));
        addStop(p, 1.0, hex(0xf08a12));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, hex(0x9a4a06));
        cairo_set_line_width(cr, 8.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Bevel: a lighter inner star and a glint.
        starShape(cr, 0.62);
        setColor(cr, hex(0xfff6c0), 0.45);
        cairo_fill(cr);
        ellipsePath(cr, 98, 92, 22, 12, -0.6);
        setColor(cr, hex(0xffffff), 0.8);
        cairo_fill(cr);
    }
    out.png(full, "art/ui/star_full.png");
    Image empty(256, 256);
    {
        Canvas cr(empty);
        starShape(cr, 1.0);
        setColor(cr, hex(0x1a1f4a), 0.65);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x6d7bc4), 0.9);
        cairo_set_line_width(cr, 8.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    out.png(empty, "art/ui/star_empty.png");
}

void wrapperEnd(cairo_t* cr, int side, Rgb color) {
    // A pleated fan twisted shut at the candy's end, the same above and below.
    const double x0 = 64 + side * 30.0;
    const double y0 = 64.0;
    auto px = [&](double dx) { return x0 + side * dx; };
    cairo_new_path(cr);
    cairo_move_to(cr, px(-2), y0 - 7);
    cairo_line_to(cr, px(8), y0 - 5);
    cairo_line_to(cr, px(28), y0 - 24);
    cairo_line_to(cr, px(25), y0 - 11);
    cairo_line_to(cr, px(33), y0);
    cairo_line_to(cr, px(25), y0 + 11);
    cairo_line_to(cr, px(28), y0 + 24);
    cairo_line_to(cr, px(8), y0 + 5);
    cairo_line_to(cr, px(-2), y0 + 7);
    cairo_close_path(cr);
    fillStroke(cr, color, kInk, 4.0);
    cairo_new_path(cr);
    cairo_move_to(cr, px(10), y0 - 3);
    cairo_line_to(cr, px(24), y0 - 16);
    cairo_move_to(cr, px(11), y0);
    cairo_line_to(cr, px(27), y0);
    cairo_move_to(cr, px(10), y0 + 3);
    cairo_line_to(cr, px(24), y0 + 16);
    setColor(cr, hex(0xffffff), 0.5);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The twist itself.
    roundedRect(cr, x0 - (side > 0 ? 2 : 8), y0 - 8, 10, 16, 4);
    fillStroke(cr, darker(color, 0.2), kInk, 3.0);
}

void writeCandy(const Output& out) {
    Image img(128, 128);
    Canvas cr(img);
    cairo_translate(cr, 64, 64);
    cairo_rotate(cr, -0.35);
    cairo_translate(cr, -64, -64);
    wrapperEnd(cr, -1, hex(0x4fe0d0));
    wrapperEnd(cr, 1, hex(0xffd34a));
    ellipsePath(cr, 64, 64, 36, 28);
    cairo_pattern_t* p = cairo_pattern_create_radial(52, 50, 4, 64, 64, 40);
    addStop(p, 0.0, hex(0xffb3d6));
    addStop(p, 0.6, hex(0xff4f9a));
    addStop(p, 1.0, hex(0xc41f6c));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    ellipsePath(cr, 64, 64, 36, 28);
    cairo_clip(cr);
    // Candy-cane swirl stripes.
    for (int i = -3; i <= 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 64 + i * 16 - 20, 100);
        cairo_curve_to(cr, 64 + i * 16 - 4, 70, 64 + i * 16 + 4, 58, 64 + i * 16 + 20, 28);
        setColor(cr, hex(0xffffff), 0.75);
        cairo_set_line_width(cr, 6.0);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    ellipsePath(cr, 64, 64, 36, 28);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    ellipsePath(cr, 50, 50, 12, 6, -0.5);
    setColor(cr, hex(0xffffff), 0.85);
    cairo_fill(cr);
    out.png(img, "art/ui/candy.png");
}

void writeWhite(const Output& out) {
    Image img(8, 8);
    Canvas cr(img);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    out.png(img, "art/ui/white.png");
}

}  // namespace

void addUiPieceJobs(std::vector<Job>& jobs) {
    jobs.push_back({"ui", "panel", writePanel});
    jobs.push_back({"ui", "buttons", [](const Output& out) {
                        writeButton(out, kBlue, "art/ui/button.png");
                        writeButton(out, kGreen, "art/ui/button_green.png");
                        writeButton(out, kRed, "art/ui/button_red.png");
                        writeRoundButton(out);
                    }});
    jobs.push_back({"ui", "xp bars", writeXpBars});
    jobs.push_back({"ui", "stars", writeStars});
    jobs.push_back({"ui", "candy", writeCandy});
    jobs.push_back({"ui", "white", writeWhite});
}

}  // namespace artgen

// Aim crosshairs: three shapes as well as three colours, so they read without colour vision.
#include <cmath>
#include <numbers>

#include "jobs.h"
#include "shapes.h"

namespace artgen {
namespace {

const double kPi = std::numbers::pi;
constexpr double kC = 64.0;

/// Strokes the current path twice: a dark halo for contrast, then the colour.
void haloStroke(cairo_t* cr, Rgb color, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kInk, 0.7);
    cairo_set_line_width(cr, width + 6.0);
    cairo_stroke_preserve(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void writeDefault(const Output& out) {
    Image img(128, 128);
    Canvas cr(img);
    const Rgb color = hex(0xd8fbff);
    // A ring broken in four, with ticks pointing in, and a centre dot.
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2.0 + kPi / 4.0;
        cairo_new_sub_path(cr);
        cairo_arc(cr, kC, kC, 40.0, a - 0.55, a + 0.55);
    }
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2.0;
        cairo_move_to(cr, kC + 54.0 * std::cos(a), kC + 54.0 * std::sin(a));
        cairo_line_to(cr, kC + 30.0 * std::cos(a), kC + 30.0 * std::sin(a));
    }
    haloStroke(cr, color, 6.0);
    circlePath(cr, kC, kC, 6.0);
    setColor(cr, kInk, 0.7);
    cairo_fill(cr);
    circlePath(cr, kC, kC, 4.0);
    setColor(cr, hex(0x7fe9ff));
    cairo_fill(cr);
    out.png(img, "art/ui/crosshair_default.png");
}

void writeTarget(const Output& out) {
    Image img(128, 128);
    Canvas cr(img);
    const Rgb gold = hex(0xffd34a);
    // Four corner brackets of a lock-on square and a diamond in the middle.
    cairo_new_path(cr);
    const double e = 48.0;
    const double arm = 20.0;
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
            cairo_move_to(cr, kC + sx * e, kC + sy * (e - arm));
            cairo_line_to(cr, kC + sx * e, kC + sy * e);
            cairo_line_to(cr, kC + sx * (e - arm), kC + sy * e);
        }
    }
    haloStroke(cr, gold, 7.0);
    cairo_new_path(cr);
    cairo_move_to(cr, kC, kC - 18.0);
    cairo_line_to(cr, kC + 18.0, kC);
    cairo_line_to(cr, kC, kC + 18.0);
    cairo_line_to(cr, kC - 18.0, kC);
    cairo_close_path(cr);
    haloStroke(cr, hex(0x8ff06a), 5.0);
    circlePath(cr, kC, kC, 4.0);
    setColor(cr, gold);
    cairo_fill(cr);
    out.png(img, "art/ui/crosshair_target.png");
}

void writeEnemy(const Output& out) {
    Image img(128, 128);
    Canvas cr(img);
    const Rgb red = hex(0xff3b4f);
    // A warning octagon crossed by an X.
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4.0 + kPi / 8.0;
        const double x = kC + 48.0 * std::cos(a);
        const double y = kC + 48.0 * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    haloStroke(cr, red, 6.0);
    cairo_new_path(cr);
    cairo_move_to(cr, kC - 20.0, kC - 20.0);
    cairo_line_to(cr, kC + 20.0, kC + 20.0);
    cairo_move_to(cr, kC + 20.0, kC - 20.0);
    cairo_line_to(cr, kC - 20.0, kC + 20.0);
    haloStroke(cr, hex(0xff8a7a), 8.0);
    out.png(img, "art/ui/crosshair_enemy.png");
}

}  // namespace

void addCrosshairJobs(std::vector<Job>& jobs) {
    jobs.push_back({"ui", "crosshair default", writeDefault});
    jobs.push_back({"ui", "crosshair target", writeTarget});
    jobs.push_back({"ui", "crosshair enemy", writeEnemy});
}

}  // namespace artgen

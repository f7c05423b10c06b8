/*
 * Supplies path builders and painters for cairo drawing. The builders open a new sub-path without
 * clearing what is there, so shapes can be combined before one fill or stroke, and a caller
 * wanting a single shape must start with an empty path. The painters set their own source and use
 * up the path. The glow is built on the circle path, and the sparkle lays its cross over a glow.
 */
#include "shapes.h"

#include <cmath>
#include <numbers>

namespace artgen {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 38 by 20
    // box asked for 15 gets 10.
    const double r = std::min(radius, std::min(w, h) / 2.0);
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, pi / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2.0, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 1.5 * pi);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation, double roundness) {
    const double pi = std::numbers::pi;
    const int n = points * 2;
    auto vertex = [&](int i, double& x, double& y) {
        // Vertices alternate between outer and inner radius, starting with a tip pointing straight
        // up at zero rotation. Five points give ten vertices, 36 degrees apart.
        const double a = rotation - pi / 2.0 + pi * i / points;
        const double r = (i % 2 == 0) ? outer : inner;
        x = cx + r * std::cos(a);
        y = cy + r * std::sin(a);
    };
    cairo_new_sub_path(cr);
    if (roundness <= 0.0) {
        for (int i = 0; i < n; ++i) {
            double x = 0.0;
            double y = 0.0;
            vertex(i, x, y);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_close_path(cr);
        return;
    }
    // Rounded corners: cut each corner and bridge the cut with a quadratic-like curve.
    for (int i = 0; i <= n; ++i) {
        double px = 0.0, py = 0.0, x = 0.0, y = 0.0, nx = 0.0, ny = 0.0;
        vertex((i + n - 1) % n, px, py);
        vertex(i % n, x, y);
        vertex((i + 1) % n, nx, ny);
        // Cuts are fractions of the edge, smaller at the inner corners. A roundness of 0.25 takes
        // 25% and 15%, leaving 60% straight; above 0.625 the two cuts would overlap.
        const double t = (i % 2 == 0) ? roundness : roundness * 0.6;
        const double ax = x + (px - x) * t;
        const double ay = y + (py - y) * t;
        const double bx = x + (nx - x) * t;
        const double by = y + (ny - y) * t;
        // The first pass only sets the start, just past the first tip. The loop therefore runs to
        // n inclusive, coming back to that tip to draw its rounded corner.
        if (i == 0) {
            cairo_move_to(cr, bx, by);
        } else {
            cairo_line_to(cr, ax, ay);
            cairo_curve_to(cr, x, y, x, y, bx, by);
        }
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2.0;
    cairo_new_sub_path(cr);
    // Starts at the bottom tip and goes up the left side to the notch. For size 100 the tip is 45
    // below the centre and the notch 22.5 above it.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.05, cx - s * 0.95, cy - s * 1.05, cx,
                   cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.95, cy - s * 1.05, cx + s * 1.3, cy + s * 0.05, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Neither radius may be zero, since cairo puts the context into an error state on a zero
    // scale.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr);
    // Path points are transformed as they are added, so the ellipse survives the restore, and a
    // later stroke keeps an even line width.
    cairo_restore(cr);
}

void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double width, double fillAlpha) {
    setColor(cr, fill, fillAlpha);
    // Keeps the path for the stroke, whose inner half covers the edge of the fill. The alpha
    // affects the fill only.
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillGradientStroke(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, Rgb line,
                        double width) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0.0, y0, 0.0, y1);
    addStop(p, 0.0, top);
    addStop(p, 1.0, bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so this releases only the local
    // one.
    cairo_pattern_destroy(p);
    setColor(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgb color, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, radius);
    addStop(p, 0.0, color, alpha);
    // The stops fall off faster than a straight ramp: an alpha of 0.8 drops to 0.44 at a quarter
    // of the radius and 0.12 at 0.6.
    addStop(p, 0.25, color, alpha * 0.55);
    addStop(p, 0.6, color, alpha * 0.15);
    addStop(p, 1.0, color, 0.0);
    cairo_set_source(cr, p);
    circlePath(cr, cx, cy, radius);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void sparkle(cairo_t* cr, double cx, double cy, double radius, Rgb color, double alpha) {
    glow(cr, cx, cy, radius * 0.55, color, alpha * 0.8);
    setColor(cr, color, alpha);
    // Sets how far the curves are pinched toward the centre. At radius 100 this is 12, and each
    // curve passes about 19 from the centre on both axes.
    const double w = radius * 0.12;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - radius);
    cairo_curve_to(cr, cx + w * 0.4, cy - w, cx + w, cy - w * 0.4, cx + radius, cy);
    cairo_curve_to(cr, cx + w, cy + w * 0.4, cx + w * 0.4, cy + w, cx, cy + radius);
    cairo_curve_to(cr, cx - w * 0.4, cy + w, cx - w, cy + w * 0.4, cx - radius, cy);
    cairo_curve_to(cr, cx - w, cy - w * 0.4, cx - w * 0.4, cy - w, cx, cy - radius);
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace artgen

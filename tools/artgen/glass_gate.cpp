// The glass hurdle's shards and burst, and the switch's lamp in its two states.
#include <array>
#include <cmath>
#include <numbers>

#include "color.h"
#include "jobs.h"
#include "rng.h"
#include "shapes.h"

namespace artgen {
namespace {

const double kPi = std::numbers::pi;

/// One sliver of glass, white so the particles can tint it: a sharp uneven triangle with a bright
/// edge along its long side.
void writeShard(const Output& out) {
    Image img(64, 64);
    Canvas cr(img);
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 50);
    cairo_line_to(cr, 56, 10);
    cairo_line_to(cr, 36, 56);
    cairo_close_path(cr);
    setColor(cr, hex(0xffffff), 0.55);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xffffff), 0.95);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    // A glint across the face.
    cairo_move_to(cr, 20, 46);
    cairo_line_to(cr, 46, 22);
    setColor(cr, hex(0xffffff), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    out.png(img, "art/fx/glass_shard.png");
}

/// The moment of breaking: crack lines running out from the impact with a soft icy flash.
void writeBurst(const Output& out) {
    Image img(256, 256);
    Canvas cr(img);
    const double c = 128.0;
    glow(cr, c, c, 70, hex(0xdff8ff), 0.55);
    Rng rng(2718);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 11; ++i) {
        double a = 2.0 * kPi * i / 11 + rng.range(-0.18, 0.18);
        double x = c;
        double y = c;
        const double reach = rng.range(80.0, 118.0);
        cairo_move_to(cr, x, y);
        // Each crack bends a little at every step, as cracks in a pane do.
        for (double d = 0.0; d < reach; d += 22.0) {
            a += rng.range(-0.25, 0.25);
            x += 22.0 * std::cos(a);
            y += 22.0 * std::sin(a);
            cairo_line_to(cr, x, y);
        }
        setColor(cr, hex(0xe8fbff), 0.9);
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
    }
    // A ring of cross-cracks joining the spokes.
    circlePath(cr, c, c, 42);
    cairo_set_dash(cr, std::array<double, 2>{14.0, 9.0}.data(), 2, 0.0);
    setColor(cr, hex(0xffffff), 0.7);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    sparkle(cr, c, c, 26, hex(0xffffff), 0.95);
    out.png(img, "art/fx/glass_burst.png");
}

/// The switch's lamp: a round button with a power mark, bright green while it waits for its hit,
/// dark grey with a tick once it has been hit.
void writeLamp(const Output& out, bool ready) {
    Image img(128, 128);
    Canvas cr(img);
    const double c = 64.0;
    const Rgb body = ready ? hex(0x3dff90) : hex(0x59607a);
    const Rgb ink = ready ? hex(0x06331c) : hex(0x1c1f2b);
    if (ready) glow(cr, c, c, 62, body, 0.55);
    circlePath(cr, c, c, 42);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - 14, c - 14, 4, c, c, 44);
    addStop(p, 0.0, lighter(body, 0.55));
    addStop(p, 0.7, body);
    addStop(p, 1.0, darker(body, 0.35));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, ink);
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 9.0);
    setColor(cr, ink);
    if (ready) {
        // A power mark: an open ring with a bar through its gap.
        cairo_new_path(cr);
        cairo_arc(cr, c, c + 3, 20, -kPi / 2 + 0.65, -kPi / 2 - 0.65 + 2 * kPi);
        cairo_stroke(cr);
        cairo_move_to(cr, c, c - 24);
        cairo_line_to(cr, c, c - 2);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, c - 18, c + 2);
        cairo_line_to(cr, c - 5, c + 15);
        cairo_line_to(cr, c + 19, c - 13);
        cairo_stroke(cr);
    }
    out.png(img, ready ? "art/level/switch_ready.png" : "art/level/switch_used.png");
}

}  // namespace

void addGlassGateJobs(std::vector<Job>& jobs) {
    jobs.push_back({"effects", "glass shard", writeShard});
    jobs.push_back({"effects", "glass burst", writeBurst});
    jobs.push_back({"level", "switch lamp ready", [](const Output& o) { writeLamp(o, true); }});
    jobs.push_back({"level", "switch lamp used", [](const Output& o) { writeLamp(o, false); }});
}

}  // namespace artgen

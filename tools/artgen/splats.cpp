// Splat decals (white, so the game's random tints show true) and small flags for the
// side-view demo.
#include <cmath>
#include <numbers>
#include <string>

#include "jobs.h"
#include "rng.h"
#include "shapes.h"

namespace artgen {
namespace {

constexpr int kSplatSize = 192;
constexpr int kSplatCount = 4;

/// A wobbly closed blob around (cx, cy): `lobes` bumps of random height on radius `r`.
void blobPath(cairo_t* cr, Rng& rng, double cx, double cy, double r, int lobes) {
    constexpr int kSteps = 96;
    double phase[3] = {rng.range(0, 6.283), rng.range(0, 6.283), rng.range(0, 6.283)};
    double amount[3] = {rng.range(0.12, 0.22), rng.range(0.05, 0.12), rng.range(0.02, 0.06)};
    int freq[3] = {lobes, lobes * 2 + 1, lobes * 3 + 2};
    cairo_new_path(cr);
    for (int i = 0; i <= kSteps; ++i) {
        double a = 2.0 * std::numbers::pi * i / kSteps;
        double k = 1.0;
        for (int h = 0; h < 3; ++h) k += amount[h] * std::sin(freq[h] * a + phase[h]);
        double x = cx + std::cos(a) * r * k;
        double y = cy + std::sin(a) * r * k;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void writeSplat(const Output& out, int index) {
    Image img(kSplatSize, kSplatSize);
    Canvas cr(img);
    Rng rng(0x5a1a7 + static_cast<std::uint64_t>(index) * 977);
    const double c = kSplatSize / 2.0;
    // Thrown droplets first, so the main blob covers their inner ends.
    const int drops = 6 + index * 2;
    for (int i = 0; i < drops; ++i) {
        double a = rng.range(0, 2 * std::numbers::pi);
        double d = rng.range(48, 84);
        double r = rng.range(4, 11) * (1.0 - (d - 48) / 90.0);
        double x = c + std::cos(a) * d;
        double y = c + std::sin(a) * d;
        // A streak toward the centre joins each droplet to the splat.
        cairo_new_path(cr);
        cairo_move_to(cr, c + std::cos(a) * 30, c + std::sin(a) * 30);
        cairo_line_to(cr, x, y);
        cairo_set_line_width(cr, r * 0.9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_stroke(cr);
        circlePath(cr, x, y, r);
        cairo_fill(cr);
    }
    blobPath(cr, rng, c, c, 46 + index * 3, 5 + index);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    // A soft grey core gives the flat tint a little depth.
    glow(cr, c - 8, c - 10, 34, hex(0xd8d8d8), 0.5);
    out.png(img, "art/splats/splat_" + std::to_string(index) + ".png");
}

/// The cloth's gentle wave: the vertical shift at x of a flag 160 pixels wide.
double wave(double x) {
    return 6.0 * std::sin(x / 160.0 * 2 * std::numbers::pi);
}

/// Adds the path of the waved cloth between the rows `y0` and `y1`.
void clothPath(cairo_t* cr, double y0, double y1) {
    constexpr int kSteps = 32;
    cairo_new_path(cr);
    for (int i = 0; i <= kSteps; ++i) {
        double x = 8 + 144.0 * i / kSteps;
        cairo_line_to(cr, x, y0 + wave(x));
    }
    for (int i = kSteps; i >= 0; --i) {
        double x = 8 + 144.0 * i / kSteps;
        cairo_line_to(cr, x, y1 + wave(x));
    }
    cairo_close_path(cr);
}

struct FlagStyle {
    Rgb a;
    Rgb b;
    Rgb c;
    bool vertical;
};

void writeFlag(const Output& out, int index, FlagStyle style) {
    Image img(160, 112);
    Canvas cr(img);
    Rgb bands[3] = {style.a, style.b, style.c};
    // Three bands, waved by a gentle sine, with an ink outline.
    for (int band = 0; band < 3; ++band) {
        if (style.vertical) {
            double x0 = 8 + band * 48.0;
            double x1 = x0 + 48.0;
            cairo_new_path(cr);
            cairo_move_to(cr, x0, 8 + wave(x0));
            cairo_line_to(cr, x1, 8 + wave(x1));
            cairo_line_to(cr, x1, 104 + wave(x1));
            cairo_line_to(cr, x0, 104 + wave(x0));
            cairo_close_path(cr);
        } else {
            clothPath(cr, 8 + band * 32.0, 40 + band * 32.0);
        }
        setColor(cr, bands[band]);
        cairo_fill(cr);
    }
    clothPath(cr, 8, 104);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    out.png(img, "art/flags/flag_" + std::to_string(index) + ".png");
}

}  // namespace

void addSplatJobs(std::vector<Job>& jobs) {
    for (int i = 0; i < kSplatCount; ++i)
        jobs.push_back({"splats", "splat " + std::to_string(i),
                        [i](const Output& out) { writeSplat(out, i); }});
    const FlagStyle flags[] = {{hex(0xff5d7e), hex(0xffffff), hex(0x38d9c0), false},
                               {hex(0x3a4470), hex(0xffd25a), hex(0xff8a2a), true},
                               {hex(0x7fe9ff), hex(0x1a1033), hex(0xd3a6ff), false}};
    for (int i = 0; i < 3; ++i)
        jobs.push_back({"splats", "flag " + std::to_string(i),
                        [i, style = flags[i]](const Output& out) { writeFlag(out, i, style); }});
}

}  // namespace artgen

// Particles and bursts: spark, star, explosion sheet, rescue burst, smoke puff.
#include <cmath>
#include <numbers>

#include "jobs.h"
#include "rng.h"
#include "shapes.h"

namespace artgen {
namespace {

const double kPi = std::numbers::pi;

void writeSpark(const Output& out) {
    Image img(64, 64);
    Canvas cr(img);
    // The last stop sits at radius 31, one pixel short of the image edge, with zero alpha. Cairo
    // gradients extend their last stop outwards by default, so the paint leaves the corners
    // transparent and no square outline shows.
    cairo_pattern_t* p = cairo_pattern_create_radial(32, 32, 0, 32, 32, 31);
    // White so the renderer can tint it; a bright core with a long soft tail.
    addStop(p, 0.0, hex(0xffffff), 1.0);
    addStop(p, 0.12, hex(0xffffff), 0.9);
    addStop(p, 0.3, hex(0xffffff), 0.45);
    addStop(p, 0.6, hex(0xffffff), 0.12);
    addStop(p, 1.0, hex(0xffffff), 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    out.png(img, "art/fx/spark.png");
}

void writeStarParticle(const Output& out) {
    Image img(64, 64);
    Canvas cr(img);
    glow(cr, 32, 32, 24, hex(0xffffff), 0.5);
    starPath(cr, 32, 32, 30, 7, 4, 0.0, 0.15);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    out.png(img, "art/fx/star_particle.png");
}

// Cubic ease for t in 0..1, fast at first and flat at the end: t = 0.5 already gives 1 - 0.125 =
// 0.875.
double easeOut(double t) {
    return 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
}

// Each quarter of the heat range blends two colours, and neighbouring quarters share the colour at
// their border, so there is no jump. Heat 0.6 lands 0.4 of the way from orange to yellow. Input
// must be in 0..1, since mix does not clamp.
Rgb fireColor(double heat) {
    // heat 1 = white-hot, 0 = cooled to smoke.
    if (heat > 0.75) return mix(hex(0xffd95a), hex(0xfffbe8), (heat - 0.75) / 0.25);
    if (heat > 0.5) return mix(hex(0xff8a2a), hex(0xffd95a), (heat - 0.5) / 0.25);
    if (heat > 0.25) return mix(hex(0xc8323a), hex(0xff8a2a), (heat - 0.25) / 0.25);
    return mix(hex(0x3b2c4a), hex(0xc8323a), heat / 0.25);
}

// Draws one moment of the blast, back to front: smoke, shock ring, fire, flash, sparks. The
// generators are rebuilt from fixed seeds on each call, so a blob or spark keeps its angle and
// relative size from frame to frame and seems to move instead of flicker.
void explosionFrame(cairo_t* cr, double cx, double cy, double t) {
    Rng rng(4242);
    const double r = 26.0 + 84.0 * easeOut(t);
    // Smoke ring grows behind the fire and lingers.
    if (t > 0.25) {
        // s restarts the clock at 0 when t passes 0.25. Alpha climbs to its 0.55 peak near t =
        // 0.57, then holds at about 0.17 from t = 0.83 on, because the sine stops at 0.9 pi and
        // does not return to zero.
        const double s = (t - 0.25) / 0.75;
        const double alpha = 0.55 * std::sin(std::min(1.0, s * 1.3) * kPi * 0.9);
        // Smoke appears only in later frames, so it has its own generator: taking numbers from rng
        // would shift the fire blobs as soon as smoke starts.
        Rng smoke(99);
        for (int i = 0; i < 12; ++i) {
            const double a = 2.0 * kPi * i / 12 + smoke.range(-0.2, 0.2);
            const double d = r * smoke.range(0.55, 0.85);
            const double br = r * smoke.range(0.3, 0.45);
            const double x = cx + d * std::cos(a);
            const double y = cy + d * std::sin(a) - 10.0 * s;
            cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, br);
            addStop(p, 0.0, hex(0x5a4a6e), alpha);
            addStop(p, 0.7, hex(0x3a2f4e), alpha * 0.6);
            addStop(p, 1.0, hex(0x3a2f4e), 0.0);
            cairo_set_source(cr, p);
            circlePath(cr, x, y, br);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
    // Shock ring.
    const double ringR = 30.0 + 96.0 * easeOut(std::min(1.0, t * 1.4));
    const double ringA = std::max(0.0, 1.0 - t * 1.5);
    if (ringA > 0.0) {
        circlePath(cr, cx, cy, ringR);
        setColor(cr, hex(0xff9a3c), ringA * 0.3);
        cairo_set_line_width(cr, 8.0 + 18.0 * (1.0 - t));
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xffe08a), ringA * 0.9);
        cairo_set_line_width(cr, 3.0 + 7.0 * (1.0 - t));
        cairo_stroke(cr);
    }
    // Fire blobs cool from the outside in.
    const double heatBase = 1.0 - t;
    for (int i = 0; i < 16; ++i) {
        const double a = rng.range(0.0, 2.0 * kPi);
        const double d = r * rng.range(0.0, 0.42);
        const double br = r * rng.range(0.36, 0.6) * (1.0 - 0.4 * t);
        const double x = cx + d * std::cos(a);
        const double y = cy + d * std::sin(a);
        // Blobs further out are cooler. At t = 0.3125 a blob in the centre gets 0.9375, and one at
        // the largest distance, 0.42 r, gets 0.7275. The clamp keeps the value in the range
        // fireColor expects.
        const double heat = std::clamp(heatBase + 0.25 - d / r * 0.5, 0.0, 1.0);
        const double alpha = t < 0.7 ? 1.0 : std::max(0.0, 1.0 - (t - 0.7) / 0.3);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, br);
        addStop(p, 0.0, fireColor(heat), alpha);
        addStop(p, 0.6, fireColor(heat * 0.7), alpha * 0.85);
        addStop(p, 1.0, fireColor(heat * 0.4), 0.0);
        cairo_set_source(cr, p);
        circlePath(cr, x, y, br);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // White-hot flash at the start.
    if (t < 0.4) glow(cr, cx, cy, 40.0 + 60.0 * t, hex(0xffffff), 1.0 - t / 0.4);
    // Sparks fly out and fade.
    Rng sparks(7);
    for (int i = 0; i < 18; ++i) {
        const double a = sparks.range(0.0, 2.0 * kPi);
        const double speed = sparks.range(0.7, 1.15);
        const double d0 = 20.0 + 100.0 * speed * easeOut(t);
        const double len = 16.0 * (1.0 - t) + 3.0;
        // All sparks share this fade, which reaches zero at t = 0.83, so the last of the eight
        // frames draws none.
        const double alpha = std::max(0.0, 1.0 - t * 1.2);
        if (alpha <= 0.0) continue;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + d0 * std::cos(a), cy + d0 * std::sin(a));
        cairo_line_to(cr, cx + (d0 - len) * std::cos(a), cy + (d0 - len) * std::sin(a));
        setColor(cr, hex(0xffe08a), alpha);
        cairo_set_line_width(cr, 4.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void writeExplosion(const Output& out) {
    constexpr int kFrames = 8;
    Image img(256 * kFrames, 256);
    Canvas cr(img);
    for (int f = 0; f < kFrames; ++f) {
        cairo_save(cr);
        // The shock ring and the fastest sparks reach past the 128 pixel half cell, so the clip
        // keeps them out of the next frame. Clips only intersect; without the restore the second
        // cell would be clipped to nothing.
        cairo_rectangle(cr, 256.0 * f, 0, 256, 256);
        cairo_clip(cr);
        // Time is sampled mid-frame, from 0.0625 to 0.9375, so no cell is spent on the fully faded
        // end.
        explosionFrame(cr, 256.0 * f + 128.0, 128.0, (f + 0.5) / kFrames);
        cairo_restore(cr);
    }
    out.png(img, "art/fx/explosion.png");
}

void writeSaved(const Output& out) {
    Image img(256, 256);
    Canvas cr(img);
    const double c = 128.0;
    glow(cr, c, c, 120.0, hex(0xffd36b), 0.35);
    // Ring with a gold-to-pink sweep.
    circlePath(cr, c, c, 78.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(40, 40, 216, 216);
    addStop(p, 0.0, hex(0xfff1a6));
    addStop(p, 0.5, hex(0xffc34a));
    addStop(p, 1.0, hex(0xff6fae));
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 12.0);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    circlePath(cr, c, c, 62.0);
    setColor(cr, hex(0xffffff), 0.5);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = 2.0 * kPi * i / 8 - kPi / 2.0;
        const double x = c + 102.0 * std::cos(a);
        const double y = c + 102.0 * std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // At the top, a is -pi/2 and the turn is zero; elsewhere the extra quarter turn keeps the
        // heart's local up direction pointing away from the centre.
        cairo_rotate(cr, a + kPi / 2.0);
        heartPath(cr, 0, 0, 30);
        fillStroke(cr, i % 2 == 0 ? hex(0xff5c93) : hex(0xff8fb8), hex(0xffffff), 3.0);
        cairo_restore(cr);
        const double b = a + kPi / 8.0;
        sparkle(cr, c + 96.0 * std::cos(b), c + 96.0 * std::sin(b), 14.0, hex(0xfff6c8), 1.0);
    }
    Rng rng(5);
    for (int i = 0; i < 14; ++i) {
        const double a = rng.range(0, 2.0 * kPi);
        const double d = rng.range(20.0, 56.0);
        sparkle(cr, c + d * std::cos(a), c + d * std::sin(a), rng.range(5.0, 9.0), hex(0xffffff),
                rng.range(0.6, 1.0));
    }
    out.png(img, "art/fx/saved.png");
}

void writeSmoke(const Output& out) {
    Image img(128, 128);
    Canvas cr(img);
    Rng rng(12);
    for (int i = 0; i < 9; ++i) {
        const double a = rng.range(0, 2.0 * kPi);
        const double d = rng.range(4.0, 20.0);
        // Offsets of up to 20 sideways and 16 vertically plus a radius of up to 42 keep the puffs
        // within 2..126 across and 8..124 down, clear of the image edges.
        const double x = 64.0 + d * std::cos(a);
        const double y = 66.0 + d * std::sin(a) * 0.8;
        const double r = rng.range(30.0, 42.0);
        // The gradient starts up and left of the puff's centre, which gives a lit side there;
        // overlapping puffs add up to a denser middle.
        cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.2, y - r * 0.25, 0, x, y, r);
        addStop(p, 0.0, hex(0xffffff), 0.55);
        addStop(p, 0.55, hex(0xe6e4ee), 0.35);
        addStop(p, 1.0, hex(0xd0cce0), 0.0);
        cairo_set_source(cr, p);
        circlePath(cr, x, y, r);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    out.png(img, "art/fx/smoke.png");
}

}  // namespace

void addEffectJobs(std::vector<Job>& jobs) {
    jobs.push_back({"fx", "spark", writeSpark});
    jobs.push_back({"fx", "star particle", writeStarParticle});
    jobs.push_back({"fx", "explosion", writeExplosion});
    jobs.push_back({"fx", "saved", writeSaved});
    jobs.push_back({"fx", "smoke", writeSmoke});
}

}  // namespace artgen

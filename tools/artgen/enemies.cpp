// Spiky enemies: a mine and a bar, red-magenta so they read as danger at a glance.
#include <cmath>
#include <numbers>

#include "jobs.h"
#include "shapes.h"

namespace artgen {
namespace {

constexpr Rgb kSpikeLit = hex(0xff6fa8);
constexpr Rgb kSpikeDark = hex(0x8c0f3c);
constexpr Rgb kBodyLight = hex(0xff5d7e);
constexpr Rgb kBodyMid = hex(0xd0164f);
constexpr Rgb kBodyDark = hex(0x4e0624);
constexpr double kInkWidth = 5.0;
const double kPi = std::numbers::pi;

/// One spike from the base circle at `angle`, two-tone so it looks like a faceted cone.
void spike(cairo_t* cr, double cx, double cy, double base, double tip, double angle,
           double halfWidth) {
    // Angles are in radians with y pointing down, so they grow clockwise. At base 72 a halfWidth
    // of 0.2 puts each base corner about 14 pixels from the axis.
    const double tx = cx + tip * std::cos(angle);
    const double ty = cy + tip * std::sin(angle);
    const double lx = cx + base * std::cos(angle - halfWidth);
    const double ly = cy + base * std::sin(angle - halfWidth);
    const double rx = cx + base * std::cos(angle + halfWidth);
    const double ry = cy + base * std::sin(angle + halfWidth);
    // The foot of the ridge lies a little inside the base circle, and both facets meet along the
    // line from there to the tip. On the mine the body disc hides it, at 66 against 78 pixels.
    const double mx = cx + base * 0.92 * std::cos(angle);
    const double my = cy + base * 0.92 * std::sin(angle);
    // The face turned to the upper-left light is the bright one.
    const double facing = std::cos(angle - (-0.75 * kPi));
    cairo_new_path(cr);
    cairo_move_to(cr, lx, ly);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, mx, my);
    cairo_close_path(cr);
    setColor(cr, mix(kSpikeDark, kSpikeLit, 0.55 + 0.45 * facing));
    cairo_fill(cr);
    cairo_move_to(cr, rx, ry);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, mx, my);
    cairo_close_path(cr);
    setColor(cr, mix(kSpikeDark, kSpikeLit, 0.25 + 0.45 * facing));
    cairo_fill(cr);
    // This path stays open, so no ink line crosses the base where the spike meets the body.
    cairo_move_to(cr, lx, ly);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, rx, ry);
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// side is 1 for the left eye and -1 for the right, and mirrors the sloping parts. With 1, the brow
// runs from cy - 19 on the left to cy - 5 on the right, so its inner end is low, which makes the
// look angry; the pupil also shifts 2 pixels inwards.
void angryEye(cairo_t* cr, double cx, double cy, int side) {
    // Dark socket, then a glowing slit cut by a hard brow.
    glow(cr, cx, cy, 26.0, hex(0xffb020), 0.55);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 17.0, cy - 5.0 * side);
    cairo_line_to(cr, cx + 17.0, cy + 5.0 * side);
    cairo_curve_to(cr, cx + 14.0, cy + 14.0, cx - 12.0, cy + 14.0, cx - 17.0, cy - 5.0 * side);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xffe14a), kInk, 4.5);
    circlePath(cr, cx + 2.0 * side, cy + 5.0, 4.5);
    setColor(cr, hex(0x3a0010));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 22.0, cy - 12.0 - 7.0 * side);
    cairo_line_to(cr, cx + 22.0, cy - 12.0 + 7.0 * side);
    cairo_set_line_width(cr, 8.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    cairo_stroke(cr);
}

void writeMine(const Output& out) {
    Image img(256, 256);
    Canvas cr(img);
    const double c = 128.0;
    glow(cr, c, c, 126.0, hex(0xff2d6f), 0.35);
    constexpr int kSpikes = 12;
    // Spikes are drawn before the body, whose radius of 78 hides their bases at 72. The half step
    // puts them at 15, 45, 75 degrees and so on, which leaves the whole steps free for the rivets.
    for (int i = 0; i < kSpikes; ++i) {
        spike(cr, c, c, 72.0, 121.0, 2.0 * kPi * (i + 0.5) / kSpikes, 0.2);
    }
    circlePath(cr, c, c, 78.0);
    // The small inner circle is offset up and left but lies within the outer one, which moves the
    // highlight towards the light. The outer radius of 80 is just past the 78 pixel body, so the
    // rim ends close to kBodyDark.
    cairo_pattern_t* p = cairo_pattern_create_radial(c - 28, c - 30, 6, c, c, 80);
    addStop(p, 0.0, kBodyLight);
    addStop(p, 0.55, kBodyMid);
    addStop(p, 1.0, kBodyDark);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_stroke(cr);
    // Rivets round the rim.
    for (int i = 0; i < kSpikes; ++i) {
        const double a = 2.0 * kPi * i / kSpikes;
        circlePath(cr, c + 66.0 * std::cos(a), c + 66.0 * std::sin(a), 4.0);
        setColor(cr, hex(0xffb3cc), 0.85);
        cairo_fill_preserve(cr);
        setColor(cr, kInk, 0.8);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
    angryEye(cr, c - 24.0, c - 8.0, 1);
    angryEye(cr, c + 24.0, c - 8.0, -1);
    // Jagged grin.
    cairo_new_path(cr);
    cairo_move_to(cr, c - 30.0, c + 26.0);
    cairo_curve_to(cr, c - 10.0, c + 20.0, c + 10.0, c + 20.0, c + 30.0, c + 26.0);
    cairo_curve_to(cr, c + 22.0, c + 46.0, c - 22.0, c + 46.0, c - 30.0, c + 26.0);
    cairo_close_path(cr);
    fillStroke(cr, hex(0x2a0010), kInk, 4.5);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        const double x = c - 24.0 + i * 12.0;
        cairo_move_to(cr, x, c + 23.5);
        cairo_line_to(cr, x + 6.0, c + 33.0);
        cairo_line_to(cr, x + 12.0, c + 23.5);
    }
    cairo_close_path(cr);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    // Specular glint.
    ellipsePath(cr, c - 34.0, c - 44.0, 16.0, 9.0, -0.6);
    setColor(cr, hex(0xffffff), 0.55);
    cairo_fill(cr);
    out.png(img, "art/enemies/spike_mine.png");
}

void writeBar(const Output& out) {
    Image img(512, 128);
    Canvas cr(img);
    const double barTop = 40.0;
    const double barHeight = 48.0;
    // Spikes first so the bar covers their bases.
    constexpr int kSpikes = 11;
    for (int i = 0; i < kSpikes; ++i) {
        // Dividing by kSpikes - 1 puts the first spike at 36 and the last at 476, with 44 pixels
        // between neighbours.
        const double x = 36.0 + (512.0 - 72.0) * i / (kSpikes - 1);
        for (int side : {-1, 1}) {
            const double baseY = side < 0 ? barTop + 6.0 : barTop + barHeight - 6.0;
            const double tipY = side < 0 ? 4.0 : 124.0;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 15.0, baseY);
            cairo_line_to(cr, x, tipY);
            cairo_line_to(cr, x, baseY);
            cairo_close_path(cr);
            // The light comes from the upper left here too: the left facet of an upper spike is
            // brightest, and the right facet of a lower one is plain kSpikeDark.
            setColor(cr, side < 0 ? kSpikeLit : mix(kSpikeDark, kSpikeLit, 0.45));
            cairo_fill(cr);
            cairo_move_to(cr, x + 15.0, baseY);
            cairo_line_to(cr, x, tipY);
            cairo_line_to(cr, x, baseY);
            cairo_close_path(cr);
            setColor(cr, side < 0 ? mix(kSpikeDark, kSpikeLit, 0.6) : kSpikeDark);
            cairo_fill(cr);
            cairo_move_to(cr, x - 15.0, baseY);
            cairo_line_to(cr, x, tipY);
            cairo_line_to(cr, x + 15.0, baseY);
            setColor(cr, kInk);
            cairo_set_line_width(cr, 4.5);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
    }
    roundedRect(cr, 6.0, barTop, 500.0, barHeight, 18.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, barTop, 0, barTop + barHeight);
    addStop(p, 0.0, kBodyLight);
    addStop(p, 0.45, kBodyMid);
    addStop(p, 1.0, kBodyDark);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    // The clip holds the stripes and the highlight inside the rounded ends. The restore has to
    // drop it before the outline, or the outer half of that stroke would be cut off.
    cairo_clip_preserve(cr);
    // Hazard stripes across the bar.
    cairo_new_path(cr);
    // A stripe is 22 pixels wide, followed by a 22 pixel gap, and its top sits 28.8 pixels further
    // right. Starting at -40 lets a slanted stripe enter at the left end of the bar.
    for (double x = -40.0; x < 560.0; x += 44.0) {
        cairo_move_to(cr, x, barTop + barHeight);
        cairo_line_to(cr, x + 22.0, barTop + barHeight);
        cairo_line_to(cr, x + 22.0 + barHeight * 0.6, barTop);
        cairo_line_to(cr, x + barHeight * 0.6, barTop);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0x2a0616), 0.45);
    cairo_fill(cr);
    cairo_rectangle(cr, 6.0, barTop + 4.0, 500.0, 8.0);
    setColor(cr, hex(0xffffff), 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
    // The stripe and highlight fills have replaced the earlier path, so the outline has to build
    // it again.
    roundedRect(cr, 6.0, barTop, 500.0, barHeight, 18.0);
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_stroke(cr);
    // The bolts sit 20 pixels in from each end of the bar, which spans 6 to 506.
    for (double x : {26.0, 486.0}) {
        circlePath(cr, x, barTop + barHeight / 2.0, 7.0);
        fillStroke(cr, hex(0xffb3cc), kInk, 3.0);
    }
    out.png(img, "art/enemies/spike_bar.png");
}

}  // namespace

void addEnemyJobs(std::vector<Job>& jobs) {
    jobs.push_back({"enemies", "spike mine", writeMine});
    jobs.push_back({"enemies", "spike bar", writeBar});
}

}  // namespace artgen

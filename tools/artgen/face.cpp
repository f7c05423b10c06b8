/*
 * Draws a cartoon face with cairo in the coordinates of FaceLayout: two full faces, plus closed
 * eyes and a laughing mouth to be laid over them. Small helpers draw an open eye, a lid, a brow
 * and a blush around a given x, and the eye parts take their height and size from the layout, so
 * overlays and faces line up. Parts are painted back to front, so the order of calls decides what
 * hides what. The public functions leave the context's source and line settings changed, so a
 * caller that needs the old ones must save and restore them.
 */
#include "face.h"

#include <numbers>

#include "color.h"
#include "shapes.h"

namespace artgen {
namespace {

using L = FaceLayout;

constexpr double kInkWidth = 5.0;
// Used by both the half-lowered lid and the closed eyes, so the two show the same eyelid colours.
constexpr Rgb kLidTop = hex(0x6c5f9a);
constexpr Rgb kLidBottom = hex(0x9d92c4);
constexpr Rgb kSclera = hex(0xffffff);
constexpr Rgb kIris = hex(0x2a1c4a);
constexpr Rgb kMouth = hex(0x4a1030);
constexpr Rgb kTongue = hex(0xff7a9c);
constexpr Rgb kBlush = hex(0xff6f91);

void eyePath(cairo_t* cr, double cx) {
    ellipsePath(cr, cx, L::kEyeY, L::kEyeRx, L::kEyeRy);
}

// Paints the white, the pupil, then the outline. lookX and lookY shift the pupil and its two
// highlights together. The outline is stroked after the restore because inside the clip its outer
// half would be lost.
void openEye(cairo_t* cr, double cx, double lookX, double lookY) {
    eyePath(cr, cx);
    cairo_pattern_t* p =
        cairo_pattern_create_linear(0, L::kEyeY - L::kEyeRy, 0, L::kEyeY + L::kEyeRy);
    addStop(p, 0.0, hex(0xe6e8f5));
    addStop(p, 0.35, kSclera);
    addStop(p, 1.0, hex(0xf3f1ff));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Pupil clipped to the eye so a sideways look never spills out.
    cairo_save(cr);
    eyePath(cr, cx);
    cairo_clip(cr);
    const double px = cx + lookX;
    const double py = L::kEyeY + lookY;
    circlePath(cr, px, py, 15.0);
    setColor(cr, kIris);
    cairo_fill(cr);
    circlePath(cr, px - 5.0, py - 6.0, 5.5);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    circlePath(cr, px + 5.0, py + 5.0, 2.5);
    cairo_fill(cr);
    cairo_restore(cr);
    eyePath(cr, cx);
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_stroke(cr);
}

/// Lid covering the eye from the top down to `cover` (0 none .. 1 shut).
void lid(cairo_t* cr, double cx, double cover) {
    cairo_save(cr);
    eyePath(cr, cx);
    cairo_clip(cr);
    // top is 79 and the full travel is 62 pixels, 2 beyond the eye at either end. A cover of 0.45
    // puts the edge at 106.9, and 1 puts it at 141, below the eye's bottom at 139.
    const double top = L::kEyeY - L::kEyeRy - 2.0;
    const double edge = top + (2.0 * L::kEyeRy + 4.0) * cover;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, edge);
    addStop(p, 0.0, kLidTop);
    addStop(p, 1.0, kLidBottom);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - L::kEyeRx - 4.0, top);
    cairo_line_to(cr, cx + L::kEyeRx + 4.0, top);
    cairo_line_to(cr, cx + L::kEyeRx + 4.0, edge - 3.0);
    cairo_curve_to(cr, cx + L::kEyeRx * 0.4, edge + 4.0, cx - L::kEyeRx * 0.4, edge + 4.0,
                   cx - L::kEyeRx - 4.0, edge - 3.0);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // Only the lid's lower edge gets a line; the rest is the eye outline below.
    cairo_save(cr);
    eyePath(cr, cx);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + L::kEyeRx + 4.0, edge - 3.0);
    cairo_curve_to(cr, cx + L::kEyeRx * 0.4, edge + 4.0, cx - L::kEyeRx * 0.4, edge + 4.0,
                   cx - L::kEyeRx - 4.0, edge - 3.0);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The lid fill has painted over the inner half of openEye's outline, so the outline is drawn
    // again. For the same eye, lid therefore has to come after openEye.
    eyePath(cr, cx);
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_stroke(cr);
}

// lift moves the brow up from y = 67. A positive tilt lowers the left end and raises the right
// one, so mirrored brows need opposite signs.
void brow(cairo_t* cr, double cx, double lift, double tilt) {
    cairo_new_path(cr);
    const double y = L::kEyeY - L::kEyeRy - 14.0 - lift;
    cairo_move_to(cr, cx - 18.0, y + tilt);
    cairo_curve_to(cr, cx - 8.0, y - 9.0, cx + 8.0, y - 9.0, cx + 18.0, y - tilt);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 6.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void blush(cairo_t* cr, double cx, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, 150, 0, cx, 150, 20);
    addStop(p, 0.0, kBlush, alpha);
    addStop(p, 1.0, kBlush, 0.0);
    cairo_set_source(cr, p);
    ellipsePath(cr, cx, 150, 20, 13);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void drawHappyFace(cairo_t* cr) {
    blush(cr, L::kLeftEyeX - 22.0, 0.75);
    blush(cr, L::kRightEyeX + 22.0, 0.75);
    openEye(cr, L::kLeftEyeX, 4.0, 3.0);
    openEye(cr, L::kRightEyeX, 4.0, 3.0);
    brow(cr, L::kLeftEyeX, 2.0, 0.0);
    brow(cr, L::kRightEyeX, 2.0, 0.0);
    // An open grin with a little tongue.
    const double x = L::kMouthX;
    const double y = L::kMouthY;
    // The shape is needed twice: cairo_clip consumes the path and cairo_restore does not bring it
    // back, so the outline has to build it afresh.
    auto grin = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 30.0, y - 6.0);
        cairo_curve_to(cr, x - 12.0, y + 1.0, x + 12.0, y + 1.0, x + 30.0, y - 6.0);
        cairo_curve_to(cr, x + 25.0, y + 34.0, x - 25.0, y + 34.0, x - 30.0, y - 6.0);
        cairo_close_path(cr);
    };
    grin();
    setColor(cr, kMouth);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // The mouth's lowest point is about y + 24, while the tongue is centred at y + 26, so the clip
    // leaves only its upper part visible.
    ellipsePath(cr, x + 3.0, y + 26.0, 15.0, 9.0);
    setColor(cr, kTongue);
    cairo_fill(cr);
    cairo_restore(cr);
    grin();
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawSickFace(cairo_t* cr) {
    // Dark rings under the eyes.
    for (double cx : {L::kLeftEyeX, L::kRightEyeX}) {
        cairo_new_path(cr);
        // With y pointing down, 45 to 135 degrees is the lower part of the circle.
        cairo_arc(cr, cx, L::kEyeY + 6.0, L::kEyeRx + 3.0, 0.25 * std::numbers::pi,
                  0.75 * std::numbers::pi);
        setColor(cr, hex(0x2d4a12), 0.55);
        cairo_set_line_width(cr, 6.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Looking down by 10 centres the pupils at 120 with their tops at 105, so the lids, which
    // reach about 109 in the middle, cut just into them. The lids must be drawn after the eyes.
    openEye(cr, L::kLeftEyeX, 2.0, 10.0);
    openEye(cr, L::kRightEyeX, 2.0, 10.0);
    lid(cr, L::kLeftEyeX, 0.45);
    lid(cr, L::kRightEyeX, 0.45);
    // Worried brows: inner ends up.
    brow(cr, L::kLeftEyeX, -2.0, 7.0);
    brow(cr, L::kRightEyeX, -2.0, -7.0);
    // Queasy wavy mouth.
    const double x = L::kMouthX;
    const double y = L::kMouthY + 6.0;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 26.0, y + 4.0);
    cairo_curve_to(cr, x - 18.0, y - 8.0, x - 10.0, y - 8.0, x - 4.0, y);
    cairo_curve_to(cr, x + 2.0, y + 8.0, x + 10.0, y + 8.0, x + 14.0, y);
    cairo_curve_to(cr, x + 18.0, y - 6.0, x + 24.0, y - 4.0, x + 26.0, y + 4.0);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 6.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Sweat drop at the temple.
    const double sx = 206.0;
    const double sy = 84.0;
    cairo_new_path(cr);
    // The drop runs from the tip down the right side, round the bottom and back up the left. The
    // first curve ends at (sx + 10, sy + 6), exactly where the arc starts; if they differed, cairo
    // would join them with a straight line.
    cairo_move_to(cr, sx, sy - 16.0);
    cairo_curve_to(cr, sx + 4.0, sy - 6.0, sx + 10.0, sy, sx + 10.0, sy + 6.0);
    cairo_arc(cr, sx, sy + 6.0, 10.0, 0.0, std::numbers::pi);
    cairo_curve_to(cr, sx - 10.0, sy, sx - 4.0, sy - 6.0, sx, sy - 16.0);
    cairo_close_path(cr);
    fillStroke(cr, hex(0x9fe4ff), kInk, 3.5);
    ellipsePath(cr, sx - 3.5, sy + 4.0, 2.5, 4.0);
    setColor(cr, hex(0xffffff), 0.9);
    cairo_fill(cr);
}

void drawClosedEyes(cairo_t* cr) {
    for (double cx : {L::kLeftEyeX, L::kRightEyeX}) {
        // Slightly larger than the eye so the open eye's outline never peeks out.
        ellipsePath(cr, cx, L::kEyeY, L::kEyeRx + 1.5, L::kEyeRy + 1.5);
        cairo_pattern_t* p =
            cairo_pattern_create_linear(0, L::kEyeY - L::kEyeRy, 0, L::kEyeY + L::kEyeRy);
        addStop(p, 0.0, kLidTop);
        addStop(p, 1.0, kLidBottom);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, kInk);
        cairo_set_line_width(cr, kInkWidth);
        cairo_stroke(cr);
        // The shut line with three lashes.
        const double y = L::kEyeY + 6.0;
        cairo_new_path(cr);
        // The ink source set for the outline still applies to the shut line and the lashes.
        cairo_move_to(cr, cx - L::kEyeRx + 3.0, y - 4.0);
        cairo_curve_to(cr, cx - 10.0, y + 9.0, cx + 10.0, y + 9.0, cx + L::kEyeRx - 3.0, y - 4.0);
        cairo_set_line_width(cr, 5.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // i places the lashes 11 pixels apart and leans the outer two outwards by 4. The middle
        // one is straight and starts 1.5 lower, following the sag of the line.
        for (int i = -1; i <= 1; ++i) {
            const double lx = cx + i * 11.0;
            const double ly = y + 5.5 - (i == 0 ? 0.0 : 1.5);
            cairo_move_to(cr, lx, ly);
            cairo_line_to(cr, lx + i * 4.0, ly + 9.0);
        }
        cairo_set_line_width(cr, 4.0);
        cairo_stroke(cr);
    }
}

void drawLaughMouth(cairo_t* cr) {
    const double x = L::kMouthX;
    // Raised by 8 and 42 pixels wide on each side, this mouth reaches down to about 194, against
    // 30 on each side and a bottom near 186 for the happy grin.
    const double y = L::kMouthY - 8.0;
    auto mouth = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 42.0, y - 1.0);
        cairo_curve_to(cr, x - 14.0, y + 5.0, x + 14.0, y + 5.0, x + 42.0, y - 1.0);
        cairo_curve_to(cr, x + 42.0, y + 54.0, x - 42.0, y + 54.0, x - 42.0, y - 1.0);
        cairo_close_path(cr);
    };
    mouth();
    setColor(cr, kMouth);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Upper teeth as a white band under the lip.
    cairo_rectangle(cr, x - 44.0, y - 4.0, 88.0, 14.0);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    ellipsePath(cr, x, y + 42.0, 24.0, 13.0);
    setColor(cr, kTongue);
    cairo_fill(cr);
    cairo_restore(cr);
    mouth();
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Laugh lines at the corners.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + side * 46.0, y - 10.0);
        cairo_curve_to(cr, x + side * 51.0, y - 4.0, x + side * 51.0, y + 3.0, x + side * 46.0,
                       y + 8.0);
        cairo_set_line_width(cr, 4.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

}  // namespace artgen

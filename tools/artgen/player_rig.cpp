/*
 * Paints the player figure from back to front with cairo, so each later part hides the joints of
 * the ones before it. drawBody places the far leg in body pixels, then moves to the upper-body
 * frame for the far arm, back piece, torso, head and near arm. drawLeg works in its own frame with
 * the hip at the top, so the same code serves the standing leg and a separate leg image. On the
 * torso and legs, details are clipped to the silhouette and the ink outline is stroked last to
 * cover their edges.
 */
#include "player_rig.h"

#include <numbers>

#include "shapes.h"

namespace artgen {
namespace {

constexpr double kInkWidth = 5.0;

void arm(cairo_t* cr, const CostumePalette& p, double sx, double sy, double hx, double hy,
         double shade) {
    const Rgb sleeve = scale(p.suit, shade);
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, sx + (hx - sx) * 0.2, sy + (hy - sy) * 0.6, hx - 2.0, hy - 20.0, hx, hy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    // The same path is stroked twice: 36 wide in ink, then 26 wide in the sleeve colour, which
    // leaves a 5 pixel rim on each side.
    cairo_set_line_width(cr, 26.0 + 2.0 * kInkWidth);
    cairo_stroke_preserve(cr);
    setColor(cr, sleeve);
    cairo_set_line_width(cr, 26.0);
    cairo_stroke(cr);
    circlePath(cr, hx, hy + 4.0, 15.0);
    fillStroke(cr, scale(p.gloves, shade), kInk, kInkWidth);
}

void torso(cairo_t* cr, const Costume& c) {
    const CostumePalette& p = c.palette;
    auto shape = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 92.0, 124.0);
        cairo_line_to(cr, 168.0, 124.0);
        cairo_curve_to(cr, 182.0, 150.0, 180.0, 190.0, 172.0, 212.0);
        cairo_line_to(cr, 86.0, 212.0);
        cairo_curve_to(cr, 78.0, 190.0, 78.0, 150.0, 92.0, 124.0);
        cairo_close_path(cr);
    };
    // Filling, clipping and stroking each use up the path, and cairo_save does not keep it, so the
    // outline is rebuilt before each of them.
    shape();
    cairo_pattern_t* g = cairo_pattern_create_linear(80, 0, 182, 0);
    addStop(g, 0.0, darker(p.suit, 0.22));
    addStop(g, 0.45, p.suit);
    addStop(g, 1.0, lighter(p.suit, 0.12));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Belt.
    cairo_save(cr);
    shape();
    cairo_clip(cr);
    cairo_rectangle(cr, 70, 190, 120, 14);
    setColor(cr, p.accent);
    cairo_fill(cr);
    // This strip runs to y 214, past the hem at 212; the clip trims it, so the suit colour cannot
    // show below the belt.
    cairo_rectangle(cr, 70, 204, 120, 10);
    setColor(cr, p.pants);
    cairo_fill(cr);
    cairo_restore(cr);
    // The belt's clip is already lifted here, so a chest callback may paint beyond the torso and
    // must keep to the shape itself.
    if (c.drawChest) c.drawChest(cr, c);
    shape();
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void drawLeg(cairo_t* cr, const CostumePalette& p, double shade) {
    const double cx = PlayerRig::kLegW / 2.0;
    const double sole = PlayerRig::kLegLength;
    // With a length of 150 the ankle is at 114. The limb runs on to 120, so the boot, painted
    // later, covers its lower end.
    const double ankle = sole - 36.0;
    // Thigh and shin in one tapered shape; the top is hidden by the hips.
    auto limb = [&] {
        cairo_new_path(cr);
        // A round hip cap so the leg reads as a joint when it swings in front of the body.
        cairo_move_to(cr, cx - 20.0, 14.0);
        cairo_curve_to(cr, cx - 20.0, 3.0, cx - 11.0, 0.5, cx, 0.5);
        cairo_curve_to(cr, cx + 11.0, 0.5, cx + 20.0, 3.0, cx + 20.0, 14.0);
        cairo_curve_to(cr, cx + 20.0, 44.0, cx + 16.0, 80.0, cx + 16.0, ankle + 6.0);
        cairo_line_to(cr, cx - 16.0, ankle + 6.0);
        cairo_curve_to(cr, cx - 16.0, 80.0, cx - 20.0, 40.0, cx - 20.0, 14.0);
        cairo_close_path(cr);
    };
    limb();
    setColor(cr, scale(p.pants, shade));
    cairo_fill(cr);
    cairo_save(cr);
    limb();
    cairo_clip(cr);
    // Light down the front edge of the leg.
    cairo_rectangle(cr, cx + 7.0, 0, 12, ankle + 6.0);
    setColor(cr, hex(0xffffff), 0.12);
    cairo_fill(cr);
    // Knee pad in the accent colour.
    roundedRect(cr, cx - 19.0, 56.0, 38.0, 20.0, 8.0);
    setColor(cr, scale(p.accent, shade));
    cairo_fill(cr);
    cairo_restore(cr);
    limb();
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Boot pointing forward (+x).
    auto boot = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 20.0, ankle);
        cairo_line_to(cr, cx + 16.0, ankle);
        cairo_curve_to(cr, cx + 17.0, ankle + 10.0, cx + 22.0, ankle + 14.0, cx + 26.0,
                       ankle + 16.0);
        // The toe bulges to about x 61.5, and half the outline brings it to about 64, the full
        // image width; a longer toe would be cut off.
        cairo_curve_to(cr, cx + 31.0, ankle + 19.0, cx + 31.0, sole, cx + 24.0, sole);
        cairo_line_to(cr, cx - 18.0, sole);
        cairo_curve_to(cr, cx - 24.0, sole, cx - 25.0, ankle + 6.0, cx - 20.0, ankle);
        cairo_close_path(cr);
    };
    boot();
    setColor(cr, scale(p.boots, shade));
    cairo_fill(cr);
    cairo_save(cr);
    boot();
    cairo_clip(cr);
    cairo_rectangle(cr, 0, sole - 8.0, PlayerRig::kLegW, 10);
    setColor(cr, hex(0x000000), 0.35);
    cairo_fill(cr);
    ellipsePath(cr, cx + 18.0, ankle + 22.0, 7.0, 4.0, -0.3);
    setColor(cr, hex(0xffffff), 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    boot();
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawBody(cairo_t* cr, const Costume& c) {
    const CostumePalette& p = c.palette;
    cairo_save(cr);
    // Moves the leg's top centre onto the back hip: x starts at 110 - 32 = 78, and the sole lands
    // at 232 + 150 = 382 in the 384 high image.
    cairo_translate(cr, PlayerRig::kBackHipX - PlayerRig::kLegW / 2.0, PlayerRig::kHipY);
    drawLeg(cr, p, 0.85);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.0, PlayerRig::kUpperShift);
    // Far side first: arm and the costume's back piece.
    arm(cr, p, 104.0, 140.0, 88.0, 198.0, 0.78);
    if (c.drawBack) c.drawBack(cr, c);
    torso(cr, c);
    // Heads are drawn at full size, then set a little smaller and higher so the shoulders show.
    cairo_save(cr);
    // Cairo applies these to a point in reverse order: centre to origin, scale, then move to the
    // raised centre. The head's top at y 16 becomes 72 - 66 * 0.88 = 13.92.
    cairo_translate(cr, PlayerRig::kHeadX, PlayerRig::kHeadY - PlayerRig::kHeadLift);
    cairo_scale(cr, PlayerRig::kHeadScale, PlayerRig::kHeadScale);
    cairo_translate(cr, -PlayerRig::kHeadX, -PlayerRig::kHeadY);
    // Unlike the back and chest callbacks, this one is called without a null test, so every
    // costume must supply it.
    c.drawHead(cr, c);
    cairo_restore(cr);
    arm(cr, p, 146.0, 144.0, 166.0, 204.0, 1.0);
    cairo_restore(cr);
}

}  // namespace artgen

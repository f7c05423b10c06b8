// The six costumes: each a palette and a few parts that set it apart at a glance.
#include <array>
#include <cmath>
#include <numbers>

#include "player_rig.h"
#include "shapes.h"

namespace artgen {
namespace {

using R = PlayerRig;
constexpr double kInkWidth = 5.0;
const double kPi = std::numbers::pi;

/// A friendly cartoon eye looking to the right.
void eye(cairo_t* cr, double x, double y, double rx, double ry) {
    ellipsePath(cr, x, y, rx, ry);
    fillStroke(cr, hex(0xffffff), kInk, 4.0);
    // The pupil sits 0.3 rx right of the eye's centre, which gives the look to the right. The
    // highlight below is drawn after it and up to the left, so it lies partly on the pupil.
    circlePath(cr, x + rx * 0.3, y + ry * 0.1, rx * 0.55);
    setColor(cr, kInk);
    cairo_fill(cr);
    circlePath(cr, x + rx * 0.1, y - ry * 0.2, rx * 0.22);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
}

// Draws a mouth of width w centred on x, with its corners near y. The control points hang 0.35 w
// lower, but the curve itself reaches only about a quarter of w: for w = 20 its middle is 5 px
// below y. The right corner ends 2 px higher than the left. The round line cap set here stays on
// the context for later strokes.
void smile(cairo_t* cr, double x, double y, double w) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2.0, y);
    cairo_curve_to(cr, x - w / 4.0, y + w * 0.35, x + w / 4.0, y + w * 0.35, x + w / 2.0, y - 2.0);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Fills and outlines the path that is already current on cr, so the caller must build the shape
// first. The circle given by cx, cy and r shapes only the gradient and need not match the path;
// past its rim the dark colour simply continues.
void radialFill(cairo_t* cr, double cx, double cy, double r, Rgb light, Rgb dark) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    addStop(p, 0.0, light);
    addStop(p, 1.0, dark);
    cairo_set_source(cr, p);
    // The path has to survive the fill because the stroke at the end outlines the same shape.
    cairo_fill_preserve(cr);
    // Setting the source took its own reference, so this one can be dropped before the context
    // moves on.
    cairo_pattern_destroy(p);
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// ---- Astro: white suit, orange trim, glass visor.

void astroBack(cairo_t* cr, const Costume& c) {
    roundedRect(cr, 60, 128, 40, 74, 10);
    fillStroke(cr, darker(c.palette.suit, 0.15), kInk, kInkWidth);
    // A flat accent strap laid across the pack after its outline; at x 62 to 98 it stays within
    // the pack's 60 to 100.
    cairo_rectangle(cr, 62, 150, 36, 10);
    setColor(cr, c.palette.accent);
    cairo_fill(cr);
}

// Takes the costume although the panel's colours are fixed, because the costume table expects this
// signature of its chest painters.
void astroChest(cairo_t* cr, const Costume& c) {
    roundedRect(cr, 116, 150, 40, 28, 6);
    fillStroke(cr, hex(0x3a4470), kInk, 4.0);
    // One colour per lamp, so the array length and the loop count must agree; the lamps land at x
    // = 126, 136 and 146.
    const Rgb lights[] = {hex(0xff5d5d), hex(0xffd34a), hex(0x6af07a)};
    for (int i = 0; i < 3; ++i) {
        circlePath(cr, 126 + i * 10, 164, 3.5);
        setColor(cr, lights[i]);
        cairo_fill(cr);
    }
    (void)c;
}

void astroHead(cairo_t* cr, const Costume& c) {
    const Rgb accent = c.palette.accent;
    // The antenna comes first so that the helmet painted over it hides its foot. cairo_new_path
    // drops whatever an earlier part left behind, which would otherwise be stroked as well.
    cairo_new_path(cr);
    cairo_move_to(cr, 104, 30);
    cairo_line_to(cr, 96, 8);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    circlePath(cr, 96, 10, 7);
    fillStroke(cr, accent, kInk, 4.0);
    circlePath(cr, R::kHeadX, R::kHeadY, R::kHeadR);
    radialFill(cr, R::kHeadX, R::kHeadY, R::kHeadR, hex(0xffffff), hex(0xb9c1dc));
    // Face behind the glass.
    auto visor = [&] { ellipsePath(cr, 152, 88, 44, 38); };
    // cairo_fill and cairo_stroke clear the path, so the visor is rebuilt for each of its three
    // passes: skin, then glass, then frame. The eyes and mouth go between the first two to appear
    // behind the glass.
    visor();
    setColor(cr, c.palette.skin);
    cairo_fill(cr);
    eye(cr, 146, 80, 8, 10);
    eye(cr, 170, 80, 7, 10);
    smile(cr, 162, 104, 20);
    visor();
    cairo_pattern_t* glass = cairo_pattern_create_linear(110, 50, 190, 126);
    // The partial alpha lets the face show through: 0.45 at the upper left, rising to 0.55 at the
    // lower right.
    addStop(glass, 0.0, hex(0x7fd0ff), 0.45);
    addStop(glass, 1.0, hex(0x1a2a8a), 0.55);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    ellipsePath(cr, 136, 68, 16, 7, -0.5);
    setColor(cr, hex(0xffffff), 0.7);
    cairo_fill(cr);
    visor();
    setColor(cr, accent);
    cairo_set_line_width(cr, 9.0);
    // The path is kept for a second stroke along the same line: 3 px of ink over 9 px of accent
    // leaves 3 px of accent showing on either side.
    cairo_stroke_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    circlePath(cr, 96, 96, 14);
    fillStroke(cr, accent, kInk, 4.0);
}

// ---- Robo: blue-grey metal, square head, glowing eyes.

void roboBack(cairo_t* cr, const Costume& c) {
    roundedRect(cr, 62, 134, 34, 60, 8);
    fillStroke(cr, darker(c.palette.suit, 0.25), kInk, kInkWidth);
    // Three vents 14 px apart, at y = 146, 160 and 174, which keeps them inside the pack's 134 to
    // 194.
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 68, 146 + i * 14, 22, 5);
        setColor(cr, kInk, 0.6);
        cairo_fill(cr);
    }
}

void roboChest(cairo_t* cr, const Costume& c) {
    // The glow goes under the disc, so only the part that spreads beyond the disc's 13 px radius
    // is seen.
    glow(cr, 132, 162, 26, c.palette.accent, 0.6);
    circlePath(cr, 132, 162, 13);
    fillStroke(cr, lighter(c.palette.accent, 0.4), kInk, 4.0);
    for (double x : {100.0, 164.0}) {
        circlePath(cr, x, 138, 3.5);
        setColor(cr, kInk, 0.7);
        cairo_fill(cr);
    }
}

void roboHead(cairo_t* cr, const Costume& c) {
    // As with the astronaut, the antenna is painted before the head so that the head covers its
    // lower end.
    cairo_new_path(cr);
    cairo_move_to(cr, 118, 26);
    cairo_line_to(cr, 110, 8);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    circlePath(cr, 110, 9, 7);
    fillStroke(cr, hex(0xff4f5e), kInk, 4.0);
    roundedRect(cr, 72, 22, 124, 116, 28);
    // The gradient line joins opposite corners of the head's box, 72 + 124 = 196 and 22 + 116 =
    // 138, so moving or resizing the box means changing these numbers too.
    cairo_pattern_t* metal = cairo_pattern_create_linear(72, 22, 196, 138);
    addStop(metal, 0.0, lighter(c.palette.suit, 0.45));
    addStop(metal, 0.6, c.palette.suit);
    addStop(metal, 1.0, darker(c.palette.suit, 0.3));
    cairo_set_source(cr, metal);
    // Keeps the rounded box as the current path for the ink outline that follows.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(metal);
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_stroke(cr);
    roundedRect(cr, 104, 56, 86, 44, 18);
    fillStroke(cr, hex(0x161c36), kInk, kInkWidth);
    for (double x : {134.0, 168.0}) {
        // Each glow is painted onto the dark face plate before its eye, which then stays crisp on
        // top.
        glow(cr, x, 78, 20, c.palette.accent, 0.7);
        ellipsePath(cr, x, 78, 9, 11);
        setColor(cr, lighter(c.palette.accent, 0.55));
        cairo_fill(cr);
    }
    // Four grille bars 5 px wide at a pitch of 10, from x = 144 to 179, leaving equal gaps between
    // them.
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, 144 + i * 10, 112, 5, 12);
        setColor(cr, kInk, 0.65);
        cairo_fill(cr);
    }
    circlePath(cr, 76, 82, 12);
    fillStroke(cr, darker(c.palette.suit, 0.2), kInk, 4.0);
}

// ---- Alien: green skin, big almond eyes, antennae, purple suit.

void alienChest(cairo_t* cr, const Costume& c) {
    circlePath(cr, 134, 160, 14);
    fillStroke(cr, c.palette.accent, kInk, 4.0);
    // A smaller disc in the suit colour on top turns the accent disc into a ring 8 px wide.
    circlePath(cr, 134, 160, 6);
    setColor(cr, c.palette.suit);
    cairo_fill(cr);
}

void alienHead(cairo_t* cr, const Costume& c) {
    const Rgb skin = c.palette.skin;
    // side mirrors the antenna about x = 132: -1 runs it from x = 110 to 90 and 1 from x = 154 to
    // 174. Both feet lie inside the dome drawn afterwards, which hides them.
    for (int side : {-1, 1}) {
        const double bx = 132 + side * 22;
        cairo_new_path(cr);
        cairo_move_to(cr, bx, 34);
        cairo_curve_to(cr, bx + side * 4, 20, bx + side * 14, 14, bx + side * 20, 10);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 9.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // One path stroked twice makes an outlined line: 4 px of skin over 9 px of ink leaves a
        // 2.5 px border on each side.
        cairo_stroke_preserve(cr);
        setColor(cr, skin);
        cairo_set_line_width(cr, 4.0);
        cairo_stroke(cr);
        circlePath(cr, bx + side * 20, 10, 8);
        fillStroke(cr, c.palette.accent, kInk, 4.0);
    }
    // Wide dome over a narrower chin.
    cairo_new_path(cr);
    cairo_move_to(cr, 132, 24);
    cairo_curve_to(cr, 186, 24, 204, 62, 196, 96);
    cairo_curve_to(cr, 188, 128, 160, 146, 134, 146);
    cairo_curve_to(cr, 104, 146, 74, 126, 68, 94);
    cairo_curve_to(cr, 62, 58, 82, 24, 132, 24);
    cairo_close_path(cr);
    // The shading follows the rig's common head circle even though the dome has a shape of its
    // own.
    radialFill(cr, R::kHeadX, R::kHeadY, R::kHeadR, lighter(skin, 0.35), darker(skin, 0.25));
    for (auto [x, y, a] : {std::array<double, 3>{146, 84, 0.35}, {180, 84, -0.25}}) {
        ellipsePath(cr, x, y, 13, 20, a);
        setColor(cr, hex(0x120a24));
        cairo_fill(cr);
        // The glint uses the same tilt as the eye it sits on and is shifted up and to the left of
        // its centre.
        ellipsePath(cr, x - 3, y - 8, 4.5, 6, a);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
    }
    smile(cr, 168, 118, 20);
}

// ---- Cosmo Cat: orange cat in a bubble helmet, pink suit, striped tail.

void catBack(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 90, 200);
    cairo_curve_to(cr, 50, 206, 30, 170, 44, 138);
    cairo_curve_to(cr, 50, 124, 66, 126, 62, 140);
    // Each stroke clears the path, so the tail's curve is laid down afresh for the ink, the fur
    // and the stripes; keeping it in one place makes the three passes coincide.
    auto tail = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 90, 200);
        cairo_curve_to(cr, 50, 206, 30, 170, 44, 138);
        cairo_curve_to(cr, 50, 124, 60, 120, 64, 128);
    };
    tail();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    // 24 px of ink under 14 px of fur leaves a 5 px outline along both sides.
    cairo_set_line_width(cr, 24.0);
    cairo_stroke(cr);
    tail();
    setColor(cr, c.palette.skin);
    cairo_set_line_width(cr, 14.0);
    cairo_stroke(cr);
    tail();
    // Stripes 6 px long with 12 px between them, measured along the curve.
    const double dashes[] = {6.0, 12.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
    setColor(cr, darker(c.palette.skin, 0.3));
    cairo_set_line_width(cr, 14.0);
    // Round caps would lengthen each dash by 7 px, half the line width, at both ends and close the
    // 12 px gaps, so the cap goes back to butt before the stripes are stroked.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
    // The dash pattern belongs to the context and would break up later strokes, so it is switched
    // off again.
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

void catChest(cairo_t* cr, const Costume& c) {
    starPath(cr, 134, 160, 15, 7, 5, 0.0, 0.1);
    fillStroke(cr, c.palette.accent, kInk, 3.5);
}

void catHead(cairo_t* cr, const Costume& c) {
    const Rgb fur = c.palette.skin;
    // Each triple holds the x of an ear's left foot, tip and right foot. The ears are painted
    // before the head, whose circle covers their lower edges.
    for (auto [x0, x1, x2] : {std::array<double, 3>{92, 104, 124}, {138, 156, 172}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, 66);
        cairo_line_to(cr, x1, 28);
        cairo_line_to(cr, x2, 54);
        cairo_close_path(cr);
        fillStroke(cr, fur, kInk, kInkWidth);
        cairo_new_path(cr);
        // The pink inner ear is the same triangle drawn inwards: for the left ear the feet at 92
        // and 124 move to 100 and 117.
        cairo_move_to(cr, x0 + 8, 60);
        cairo_line_to(cr, x1 + 1, 40);
        cairo_line_to(cr, x2 - 7, 56);
        cairo_close_path(cr);
        setColor(cr, hex(0xff9fc4));
        cairo_fill(cr);
    }
    circlePath(cr, 134, 92, 50);
    radialFill(cr, 134, 92, 50, lighter(fur, 0.3), darker(fur, 0.2));
    ellipsePath(cr, 164, 110, 24, 17);
    setColor(cr, hex(0xfff6ea));
    cairo_fill(cr);
    eye(cr, 146, 86, 9, 12);
    eye(cr, 172, 86, 8, 12);
    cairo_new_path(cr);
    cairo_move_to(cr, 176, 100);
    cairo_line_to(cr, 186, 100);
    cairo_line_to(cr, 181, 107);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xff6f91), kInk, 3.0);
    smile(cr, 176, 114, 16);
    // The three whiskers share one path, since cairo_move_to starts a new piece without joining it
    // to the last. They fan out because the outer ends are spaced 9 px apart and the inner ones 6
    // px.
    cairo_new_path(cr);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 186, 108 + i * 6);
        cairo_line_to(cr, 206, 104 + i * 9);
    }
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The bubble helmet over everything.
    circlePath(cr, R::kHeadX, R::kHeadY, R::kHeadR + 2.0);
    // At 0.16 alpha the glass only tints the finished face, so the helmet has to follow all of the
    // head's features.
    setColor(cr, hex(0xbfefff), 0.16);
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // With y pointing down, angles from 1.05 pi to 1.45 pi cover the upper left of the circle, so
    // the shine curves along the inside of the glass there.
    cairo_arc(cr, R::kHeadX, R::kHeadY, R::kHeadR - 10.0, kPi * 1.05, kPi * 1.45);
    setColor(cr, hex(0xffffff), 0.85);
    cairo_set_line_width(cr, 7.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The collar comes last so that it lies over the lower edge of the bubble.
    roundedRect(cr, 90, 140, 84, 12, 6);
    fillStroke(cr, c.palette.accent, kInk, 4.0);
}

// ---- Ninja: dark wraps, red headband with flying tails, sword on the back.

void ninjaBack(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 150, 190);
    cairo_line_to(cr, 62, 98);
    // This cap stays in force for the strokes that follow, rounding the ends of all four pieces of
    // the sword.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 18.0);
    cairo_stroke(cr);
    // The stroke before this emptied the path, so a plain move starts a new line. The brown and
    // accent pieces are 9 px wide on the 18 px ink line, which leaves 4.5 px of ink on each side
    // as their outline.
    cairo_move_to(cr, 150, 190);
    cairo_line_to(cr, 88, 126);
    setColor(cr, hex(0x4a3a2a));
    cairo_set_line_width(cr, 9.0);
    cairo_stroke(cr);
    cairo_move_to(cr, 84, 121);
    cairo_line_to(cr, 64, 100);
    setColor(cr, c.palette.accent);
    cairo_set_line_width(cr, 9.0);
    cairo_stroke(cr);
    // The guard crosses the sword nearly at a right angle and is painted last, over the place
    // where the brown and accent pieces meet.
    cairo_move_to(cr, 96, 112);
    cairo_line_to(cr, 78, 130);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 8.0);
    cairo_stroke(cr);
}

void ninjaChest(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    // The V is left open and only stroked, so the suit beneath shows between the two folds.
    cairo_move_to(cr, 112, 126);
    cairo_line_to(cr, 138, 168);
    cairo_line_to(cr, 158, 126);
    setColor(cr, lighter(c.palette.suit, 0.25));
    cairo_set_line_width(cr, 6.0);
    cairo_stroke(cr);
}

void ninjaHead(cairo_t* cr, const Costume& c) {
    // Headband tails stream back (to the left) behind the head.
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 76, 58);
        // i lowers the second tail: the upper corner of its end moves from y = 60 to 82, while
        // both tails start at the same point behind the head.
        cairo_curve_to(cr, 56, 50 + i * 16, 40, 70 + i * 12, 14, 60 + i * 22);
        cairo_line_to(cr, 20, 74 + i * 22);
        cairo_curve_to(cr, 42, 82 + i * 12, 60, 66 + i * 14, 78, 68);
        cairo_close_path(cr);
        fillStroke(cr, i == 0 ? c.palette.accent : darker(c.palette.accent, 0.2), kInk, 4.0);
    }
    // The radius is 4 px less than the rig's head; the clip and the arc further down repeat it and
    // must follow any change.
    circlePath(cr, R::kHeadX, R::kHeadY, R::kHeadR - 4.0);
    radialFill(cr, R::kHeadX, R::kHeadY, R::kHeadR - 4.0, lighter(c.palette.suit, 0.3),
               darker(c.palette.suit, 0.3));
    // An opening in skin colour laid over the hood; the eyes are then painted inside it.
    roundedRect(cr, 118, 66, 78, 34, 16);
    fillStroke(cr, c.palette.skin, kInk, 4.0);
    eye(cr, 146, 84, 8, 9);
    eye(cr, 174, 84, 7, 9);
    // Determined brows.
    cairo_new_path(cr);
    cairo_move_to(cr, 136, 70);
    cairo_line_to(cr, 156, 76);
    cairo_move_to(cr, 166, 76);
    cairo_line_to(cr, 184, 70);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The clip trims the straight band to the round head. It would also cut off everything painted
    // later, so the save and restore around it limit it to this one fill.
    cairo_save(cr);
    circlePath(cr, R::kHeadX, R::kHeadY, R::kHeadR - 4.0);
    cairo_clip(cr);
    cairo_rectangle(cr, 60, 42, 150, 18);
    setColor(cr, c.palette.accent);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, 70, 42, 128, 18);
    cairo_new_path(cr);
    // The band's fill covers the inner half of the head's ink line, so the upper arc, from 1.15 pi
    // to 1.85 pi, is inked again on top.
    cairo_arc(cr, R::kHeadX, R::kHeadY, R::kHeadR - 4.0, kPi * 1.15, kPi * 1.85);
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_stroke(cr);
    // The knot is painted last to hide the place where the tails meet the band.
    circlePath(cr, 76, 62, 9);
    fillStroke(cr, c.palette.accent, kInk, 4.0);
}

// ---- Pirate: red coat, tricorn hat with a skull, eye patch and beard.

void pirateChest(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    // The shirt shows as a wedge pointing down, wide at the collar (y = 124) and closing at y =
    // 172.
    cairo_move_to(cr, 116, 124);
    cairo_line_to(cr, 136, 172);
    cairo_line_to(cr, 156, 124);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xf6efe0), kInk, 4.0);
    // Buttons down the right edge of the wedge's top, at y = 148, 164 and 180.
    for (int i = 0; i < 3; ++i) {
        circlePath(cr, 160, 148 + i * 16, 4.5);
        fillStroke(cr, c.palette.accent, kInk, 2.5);
    }
}

void pirateHead(cairo_t* cr, const Costume& c) {
    // This head uses its own centre and radius instead of the rig's, so a change to the rig's head
    // circle does not move it.
    circlePath(cr, 134, 94, 56);
    radialFill(cr, 134, 94, 56, lighter(c.palette.skin, 0.25), darker(c.palette.skin, 0.15));
    // Beard round the jaw.
    cairo_new_path(cr);
    cairo_move_to(cr, 112, 104);
    cairo_curve_to(cr, 120, 118, 150, 122, 188, 104);
    cairo_curve_to(cr, 190, 132, 168, 154, 142, 152);
    cairo_curve_to(cr, 120, 150, 106, 130, 112, 104);
    cairo_close_path(cr);
    fillStroke(cr, hex(0x6b3b1e), kInk, 4.0);
    // The mouth comes after the beard, which would otherwise cover it.
    smile(cr, 164, 122, 18);
    eye(cr, 172, 86, 8, 10);
    // Patch and strap.
    cairo_new_path(cr);
    cairo_move_to(cr, 96, 62);
    cairo_line_to(cr, 184, 98);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    // The patch follows the strap so that the strap seems to run under it: at x = 146 the strap is
    // at y = 82.5, well inside the patch.
    ellipsePath(cr, 146, 86, 12, 11);
    setColor(cr, hex(0x14101e));
    cairo_fill(cr);
    // This ellipse in darker skin also covers the strap's right end at (184, 98).
    ellipsePath(cr, 182, 96, 6, 5);
    setColor(cr, darker(c.palette.skin, 0.15));
    cairo_fill(cr);
    // Tricorn hat.
    cairo_new_path(cr);
    cairo_move_to(cr, 58, 66);
    cairo_curve_to(cr, 70, 50, 86, 20, 134, 16);
    cairo_curve_to(cr, 180, 20, 198, 48, 210, 62);
    cairo_curve_to(cr, 180, 56, 160, 66, 134, 66);
    cairo_curve_to(cr, 108, 66, 86, 56, 58, 66);
    cairo_close_path(cr);
    fillStroke(cr, hex(0x22203a), kInk, kInkWidth);
    cairo_new_path(cr);
    // The trim starts and ends a little inside the brim's corners, 66 against 58 and 202 against
    // 210, so it stays on the hat.
    cairo_move_to(cr, 66, 62);
    cairo_curve_to(cr, 90, 54, 110, 62, 134, 62);
    cairo_curve_to(cr, 160, 62, 178, 54, 202, 60);
    setColor(cr, c.palette.accent);
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    circlePath(cr, 134, 36, 10);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    // The jaw takes the white still set for the skull; the two shapes overlap from y = 42 to 46
    // and merge into one.
    cairo_rectangle(cr, 129, 42, 10, 7);
    cairo_fill(cr);
    for (double x : {130.0, 138.0}) {
        circlePath(cr, x, 35, 2.6);
        // The sockets use the hat's own colour, so they look like holes in the skull.
        setColor(cr, hex(0x22203a));
        cairo_fill(cr);
    }
}

}  // namespace

// Returns the one shared table, built on the first call and kept for the rest of the run, so
// references into it stay valid. Entries are positional: name, palette, then the painters for
// back, chest and head. Alien and Pirate have nullptr as their back painter, so a caller must test
// that slot before calling it. The palette colours are positional as well, so swapping two of them
// compiles but recolours the costume.
const std::vector<Costume>& costumes() {
    static const std::vector<Costume> all = {
        {"Astro",
         {hex(0xeef1fa), hex(0xff7a2e), hex(0xd9deee), hex(0x56648f), hex(0xff7a2e), hex(0xffd2a8)},
         astroBack,
         astroChest,
         astroHead},
        {"Robo",
         {hex(0x9fb3c8), hex(0x38e0ff), hex(0x71839c), hex(0x444f68), hex(0x5b6a84), hex(0x9fb3c8)},
         roboBack,
         roboChest,
         roboHead},
        {"Alien",
         {hex(0x8a4fd6), hex(0xffd34a), hex(0x5f2fa6), hex(0x2e1a5a), hex(0x7be35a), hex(0x7be35a)},
         nullptr,
         alienChest,
         alienHead},
        {"Cosmo Cat",
         {hex(0xff7ab8), hex(0x6fe3ff), hex(0xd9549a), hex(0x4a2a6a), hex(0xffffff), hex(0xffa043)},
         catBack,
         catChest,
         catHead},
        {"Ninja",
         {hex(0x3a4372), hex(0xe8334f), hex(0x2e3458), hex(0x1b1e34), hex(0x2e3458), hex(0xf3c98f)},
         ninjaBack,
         ninjaChest,
         ninjaHead},
        {"Pirate",
         {hex(0xc8332c), hex(0xffcc3a), hex(0x3a2c48), hex(0x1c1620), hex(0xf6efe0), hex(0xf1c27d)},
         nullptr,
         pirateChest,
         pirateHead},
    };
    return all;
}

}  // namespace artgen

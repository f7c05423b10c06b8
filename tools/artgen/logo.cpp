// The title: "Orbit Kick" in chunky outlined letters, a ringed planet standing in for the O.
#include <cmath>
#include <numbers>
#include <string>

#include "jobs.h"
#include "planet.h"
#include "shapes.h"

namespace artgen {
namespace {

const double kPi = std::numbers::pi;

// A run of letters sharing one vertical gradient, from top at the letter's upper edge to bottom at
// the baseline.
struct Word {
    std::string text;
    Rgb top;
    Rgb bottom;
};

// Measures with the font currently set on cr, so FontFile::use has to run first. The result is the
// pen's step to the next letter, not the width of the ink.
double letterAdvance(cairo_t* cr, const std::string& letter) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, letter.c_str(), &e);
    return e.x_advance;
}

/// Draws one letter rotated about its centre, in three passes (shadow, outline, fill).
void letter(cairo_t* cr, const std::string& ch, double x, double baseline, double angle,
            const Word& word, int pass) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch.c_str(), &e);
    cairo_save(cr);
    // The centre is that of the inked box. y_bearing is negative for ink above the baseline, so cy
    // lies above it.
    const double cx = x + e.x_bearing + e.width / 2.0;
    const double cy = baseline + e.y_bearing + e.height / 2.0;
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Moving back after the rotation lets the code below keep using plain x and baseline
    // coordinates.
    cairo_translate(cr, -cx, -cy);
    cairo_new_path(cr);
    if (pass == 0) {
        cairo_move_to(cr, x, baseline + 12.0);
        cairo_text_path(cr, ch.c_str());
        setColor(cr, hex(0x05061a), 0.55);
        cairo_set_line_width(cr, 26.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    } else if (pass == 1) {
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, ch.c_str());
        setColor(cr, kInk);
        // A stroke straddles its path, so 12 of the 24 units show outside the letter; the fill of
        // pass 2 covers the inner half.
        cairo_set_line_width(cr, 24.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, ch.c_str());
        const double top = baseline + e.y_bearing;
        cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, baseline);
        addStop(p, 0.0, word.top);
        addStop(p, 1.0, word.bottom);
        cairo_set_source(cr, p);
        // The path is preserved because the clip for the gloss is made from it.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        // Gloss on the upper part of each letter.
        cairo_save(cr);
        cairo_clip(cr);
        // The band starts 10 above the letter and ends 42% of the way from its top to the
        // baseline. The clip trims it to the letter's shape.
        cairo_rectangle(cr, x - 10, top - 10, e.x_advance + 20, (baseline - top) * 0.42 + 10);
        setColor(cr, hex(0xffffff), 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// Strokes half of a tilted ellipse, so that the planet can be painted between the two halves. With
// y pointing down, angles 0 to pi are the lower half, which passes in front.
void ringPart(cairo_t* cr, double cx, double cy, bool front) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.32);
    cairo_scale(cr, 1.0, 0.28);
    cairo_new_path(cr);
    if (front) {
        cairo_arc(cr, 0, 0, 150, 0.0, kPi);
    } else {
        cairo_arc(cr, 0, 0, 150, kPi, 2.0 * kPi);
    }
    // Restoring before the strokes keeps the pen round instead of squashed to 0.28 of its height.
    // The path survives, as cairo does not save it with the state.
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 26.0);
    // Three strokes of shrinking width share the path: 26 under 14 leaves an ink border of 6 on
    // each side, and the last stroke consumes the path.
    cairo_stroke_preserve(cr);
    setColor(cr, front ? hex(0xffd34a) : hex(0xc99a2e));
    cairo_set_line_width(cr, 14.0);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xfff3b0), front ? 0.8 : 0.4);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
}

void writeLogo(const Output& out) {
    Image img(1024, 384);
    Canvas cr(img);
    const Word orbit{"rbit", hex(0xffffff), hex(0x5fd8ff)};
    const Word kick{"Kick", hex(0xfff08a), hex(0xff8a2a)};
    out.titleFont->use(cr, 178.0);
    const double planetR = 92.0;
    const double gap = 44.0;
    // This sum has to match the steps of the placement loop further down, or the title is no
    // longer centred.
    double width = planetR * 2.0 + 6.0;
    for (char c : orbit.text) width += letterAdvance(cr, std::string(1, c));
    width += gap;
    for (char c : kick.text) width += letterAdvance(cr, std::string(1, c));
    // The ring reaches past the planet on the left; fit everything into the canvas.
    const double ringOverhang = 56.0;
    // Shrinks but never enlarges. A total of 1210 gives 968 / 1210 = 0.8, and 968 leaves 28 pixels
    // on either side of the 1024 wide canvas.
    const double fit = std::min(1.0, 968.0 / (width + ringOverhang));
    cairo_translate(cr, 512.0, 192.0);
    cairo_scale(cr, fit, fit);
    const double startX = -(width + ringOverhang) / 2.0 + ringOverhang;
    const double baseline = 62.0;
    const double planetX = startX + planetR;
    const double planetY = baseline - 64.0;

    // Ring behind, planet, ring in front: the O.
    ringPart(cr, planetX, planetY, false);
    const Image planet = renderPlanet(PlanetKind::Earth, static_cast<int>(planetR * 2.0 + 4.0),
                                      {.spinTurns = 0.35, .outlinePx = 7.0});
    // The offset of 92 + 2 = 94 is half of the 188 requested above, which centres a picture of
    // that size on the planet's position.
    paintImage(cr, planet, planetX - planetR - 2.0, planetY - planetR - 2.0);
    ringPart(cr, planetX, planetY, true);
    sparkle(cr, planetX + 128.0, planetY - 96.0, 22.0, hex(0xffffff), 1.0);

    // Letters bounce a little: alternate tilt and height.
    struct Placed {
        std::string ch;
        double x;
        double y;
        double angle;
        // Points at orbit or kick, which outlive the list.
        const Word* word;
    };
    std::vector<Placed> placed;
    double x = startX + planetR * 2.0 + 6.0;
    int i = 0;
    for (const Word* w : {&orbit, &kick}) {
        for (char c : w->text) {
            const std::string ch(1, c);
            // The count runs on across both words: even letters lean left on the baseline, odd
            // ones lean right and sit 8 higher.
            const double tilt = (i % 2 == 0 ? -1.0 : 1.0) * 0.05;
            const double lift = (i % 2 == 0 ? 0.0 : -8.0);
            placed.push_back({ch, x, baseline + lift, tilt, w});
            x += letterAdvance(cr, ch);
            ++i;
        }
        x += gap;
    }
    // Passes form the outer loop so that every outline lies above every shadow and below every
    // fill. Finishing letter by letter would let an outline cut into its neighbour's face.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Placed& p : placed) letter(cr, p.ch, p.x, p.y, p.angle, *p.word, pass);
    }
    // A glint on the last letter.
    sparkle(cr, x - gap - 20.0, baseline - 128.0, 20.0, hex(0xffffff), 1.0);
    out.png(img, "art/ui/logo.png");
}

}  // namespace

void addLogoJobs(std::vector<Job>& jobs) {
    jobs.push_back({"ui", "logo", writeLogo});
}

}  // namespace artgen

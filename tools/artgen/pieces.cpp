// The moving level pieces' own pictures: the hub bolted over a spinning hurdle's pivot and the
// rail a moving target slides along. Violet and cyan as the slabs they go with.
#include <cmath>
#include <numbers>

#include "jobs.h"
#include "shapes.h"

namespace artgen {
namespace {

const double kPi = std::numbers::pi;
constexpr Rgb kHurdleRim = hex(0xc06bff);
constexpr Rgb kHubLight = hex(0xe9d2ff);
constexpr Rgb kHubDark = hex(0x3a1d6e);
constexpr Rgb kRailGlow = hex(0x39e6ff);

/// A round hub with three spokes, so a turn reads at a glance, and a bolt in the middle.
void drawSpinnerHub(const Output& out) {
    Image img(256, 256);
    {
        Canvas cr(img);
        const double c = 128.0;
        glow(cr, c, c, 124.0, kHurdleRim, 0.45);
        circlePath(cr, c, c, 92.0);
        fillGradientStroke(cr, c - 92.0, kHubLight, c + 92.0, kHubDark, kInk, 6.0);
        // Spokes: three slots cut at 120 degrees.
        for (int i = 0; i < 3; ++i) {
            const double a = -kPi / 2.0 + 2.0 * kPi * i / 3.0;
            cairo_save(cr);
            cairo_translate(cr, c, c);
            cairo_rotate(cr, a);
            roundedRect(cr, 18.0, -13.0, 62.0, 26.0, 12.0);
            cairo_restore(cr);
            fillStroke(cr, darker(kHubDark, 0.35), kInk, 4.0);
        }
        circlePath(cr, c, c, 24.0);
        fillStroke(cr, kHurdleRim, kInk, 5.0);
        circlePath(cr, c - 7.0, c - 7.0, 7.0);
        fillStroke(cr, lighter(kHubLight, 0.5), kHubLight, 0.0, 0.8);
    }
    out.png(img, "art/pieces/spinner_hub.png");
}

/// A dashed glowing groove with round stops at both ends, stretched along the target's trip.
void drawTargetRail(const Output& out) {
    Image img(512, 64);
    {
        Canvas cr(img);
        const double y = 32.0;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Soft glow, dark groove, then the bright dashes.
        cairo_move_to(cr, 24.0, y);
        cairo_line_to(cr, 488.0, y);
        setColor(cr, kRailGlow, 0.18);
        cairo_set_line_width(cr, 40.0);
        cairo_stroke(cr);
        cairo_move_to(cr, 24.0, y);
        cairo_line_to(cr, 488.0, y);
        setColor(cr, hex(0x0a1c28), 0.85);
        cairo_set_line_width(cr, 18.0);
        cairo_stroke(cr);
        const double dashes[] = {22.0, 16.0};
        cairo_set_dash(cr, dashes, 2, 0.0);
        cairo_move_to(cr, 40.0, y);
        cairo_line_to(cr, 472.0, y);
        setColor(cr, kRailGlow, 0.9);
        cairo_set_line_width(cr, 6.0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0.0);
        for (double x : {24.0, 488.0}) {
            circlePath(cr, x, y, 14.0);
            fillStroke(cr, lighter(kRailGlow, 0.35), kInk, 4.0);
        }
    }
    out.png(img, "art/pieces/target_rail.png");
}

}  // namespace

void addPieceJobs(std::vector<Job>& jobs) {
    jobs.push_back({"pieces", "spinner hub", drawSpinnerHub});
    jobs.push_back({"pieces", "target rail", drawTargetRail});
}

}  // namespace artgen

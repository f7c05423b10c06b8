// The app icon: a planet kicked across a starry rounded square, drawn afresh at every size.
#include <array>
#include <cmath>
#include <numbers>

#include "jobs.h"
#include "planet.h"
#include "player_rig.h"
#include "rng.h"
#include "shapes.h"

namespace artgen {
namespace {

constexpr std::array<int, 7> kIconSizes = {16, 32, 48, 64, 128, 256, 512};

/// Draws the icon in a 512 x 512 design space; `size` is the real pixel size.
void drawIcon(cairo_t* cr, int size) {
    const double k = size / 512.0;
    cairo_scale(cr, k, k);
    // Rounded square with the game's sky.
    roundedRect(cr, 16, 16, 480, 480, 104);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 16, 120, 496);
    addStop(sky, 0.0, hex(0x1d1347));
    addStop(sky, 1.0, hex(0x0b0f2a));
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    glow(cr, 330, 190, 260, hex(0x6a2c9a), 0.55);
    glow(cr, 120, 420, 200, hex(0x1d6a8c), 0.45);
    if (size >= 48) {
        Rng rng(3);
        for (int i = 0; i < 40; ++i) {
            circlePath(cr, rng.range(30, 480), rng.range(30, 480), rng.range(1.5, 4.0));
            setColor(cr, hex(0xffffff), rng.range(0.4, 0.9));
            cairo_fill(cr);
        }
    }
    sparkle(cr, 110, 110, 34, hex(0xffffff), 1.0);
    sparkle(cr, 430, 400, 24, hex(0xcfe0ff), 0.9);
    // Speed streaks trailing the planet, back along the kick.
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        const double a = (128.0 + i * 22.0) * std::numbers::pi / 180.0;
        const double x = 316 + 140 * std::cos(a);
        const double y = 196 - 140 * std::sin(a);
        const double len = 90.0 - i * 18.0;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 0.894 * len, y + 0.447 * len);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0x7fe9ff), 0.8);
    cairo_set_line_width(cr, 16.0);
    cairo_stroke(cr);
    // The kicking leg comes in from the lower left corner, sole towards the planet.
    const Costume& astro = costumes().front();
    cairo_save(cr);
    cairo_translate(cr, 30, 440);
    cairo_rotate(cr, -2.03);
    cairo_scale(cr, 1.55, 1.55);
    cairo_translate(cr, -PlayerRig::kLegW / 2.0, 0);
    drawLeg(cr, astro.palette, 1.0);
    cairo_restore(cr);
    cairo_restore(cr);
    roundedRect(cr, 16, 16, 480, 480, 104);
    setColor(cr, hex(0x8a94e0));
    cairo_set_line_width(cr, 8.0);
    cairo_stroke(cr);

    // The planet, rendered at the icon's own resolution so small sizes stay crisp.
    const double r = 124.0;
    const int px = std::max(8, static_cast<int>(std::lround((2.0 * r + 4.0) * k)));
    const Image planet =
        renderPlanet(PlanetKind::Mars, px, {.spinTurns = 0.2, .outlinePx = std::max(1.5, 9.0 * k)});
    cairo_save(cr);
    cairo_translate(cr, 316 - r - 2.0, 196 - r - 2.0);
    cairo_scale(cr, 1.0 / k, 1.0 / k);
    cairo_set_source_surface(cr, planet.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    starPath(cr, 246, 292, 38, 17, 6, 0.2, 0.0);
    setColor(cr, hex(0xfff08a));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xff8a2a));
    cairo_set_line_width(cr, 6.0);
    cairo_stroke(cr);
}

void writeIcons(const Output& out) {
    for (int size : kIconSizes) {
        Image img(size, size);
        {
            Canvas cr(img);
            drawIcon(cr, size);
        }
        const std::string n = std::to_string(size);
        out.png(img, "icons/hicolor/" + n + "x" + n + "/apps/org.orbitkick.OrbitKick.png");
        if (size == 512) out.png(img, "art/icon.png");
    }
}

}  // namespace

void addAppIconJobs(std::vector<Job>& jobs) {
    jobs.push_back({"icons", "app icon", writeIcons});
}

}  // namespace artgen

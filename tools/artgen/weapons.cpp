// Weapon side views for the menu tiles, pointing right.
#include <cmath>
#include <numbers>

#include "jobs.h"
#include "shapes.h"

namespace artgen {
namespace {

constexpr double kInkWidth = 5.0;

void shaded(cairo_t* cr, double y0, double y1, Rgb color) {
    fillGradientStroke(cr, y0, lighter(color, 0.35), y1, darker(color, 0.25), kInk, kInkWidth);
}

void grip(cairo_t* cr, double x, double y, Rgb color) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 34, y);
    cairo_line_to(cr, x + 24, y + 46);
    cairo_curve_to(cr, x + 22, y + 52, x - 6, y + 52, x - 8, y + 44);
    cairo_close_path(cr);
    shaded(cr, y, y + 50, color);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, x + 2 - i * 1.5, y + 14 + i * 10);
        cairo_line_to(cr, x + 24 - i * 2.0, y + 14 + i * 10);
    }
    setColor(cr, kInk, 0.5);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
}

void trigger(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y + 8, 12, 0.0, std::numbers::pi);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 2, y);
    cairo_curve_to(cr, x - 2, y + 6, x - 2, y + 10, x - 6, y + 12);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
}

void writeBlaster(const Output& out) {
    Image img(256, 128);
    Canvas cr(img);
    grip(cr, 74, 70, hex(0x3a4470));
    trigger(cr, 118, 70);
    roundedRect(cr, 170, 44, 64, 22, 8);
    shaded(cr, 44, 66, hex(0x9fb3c8));
    roundedRect(cr, 226, 40, 16, 30, 5);
    shaded(cr, 40, 70, hex(0x6d7f99));
    roundedRect(cr, 38, 32, 146, 44, 16);
    shaded(cr, 32, 76, hex(0xff8a2a));
    roundedRect(cr, 56, 46, 96, 10, 5);
    setColor(cr, hex(0x7fe9ff));
    cairo_fill(cr);
    glow(cr, 104, 51, 40, hex(0x7fe9ff), 0.25);
    roundedRect(cr, 70, 22, 50, 14, 6);
    shaded(cr, 22, 36, hex(0x3a4470));
    out.png(img, "art/weapons/Blaster.png");
}

void writeRayGun(const Output& out) {
    Image img(256, 128);
    Canvas cr(img);
    grip(cr, 62, 72, hex(0xc8332c));
    trigger(cr, 104, 72);
    // Barrel stepping down through rings to the emitter.
    roundedRect(cr, 120, 46, 96, 22, 10);
    shaded(cr, 46, 68, hex(0x9fb3c8));
    for (int i = 0; i < 3; ++i) {
        const double x = 134 + i * 24;
        const double h = 40 - i * 6;
        roundedRect(cr, x, 57 - h / 2, 12, h, 5);
        shaded(cr, 57 - h / 2, 57 + h / 2, hex(0x38d9c0));
    }
    glow(cr, 228, 57, 26, hex(0xff5d7e), 0.7);
    circlePath(cr, 222, 57, 11);
    fillStroke(cr, hex(0xffb3c4), kInk, kInkWidth);
    // Round body with a fin.
    cairo_new_path(cr);
    cairo_move_to(cr, 62, 40);
    cairo_line_to(cr, 44, 14);
    cairo_line_to(cr, 84, 30);
    cairo_close_path(cr);
    shaded(cr, 14, 40, hex(0xc8332c));
    ellipsePath(cr, 86, 56, 48, 30);
    shaded(cr, 26, 86, hex(0x38d9c0));
    ellipsePath(cr, 80, 48, 20, 9, -0.2);
    setColor(cr, hex(0xffffff), 0.55);
    cairo_fill(cr);
    circlePath(cr, 96, 60, 9);
    fillStroke(cr, hex(0xffd34a), kInk, 4.0);
    out.png(img, "art/weapons/Ray Gun.png");
}

void writePlasmaCannon(const Output& out) {
    Image img(256, 128);
    Canvas cr(img);
    grip(cr, 86, 80, hex(0x2e1a5a));
    trigger(cr, 128, 80);
    roundedRect(cr, 12, 36, 186, 50, 18);
    shaded(cr, 36, 86, hex(0x7b3fc4));
    // Glowing coils along the barrel.
    for (int i = 0; i < 4; ++i) {
        const double x = 110 + i * 20;
        glow(cr, x + 4, 61, 18, hex(0xff4fd8), 0.5);
        roundedRect(cr, x, 32, 9, 58, 4);
        fillStroke(cr, hex(0xff9ff0), kInk, 4.0);
    }
    roundedRect(cr, 196, 26, 46, 70, 14);
    shaded(cr, 26, 96, hex(0x4a5670));
    circlePath(cr, 230, 61, 16);
    setColor(cr, hex(0x12081e));
    cairo_fill(cr);
    glow(cr, 230, 61, 22, hex(0xff4fd8), 0.9);
    roundedRect(cr, 40, 16, 66, 22, 10);
    shaded(cr, 16, 38, hex(0x4a5670));
    roundedRect(cr, 30, 48, 64, 8, 4);
    setColor(cr, hex(0xffffff), 0.35);
    cairo_fill(cr);
    out.png(img, "art/weapons/Plasma Cannon.png");
}

void writeStarLauncher(const Output& out) {
    Image img(256, 128);
    Canvas cr(img);
    grip(cr, 92, 78, hex(0x22203a));
    trigger(cr, 134, 78);
    roundedRect(cr, 14, 40, 190, 42, 14);
    shaded(cr, 40, 82, hex(0x2f6dff));
    cairo_rectangle(cr, 60, 40, 14, 42);
    setColor(cr, hex(0xffcc3a));
    cairo_fill(cr);
    cairo_rectangle(cr, 150, 40, 14, 42);
    cairo_fill(cr);
    roundedRect(cr, 14, 40, 190, 42, 14);
    setColor(cr, kInk);
    cairo_set_line_width(cr, kInkWidth);
    cairo_stroke(cr);
    roundedRect(cr, 196, 32, 24, 58, 8);
    shaded(cr, 32, 90, hex(0xffcc3a));
    // A star peeking out of the muzzle.
    glow(cr, 232, 61, 30, hex(0xffe27a), 0.6);
    starPath(cr, 232, 63, 24, 11, 5, 0.3, 0.15);
    fillGradientStroke(cr, 39, hex(0xfff08a), 87, hex(0xf08a12), kInk, 4.0);
    // Scope.
    roundedRect(cr, 86, 20, 60, 16, 7);
    shaded(cr, 20, 36, hex(0x22203a));
    circlePath(cr, 146, 28, 7);
    fillStroke(cr, hex(0x7fe9ff), kInk, 3.0);
    starPath(cr, 110, 61, 12, 5.5, 5, 0.0, 0.1);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    out.png(img, "art/weapons/Star Launcher.png");
}

}  // namespace

void addWeaponJobs(std::vector<Job>& jobs) {
    jobs.push_back({"weapons", "blaster", writeBlaster});
    jobs.push_back({"weapons", "ray gun", writeRayGun});
    jobs.push_back({"weapons", "plasma cannon", writePlasmaCannon});
    jobs.push_back({"weapons", "star launcher", writeStarLauncher});
}

}  // namespace artgen

// White glyphs for buttons; the UI tints them. All share one stroke weight and margin.
#include <cmath>
#include <numbers>

#include "jobs.h"
#include "shapes.h"

namespace artgen {
namespace {

const double kPi = std::numbers::pi;
constexpr double kStroke = 12.0;

void white(cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
}

void strokeWhite(cairo_t* cr, double width = kStroke) {
    white(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillWhite(cairo_t* cr) {
    white(cr);
    cairo_fill(cr);
}

/// Rounded triangle pointing right, centred near (cx, cy).
void playTriangle(cairo_t* cr, double cx, double cy, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - h * 0.38, cy - h * 0.5);
    cairo_line_to(cr, cx + h * 0.5, cy);
    cairo_line_to(cr, cx - h * 0.38, cy + h * 0.5);
    cairo_close_path(cr);
    white(cr);
    cairo_set_line_width(cr, 10.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void home(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 62);
    cairo_line_to(cr, 64, 22);
    cairo_line_to(cr, 108, 62);
    strokeWhite(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 58);
    cairo_line_to(cr, 34, 104);
    cairo_line_to(cr, 54, 104);
    cairo_line_to(cr, 54, 80);
    cairo_line_to(cr, 74, 80);
    cairo_line_to(cr, 74, 104);
    cairo_line_to(cr, 94, 104);
    cairo_line_to(cr, 94, 58);
    cairo_line_to(cr, 64, 32);
    cairo_close_path(cr);
    white(cr);
    cairo_set_line_width(cr, 6.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + size * std::cos(angle), y + size * std::sin(angle));
    cairo_line_to(cr, x + size * 0.8 * std::cos(angle + 2.2),
                  y + size * 0.8 * std::sin(angle + 2.2));
    cairo_line_to(cr, x + size * 0.8 * std::cos(angle - 2.2),
                  y + size * 0.8 * std::sin(angle - 2.2));
    cairo_close_path(cr);
    white(cr);
    cairo_set_line_width(cr, 6.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void replay(cairo_t* cr) {
    const double start = -kPi * 0.35;
    const double end = start + kPi * 1.6;
    cairo_new_path(cr);
    cairo_arc(cr, 64, 66, 36, start, end);
    strokeWhite(cr);
    // Head at the arc's start, pointing along the direction of travel back into it.
    const double x = 64 + 36 * std::cos(start);
    const double y = 66 + 36 * std::sin(start);
    arrowHead(cr, x + 2, y - 4, start - kPi / 2.0 + 0.25, 20);
}

void next(cairo_t* cr) {
    playTriangle(cr, 56, 64, 64);
    cairo_new_path(cr);
    cairo_move_to(cr, 100, 34);
    cairo_line_to(cr, 100, 94);
    strokeWhite(cr);
}

void play(cairo_t* cr) {
    playTriangle(cr, 70, 64, 76);
}

void speaker(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 50);
    cairo_line_to(cr, 38, 50);
    cairo_line_to(cr, 62, 28);
    cairo_line_to(cr, 62, 100);
    cairo_line_to(cr, 38, 78);
    cairo_line_to(cr, 18, 78);
    cairo_close_path(cr);
    white(cr);
    cairo_set_line_width(cr, 6.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void soundOn(cairo_t* cr) {
    speaker(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 62, 64, 20, -kPi / 4.0, kPi / 4.0);
    strokeWhite(cr, 9.0);
    cairo_new_path(cr);
    cairo_arc(cr, 62, 64, 38, -kPi / 3.6, kPi / 3.6);
    strokeWhite(cr, 9.0);
}

void soundOff(cairo_t* cr) {
    speaker(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 78, 48);
    cairo_line_to(cr, 108, 80);
    cairo_move_to(cr, 108, 48);
    cairo_line_to(cr, 78, 80);
    strokeWhite(cr, 10.0);
}

void video(cairo_t* cr) {
    roundedRect(cr, 14, 36, 70, 56, 12);
    fillWhite(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 88, 58);
    cairo_line_to(cr, 112, 42);
    cairo_line_to(cr, 112, 86);
    cairo_line_to(cr, 88, 70);
    cairo_close_path(cr);
    white(cr);
    cairo_set_line_width(cr, 6.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    // A play mark cut out of the camera body.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 50);
    cairo_line_to(cr, 62, 64);
    cairo_line_to(cr, 40, 78);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void close(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 32);
    cairo_line_to(cr, 96, 96);
    cairo_move_to(cr, 96, 32);
    cairo_line_to(cr, 32, 96);
    strokeWhite(cr, 16.0);
}

void back(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 104, 64);
    cairo_line_to(cr, 34, 64);
    strokeWhite(cr, 14.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 34);
    cairo_line_to(cr, 28, 64);
    cairo_line_to(cr, 60, 94);
    strokeWhite(cr, 14.0);
}

void shop(cairo_t* cr) {
    // A shopping bag with a handle.
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 46);
    cairo_line_to(cr, 100, 46);
    cairo_line_to(cr, 106, 108);
    cairo_line_to(cr, 22, 108);
    cairo_close_path(cr);
    white(cr);
    cairo_set_line_width(cr, 6.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc_negative(cr, 64, 46, 20, 0.0, -kPi);
    strokeWhite(cr, 9.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    circlePath(cr, 46, 62, 5);
    circlePath(cr, 82, 62, 5);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void settings(cairo_t* cr) {
    constexpr int kTeeth = 8;
    cairo_new_path(cr);
    for (int i = 0; i < kTeeth * 4; ++i) {
        const double a = 2.0 * kPi * i / (kTeeth * 4) - kPi / 2.0;
        const bool out = (i % 4 == 0) || (i % 4 == 1);
        const double r = out ? 50.0 : 38.0;
        const double x = 64 + r * std::cos(a);
        const double y = 64 + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    white(cr);
    cairo_set_line_width(cr, 4.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    circlePath(cr, 64, 64, 16);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void rate(cairo_t* cr) {
    starPath(cr, 64, 68, 52, 22, 5, 0.0, 0.12);
    white(cr);
    cairo_set_line_width(cr, 4.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void quit(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 64, 68, 38, -kPi / 2.0 + 0.6, 1.5 * kPi - 0.6);
    strokeWhite(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 64, 20);
    cairo_line_to(cr, 64, 62);
    strokeWhite(cr);
}

void lock(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 58);
    cairo_line_to(cr, 40, 44);
    cairo_arc(cr, 64, 44, 24, kPi, 2.0 * kPi);
    cairo_line_to(cr, 88, 58);
    strokeWhite(cr, 11.0);
    roundedRect(cr, 26, 56, 76, 56, 12);
    fillWhite(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    circlePath(cr, 64, 78, 8);
    cairo_fill(cr);
    cairo_rectangle(cr, 60, 80, 8, 18);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void check(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 66);
    cairo_line_to(cr, 52, 94);
    cairo_line_to(cr, 106, 36);
    strokeWhite(cr, 16.0);
}

void gift(cairo_t* cr) {
    roundedRect(cr, 24, 60, 80, 50, 6);
    fillWhite(cr);
    roundedRect(cr, 18, 42, 92, 20, 6);
    fillWhite(cr);
    // Ribbon gaps and the bow.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 56, 40, 16, 72);
    cairo_fill(cr);
    cairo_rectangle(cr, 16, 61, 96, 4);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_rectangle(cr, 59, 42, 10, 68);
    fillWhite(cr);
    ellipsePath(cr, 50, 30, 14, 9, 0.5);
    ellipsePath(cr, 78, 30, 14, 9, -0.5);
    strokeWhite(cr, 7.0);
}

void writeIcon(const Output& out, const std::string& name, void (*draw)(cairo_t*)) {
    Image img(128, 128);
    {
        Canvas cr(img);
        draw(cr);
    }
    out.png(img, "art/ui/" + name + ".png");
}

}  // namespace

void addUiIconJobs(std::vector<Job>& jobs) {
    jobs.push_back({"ui", "icons", [](const Output& out) {
                        writeIcon(out, "icon_home", home);
                        writeIcon(out, "icon_replay", replay);
                        writeIcon(out, "icon_next", next);
                        writeIcon(out, "icon_play", play);
                        writeIcon(out, "icon_sound_on", soundOn);
                        writeIcon(out, "icon_sound_off", soundOff);
                        writeIcon(out, "icon_video", video);
                        writeIcon(out, "icon_close", close);
                        writeIcon(out, "icon_back", back);
                        writeIcon(out, "icon_shop", shop);
                        writeIcon(out, "icon_settings", settings);
                        writeIcon(out, "icon_rate", rate);
                        writeIcon(out, "icon_quit", quit);
                        writeIcon(out, "icon_lock", lock);
                        writeIcon(out, "icon_check", check);
                        writeIcon(out, "icon_gift", gift);
                    }});
}

}  // namespace artgen

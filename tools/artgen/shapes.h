#pragma once

#include <cairo.h>

#include "color.h"

namespace artgen {

/// Outline colour shared by characters, icons and props so they read as one set.
inline constexpr Rgb kInk = hex(0x1a1033);

/// Adds a rounded rectangle path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

/// Adds a closed star path with `points` tips around (cx, cy); `roundness` softens the tips.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation, double roundness = 0.0);

/// Adds a heart path centred at (cx, cy) about `size` wide.
void heartPath(cairo_t* cr, double cx, double cy, double size);

/// Adds a circle path.
void circlePath(cairo_t* cr, double cx, double cy, double r);

/// Adds an ellipse path with radii rx, ry rotated by `angle`.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0.0);

/// Fills the current path with `fill`, then strokes it with `line` of `width`; clears the path.
void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double width, double fillAlpha = 1.0);

/// Fills the current path with a vertical gradient top -> bottom, then strokes; clears the path.
void fillGradientStroke(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, Rgb line,
                        double width);

/// Paints a soft radial glow of `color` fading to transparent at `radius`.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb color, double alpha);

/// Paints a four-point sparkle (thin cross of light) with a soft core.
void sparkle(cairo_t* cr, double cx, double cy, double radius, Rgb color, double alpha);

}  // namespace artgen

#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>

namespace artgen {

/// A linear-blend colour with components in 0..1.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

/// Colour from 0xRRGGBB.
constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

/// Linear mix: t = 0 gives a, t = 1 gives b.
constexpr Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

/// Each component multiplied by k (not clamped).
constexpr Rgb scale(Rgb c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}

/// Towards black by t (0..1).
constexpr Rgb darker(Rgb c, double t) {
    return mix(c, Rgb{0.0, 0.0, 0.0}, t);
}

/// Towards white by t (0..1).
constexpr Rgb lighter(Rgb c, double t) {
    return mix(c, Rgb{1.0, 1.0, 1.0}, t);
}

/// Clamps every component to 0..1.
inline Rgb clamp01(Rgb c) {
    return {std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0), std::clamp(c.b, 0.0, 1.0)};
}

/// Sets a solid cairo source.
inline void setColor(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

/// Adds a colour stop to a cairo gradient.
inline void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

/// Packs a straight-alpha colour into cairo's premultiplied ARGB32 pixel.
inline std::uint32_t packPremultiplied(Rgb c, double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    const Rgb k = clamp01(c);
    auto byte = [](double v) { return static_cast<std::uint32_t>(v * 255.0 + 0.5); };
    return (byte(a) << 24) | (byte(k.r * a) << 16) | (byte(k.g * a) << 8) | byte(k.b * a);
}

}  // namespace artgen

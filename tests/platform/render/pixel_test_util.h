#pragma once
// Small helpers for checking rendered pixels with a tolerance.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "platform/render/image.h"

namespace engine {

inline void PrintTo(const Rgba8& p, std::ostream* os) {
    *os << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

/// Whether every colour channel of `a` and `b` differs by at most `tolerance`.
inline bool nearRgb(Rgba8 a, Rgba8 b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// Counts pixels in the rect [x0,x1) x [y0,y1) whose colour is near `color`.
inline int countNear(const Image& image, Rgba8 color, int x0, int y0, int x1, int y1,
                     int tolerance = 24) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += nearRgb(image.at(x, y), color, tolerance) ? 1 : 0;
    }
    return n;
}

}  // namespace engine

#define EXPECT_PIXEL_NEAR(image, x, y, expected)                          \
    EXPECT_PRED3(::engine::nearRgb, (image).at((x), (y)), (expected), 24) \
        << "at pixel (" << (x) << ", " << (y) << ")"

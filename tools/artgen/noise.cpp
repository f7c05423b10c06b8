/*
 * Computes repeatable gradient noise by hashing lattice corners instead of storing a table. Each
 * sample finds its cell, takes a gradient at every corner from the hash, and blends the corner
 * values with smoothed weights. The fbm functions add up octaves of the basic noise, and the
 * periodic pair wraps corner coordinates so that the field tiles. Nothing is kept between calls,
 * so threads can use these functions at once.
 */
#include "noise.h"

#include <cmath>

namespace artgen {
namespace {

// Unsigned arithmetic wraps by definition, so negative coordinates and overflowing products still
// give the same result on each run.
std::uint32_t hash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x27d4eb2dU;
    h ^= static_cast<std::uint32_t>(x) * 0x8da6b343U;
    h ^= static_cast<std::uint32_t>(y) * 0xd8163841U;
    h ^= static_cast<std::uint32_t>(z) * 0xcb1ab31fU;
    h ^= h >> 15;
    h *= 0x2c1b3c6dU;
    h ^= h >> 12;
    h *= 0x297a2d39U;
    h ^= h >> 15;
    return h;
}

// The slope and curvature are zero at 0 and 1, which hides the seams between cells; 0.5 maps to
// 0.5.
double fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

double grad3(std::uint32_t h, double x, double y, double z) {
    // The 12 edge directions of a cube, as in improved Perlin noise.
    switch (h % 12U) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x + z;
        case 5:
            return -x + z;
        case 6:
            return x - z;
        case 7:
            return -x - z;
        case 8:
            return y + z;
        case 9:
            return -y + z;
        case 10:
            return y - z;
        default:
            return -y - z;
    }
}

double grad2(std::uint32_t h, double x, double y) {
    switch (h % 8U) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            // The factor, about the square root of 2, makes the axis gradients as long as the
            // diagonal ones.
            return 1.4142 * x;
        case 5:
            return -1.4142 * x;
        case 6:
            return 1.4142 * y;
        default:
            return -1.4142 * y;
    }
}

// The % operator keeps the sign of v, so -1 with period 8 gives -1 and is lifted to 7. The period
// must be positive.
int wrap(int v, int period) {
    const int m = v % period;
    return m < 0 ? m + period : m;
}

}  // namespace

double noise3(double x, double y, double z, std::uint32_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const double fz = std::floor(z);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    const auto iz = static_cast<std::int32_t>(fz);
    const double dx = x - fx;
    const double dy = y - fy;
    const double dz = z - fz;
    const double u = fade(dx);
    const double v = fade(dy);
    const double w = fade(dz);
    auto g = [&](int ox, int oy, int oz) {
        // The offsets are measured from the chosen corner, so a corner contributes 0 at its own
        // position and the noise is 0 at each lattice point.
        return grad3(hash(ix + ox, iy + oy, iz + oz, seed), dx - ox, dy - oy, dz - oz);
    };
    const double x00 = lerp(g(0, 0, 0), g(1, 0, 0), u);
    const double x10 = lerp(g(0, 1, 0), g(1, 1, 0), u);
    const double x01 = lerp(g(0, 0, 1), g(1, 0, 1), u);
    const double x11 = lerp(g(0, 1, 1), g(1, 1, 1), u);
    return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
}

double fbm3(double x, double y, double z, int octaves, std::uint32_t seed) {
    double sum = 0.0;
    double amp = 0.5;
    double norm = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise3(x, y, z, seed + static_cast<std::uint32_t>(o) * 101U);
        norm += amp;
        // A factor just off 2 keeps the octaves' lattices, and so their zero points, from lining
        // up cell after cell.
        x *= 2.02;
        y *= 2.02;
        z *= 2.02;
        amp *= 0.5;
    }
    // Dividing by the summed weights keeps the range independent of the octave count: three
    // octaves weigh 0.5 + 0.25 + 0.125 = 0.875. At least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

double noise2Periodic(double x, double y, int period, std::uint32_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double dx = x - fx;
    const double dy = y - fy;
    auto g = [&](int ox, int oy) {
        // Only the hashed coordinates wrap, not the offsets. With period 8, the right corner of
        // cell 7 hashes as 0, the same gradient that cell 0 starts with.
        return grad2(hash(wrap(ix + ox, period), wrap(iy + oy, period), 0, seed), dx - ox, dy - oy);
    };
    const double u = fade(dx);
    const double v = fade(dy);
    return lerp(lerp(g(0, 0), g(1, 0), u), lerp(g(0, 1), g(1, 1), u), v);
}

double fbm2Periodic(double x, double y, int period, int octaves, std::uint32_t seed) {
    double sum = 0.0;
    double amp = 0.5;
    double norm = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise2Periodic(x, y, period, seed + static_cast<std::uint32_t>(o) * 131U);
        norm += amp;
        // The factor must be exactly 2 to match the doubled period: with period 4, moving x by 4
        // moves the next octave by 8, its own full period.
        x *= 2.0;
        y *= 2.0;
        period *= 2;
        amp *= 0.5;
    }
    return sum / norm;
}

}  // namespace artgen

#pragma once

#include <cstdint>

namespace artgen {

/// Gradient noise in 3D, about -1..1, smooth; the same seed gives the same field.
double noise3(double x, double y, double z, std::uint32_t seed);

/// Sum of `octaves` layers of noise3, each twice the frequency and half the weight.
double fbm3(double x, double y, double z, int octaves, std::uint32_t seed);

/// Gradient noise in 2D that repeats every `period` lattice cells in x and y.
double noise2Periodic(double x, double y, int period, std::uint32_t seed);

/// Tileable fractal noise: octave k repeats every period * 2^k cells, so the sum tiles too.
double fbm2Periodic(double x, double y, int period, int octaves, std::uint32_t seed);

}  // namespace artgen

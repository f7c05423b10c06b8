#pragma once

#include <cmath>

namespace artgen {

/// Minimal 3D vector for sphere shading.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

/// Dot product.
constexpr double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// Unit vector in the same direction (a must not be zero).
inline Vec3 normalized(Vec3 a) {
    const double len = std::sqrt(dot(a, a));
    return {a.x / len, a.y / len, a.z / len};
}

/// Point on the unit sphere from latitude and longitude (radians; y is north).
inline Vec3 fromLatLon(double lat, double lon) {
    return {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
}

/// Smooth 0..1 step between edge0 and edge1.
inline double smoothstep(double edge0, double edge1, double x) {
    double t = (x - edge0) / (edge1 - edge0);
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace artgen

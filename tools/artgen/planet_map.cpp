/*
 * Bakes a planet's procedural colours into a longitude/latitude grid and reads them back with
 * bilinear blending, so the costly noise runs once per texel and not once per drawn sample. The
 * constructor and the lookup use the same half-texel mapping in opposite directions and must
 * change together. One grid per kind is kept for the rest of the run.
 */
#include "planet_map.h"

#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>

#include "planet_surface.h"
#include "vec3.h"

namespace artgen {

PlanetMap::PlanetMap(PlanetKind kind, int width, int height)
    : width_(width), height_(height), texels_(static_cast<std::size_t>(width) * height) {
    const double pi = std::numbers::pi;
    for (int y = 0; y < height; ++y) {
        const double lat = pi / 2.0 - pi * (y + 0.5) / height;
        for (int x = 0; x < width; ++x) {
            const double lon = 2.0 * pi * (x + 0.5) / width - pi;
            texels_[static_cast<std::size_t>(y) * width + x] =
                planetAlbedo(kind, fromLatLon(lat, lon));
        }
    }
}

Rgb PlanetMap::sample(double lon, double lat) const {
    const double pi = std::numbers::pi;
    const double u = (lon + pi) / (2.0 * pi) * width_ - 0.5;
    const double v = std::clamp((pi / 2.0 - lat) / pi * height_ - 0.5, 0.0, height_ - 1.0);
    const double fu = std::floor(u);
    const double fv = std::floor(v);
    const double tu = u - fu;
    const double tv = v - fv;
    int x0 = static_cast<int>(fu) % width_;
    // At lon = -pi, u is -0.5 and its floor is -1; % keeps the sign, so on an 800 wide map this
    // lifts the column to 799, which then blends with column 0 across the seam.
    if (x0 < 0) x0 += width_;
    const int x1 = (x0 + 1) % width_;
    const int y0 = static_cast<int>(fv);
    const int y1 = std::min(y0 + 1, height_ - 1);
    auto at = [&](int x, int y) { return texels_[static_cast<std::size_t>(y) * width_ + x]; };
    return mix(mix(at(x0, y0), at(x1, y0), tu), mix(at(x0, y1), at(x1, y1), tu), tv);
}

const PlanetMap& planetMap(PlanetKind kind) {
    static std::array<std::once_flag, kAllPlanets.size()> once;
    static std::array<std::unique_ptr<PlanetMap>, kAllPlanets.size()> maps;
    const auto i = static_cast<std::size_t>(kind);
    // Each kind has its own flag, so different kinds can be built at the same time while callers
    // of the same kind wait for the one build.
    std::call_once(once[i], [&] { maps[i] = std::make_unique<PlanetMap>(kind, 800, 400); });
    return *maps[i];
}

}  // namespace artgen

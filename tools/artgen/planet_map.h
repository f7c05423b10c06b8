#pragma once

#include <vector>

#include "color.h"
#include "planet.h"

namespace artgen {

/// A planet's surface colours on a longitude/latitude grid, computed once and sampled often.
class PlanetMap {
  public:
    /// Samples planetAlbedo on a width x height grid (longitude across, north at row 0).
    PlanetMap(PlanetKind kind, int width, int height);

    /// Bilinear colour at longitude `lon` (radians, wraps) and latitude `lat` (radians).
    Rgb sample(double lon, double lat) const;

  private:
    int width_;
    int height_;
    std::vector<Rgb> texels_;
};

/// The shared map of one kind, built on first use (thread-safe).
const PlanetMap& planetMap(PlanetKind kind);

}  // namespace artgen

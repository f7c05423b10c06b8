#pragma once

#include "color.h"
#include "planet.h"
#include "vec3.h"

namespace artgen {

/// Surface colour of a planet at body-space point q on the unit sphere (y is north).
Rgb planetAlbedo(PlanetKind kind, Vec3 q);

/// The sick look over a healthy albedo: green tint and raised spots, in body space.
Rgb infectedAlbedo(Rgb healthy, Vec3 q);

}  // namespace artgen

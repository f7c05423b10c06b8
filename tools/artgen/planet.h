#pragma once

#include <array>
#include <string>
#include <vector>

#include "color.h"
#include "image.h"

namespace artgen {

/// The planet kinds, in the game's order (Mercury 0 .. Pluto 6).
enum class PlanetKind { Mercury, Venus, Earth, Mars, Jubiter, Neptune, Pluto };

/// Every kind in order.
inline constexpr std::array<PlanetKind, 7> kAllPlanets = {
    PlanetKind::Mercury, PlanetKind::Venus,   PlanetKind::Earth, PlanetKind::Mars,
    PlanetKind::Jubiter, PlanetKind::Neptune, PlanetKind::Pluto};

/// The name used in file names and by the game ("Jubiter" as the game spells it).
std::string planetName(PlanetKind kind);

/// The body's main hue, used for outlines and tints.
Rgb planetBaseColor(PlanetKind kind);

/// How a planet is drawn.
struct PlanetLook {
    /// Turns of spin about the vertical axis; surface detail moves towards +x as it grows.
    double spinTurns = 0.0;
    /// Green sick tint with spots (target characters waiting to be hit).
    bool infected = false;
    /// Outline width in pixels; 0 picks size / 64 (4 px on a 256 px ball).
    double outlinePx = 0.0;
};

/// Renders the shaded round body filling a size x size image (2 px transparent margin).
Image renderPlanet(PlanetKind kind, int size, const PlanetLook& look);

/// Renders `frames` images of one turn of spin; lighting and outline are shared by every frame.
std::vector<Image> renderSpinFrames(PlanetKind kind, int size, int frames);

}  // namespace artgen

// Planet balls: the still ball, the HUD icon and the rolling sprite sheet.
#include "jobs.h"
#include "planet.h"

namespace artgen {
namespace {

constexpr int kRollFrames = 16;

void writePlanet(const Output& out, PlanetKind kind) {
    const std::string name = planetName(kind);
    out.png(renderPlanet(kind, 256, {}), "art/planets/" + name + ".png");
    // The default outline would be 2 px at this size; 3 px makes the smaller icon's edge heavier.
    out.png(renderPlanet(kind, 128, {.outlinePx = 3.0}), "art/planets/" + name + "_icon.png");
}

// Lays the frames in one row, 4096 x 256 in all, with frame f starting at x = 256 * f; frame 5
// starts at 1280. A sheet reader has to use the same cell size and count.
void writeRollSheet(const Output& out, PlanetKind kind) {
    Image sheet(256 * kRollFrames, 256);
    Canvas cr(sheet);
    const std::vector<Image> frames = renderSpinFrames(kind, 256, kRollFrames);
    for (int f = 0; f < kRollFrames; ++f) {
        paintImage(cr, frames[static_cast<std::size_t>(f)], 256.0 * f, 0.0);
    }
    out.png(sheet, "art/planets/" + planetName(kind) + "_roll.png");
}

}  // namespace

void addPlanetJobs(std::vector<Job>& jobs) {
    for (PlanetKind kind : kAllPlanets) {
        // The lambdas capture kind by value because they are stored in the list and outlive this
        // loop's variable.
        jobs.push_back({"planets", "planet " + planetName(kind),
                        [kind](const Output& out) { writePlanet(out, kind); }});
        jobs.push_back({"planets", "roll " + planetName(kind),
                        [kind](const Output& out) { writeRollSheet(out, kind); }});
    }
}

}  // namespace artgen

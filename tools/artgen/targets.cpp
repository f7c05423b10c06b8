// Target characters: planets with faces, and the blink and laugh overlays that fit every one.
#include "face.h"
#include "jobs.h"
#include "planet.h"

namespace artgen {
namespace {

void writeTarget(const Output& out, PlanetKind kind, bool infected) {
    // The same ball as art/planets/NAME.png, so the face is the only difference.
    Image img = renderPlanet(kind, 256, {.infected = infected});
    {
        Canvas cr(img);
        if (infected) {
            drawSickFace(cr);
        } else {
            drawHappyFace(cr);
        }
    }
    out.png(img, "art/targets/" + planetName(kind) + (infected ? "_infected.png" : "_normal.png"));
}

void writeOverlays(const Output& out) {
    Image eyes(256, 256);
    {
        Canvas cr(eyes);
        drawClosedEyes(cr);
    }
    out.png(eyes, "art/targets/eyes_closed.png");
    Image mouth(256, 256);
    {
        Canvas cr(mouth);
        drawLaughMouth(cr);
    }
    out.png(mouth, "art/targets/mouth_laugh.png");
}

}  // namespace

void addTargetJobs(std::vector<Job>& jobs) {
    for (PlanetKind kind : kAllPlanets) {
        jobs.push_back({"targets", "target " + planetName(kind), [kind](const Output& out) {
                            writeTarget(out, kind, true);
                            writeTarget(out, kind, false);
                        }});
    }
    jobs.push_back({"targets", "face overlays", writeOverlays});
}

}  // namespace artgen

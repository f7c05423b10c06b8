// Player costumes: the standing body, the separate kicking leg and a menu portrait.
#include "jobs.h"
#include "player_rig.h"

namespace artgen {
namespace {

void writeCostume(const Output& out, const Costume& c) {
    const std::string dir = "art/players/" + c.name + "/";
    Image body(256, 384);
    {
        Canvas cr(body);
        drawBody(cr, c);
    }
    out.png(body, dir + "body.png");
    Image leg(PlayerRig::kLegW, PlayerRig::kLegH);
    {
        Canvas cr(leg);
        drawLeg(cr, c.palette, 1.0);
    }
    out.png(leg, dir + "leg.png");
    // Head and shoulders: the same drawing, closer.
    Image portrait(256, 256);
    {
        Canvas cr(portrait);
        const double zoom = 1.4;
        // Top of the scaled head in body pixels: 36 + 82 - 10 - 58.08 = 49.92. It must follow the
        // head transform in drawBody.
        const double headTop = PlayerRig::kUpperShift + PlayerRig::kHeadY - PlayerRig::kHeadLift -
                               PlayerRig::kHeadR * PlayerRig::kHeadScale;
        // Puts the head's centre at x 128 and its top 22 pixels down. The canvas then ends near
        // body y 217, above the hips at 232.
        cairo_translate(cr, 128.0 - PlayerRig::kHeadX * zoom, 22.0 - headTop * zoom);
        cairo_scale(cr, zoom, zoom);
        drawBody(cr, c);
    }
    out.png(portrait, dir + "portrait.png");
}

}  // namespace

void addPlayerJobs(std::vector<Job>& jobs) {
    for (const Costume& c : costumes()) {
        // The job holds a reference to the costume, so the list must stay alive and unmoved until
        // the jobs have run.
        jobs.push_back(
            {"players", "costume " + c.name, [&c](const Output& out) { writeCostume(out, c); }});
    }
}

}  // namespace artgen

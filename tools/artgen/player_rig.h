#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "color.h"

namespace artgen {

/// Fixed joint positions shared by every costume, in body.png pixels (256 x 384).
struct PlayerRig {
    /// The kicking leg's pivot (leg.png top centre) sits here on the body.
    static constexpr double kFrontHipX = 140.0;
    /// Height of both hips.
    static constexpr double kHipY = 232.0;
    /// The standing leg's hip.
    static constexpr double kBackHipX = 110.0;
    /// Upper body parts are drawn in a frame this far above the body image's own.
    static constexpr double kUpperShift = 36.0;
    /// Head centre and radius, in the upper-body frame (add kUpperShift for body.png).
    static constexpr double kHeadX = 132.0;
    static constexpr double kHeadY = 82.0;
    static constexpr double kHeadR = 66.0;
    /// The head is drawn scaled by kHeadScale about its centre and raised by kHeadLift.
    static constexpr double kHeadScale = 0.88;
    static constexpr double kHeadLift = 10.0;
    /// Leg image size; the leg is kLegLength long and the rest of the image is empty.
    static constexpr int kLegW = 64;
    static constexpr int kLegH = 192;
    /// Hip to sole.
    static constexpr double kLegLength = 150.0;
};

/// The colours of one costume.
struct CostumePalette {
    Rgb suit;
    Rgb accent;
    Rgb pants;
    Rgb boots;
    Rgb gloves;
    Rgb skin;
};

/// One player costume: colours plus the parts that make it recognisable.
struct Costume {
    /// Catalogue name, used as the folder name.
    std::string name;
    CostumePalette palette;
    /// Drawn behind the torso (backpack, tail, cape); may be null.
    void (*drawBack)(cairo_t*, const Costume&);
    /// Drawn over the torso (chest details); may be null.
    void (*drawChest)(cairo_t*, const Costume&);
    /// The head with its face, facing right.
    void (*drawHead)(cairo_t*, const Costume&);
};

/// The six costumes of the catalogue, in catalogue order.
const std::vector<Costume>& costumes();

/// Draws a leg hanging from (kLegW / 2, 0); `shade` < 1 darkens it (the far leg).
void drawLeg(cairo_t* cr, const CostumePalette& palette, double shade);

/// Draws the whole standing character except the kicking leg, in body.png pixels.
void drawBody(cairo_t* cr, const Costume& costume);

}  // namespace artgen

#pragma once

#include <cairo.h>

namespace artgen {

/// Where the face sits on a 256 px target; shared by every planet so overlays line up.
struct FaceLayout {
    static constexpr double kLeftEyeX = 94.0;
    static constexpr double kRightEyeX = 162.0;
    static constexpr double kEyeY = 110.0;
    static constexpr double kEyeRx = 25.0;
    static constexpr double kEyeRy = 29.0;
    static constexpr double kMouthX = 128.0;
    static constexpr double kMouthY = 162.0;
};

/// Healthy face: open happy eyes, raised brows, smile and blush.
void drawHappyFace(cairo_t* cr);

/// Sick face: drooping lids, worried brows, queasy mouth, sweat drop.
void drawSickFace(cairo_t* cr);

/// Both eyes closed, covering the open or drooping eyes exactly (the blink overlay).
void drawClosedEyes(cairo_t* cr);

/// A wide laughing mouth that covers both the smile and the queasy mouth.
void drawLaughMouth(cairo_t* cr);

}  // namespace artgen

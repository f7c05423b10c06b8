#pragma once
// The F3 overlay's frame-time readout: frames per second and the milliseconds a frame spends in
// the game's update, the physics step, drawing and presenting, averaged over the last half
// second.

#include <string>

#include "platform/core/frame_times.h"

namespace engine {

class Renderer2D;

/// The readout's text, e.g.
/// "60 fps  update 0.44 ms  physics 0.06 ms  draw 12.34 ms  present 3.96 ms".
std::string frameTimeText(const FrameTimes::Averages& averages);
/// Draws the readout on a dark strip at the left of the view, under the HUD's top row.
void drawFrameTimes(const FrameTimes& times, Renderer2D& renderer);

}  // namespace engine

#pragma once
// The one place that knows every module: registers component types and installs the engine's
// frame systems (physics, animation, UI, audio, drawing) into a world.

#include "platform/core/world.h"

namespace engine {
class Video;
}

namespace orbitkick {

/// Register every component type of the engine and the game (once per process).
void registerTypes(engine::World& world);
/// Give `world` its physics, animation, UI, audio and drawing systems.
void installSystems(engine::World& world, engine::Video* video);
/// Draw the current frame of `world`.
void drawFrame(engine::World& world, engine::Video& video);

}  // namespace orbitkick

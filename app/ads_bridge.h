#pragma once
// The simulated ad network inside the running game: configured from the seed, advanced once per
// frame at one fixed point (after Update), and controlled by the script command `ads`.

#include <cstdint>
#include <string>

#include "app/script/script_runner.h"
#include "platform/core/world.h"

namespace orbitkick {

/// Configure the network (seeded, serving our own costumes and one ad for each of the
/// `levelCount` authored levels) and hand its events to the main thread once per frame.
void installAdNetwork(engine::World& world, std::uint64_t seed, int levelCount);

/// `ads fill on|off`, `ads delay S`, `ads finish`, `ads close`, `ads state`.
ScriptRunner::Extension adsScriptCommand();

}  // namespace orbitkick

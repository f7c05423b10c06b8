#pragma once
// The map side of the glass hurdle, the switch and the gate: which Tiled classes they are and
// which custom properties each takes. The outline is read like any other solid's.

#include <string_view>

#include "level/level_description.h"
#include "level/tiled_map.h"

namespace levels {

/// True for "Glass", "Switch" and "Gate".
bool isGlassOrGateClass(std::string_view kind);

/// Reads the properties of the Glass, Switch or Gate object `raw` and adds it to `level` with
/// `piece` (its source, placement and outline already read) as its solid. Throws
/// tiled::MapError naming the object for a property of the wrong type or value, or one the class
/// does not take.
void addGlassOrGate(LevelDescription& level, const tiled::Object& raw, SolidDescription piece);

}  // namespace levels

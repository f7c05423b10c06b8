#pragma once
// How a switch finds its gate, and the design checks of switches and gates: every switch names
// exactly one object, and that object is a Gate; every gate is worked by some switch.

#include <string>
#include <vector>

#include "level/level_description.h"

namespace levels {

/// The gate `sw` works: the one with its id, or the only one with its name; null when there is
/// no such gate (lintSwitchesAndGates says why).
const GateDescription* gateOf(const LevelDescription& level, const SwitchDescription& sw);

/// Every fault of the level's switches and gates, one line each naming the file and the object.
std::vector<std::string> lintSwitchesAndGates(const LevelDescription& level);

}  // namespace levels

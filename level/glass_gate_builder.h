#pragma once
// The layout's glass hurdles, gates and switches, each a copy of its prefab given the map's
// outline as its collider and slab:
//
//   Glass/<name>      from "Hurdles/Glass" (GlassHurdle)
//   Gates/<name>      from "Gates/Gate" (LevelGate)
//   Switches/<name>   from "Gates/Switch" (LevelSwitch, wired to its gate; child "Lamp")
//
// A group is made only when the level has such pieces, so levels without them build exactly
// as before.

#include "level/level_description.h"
#include "platform/core/world.h"

namespace levels {

inline constexpr const char* kGlassPrefab = "Hurdles/Glass";
inline constexpr const char* kGatePrefab = "Gates/Gate";
inline constexpr const char* kSwitchPrefab = "Gates/Switch";

/// Adds the groups of `level`'s glass, gates and switches under the layout `root`. Throws
/// engine::DataError naming the file and the object for a missing or unfit prefab, or a switch
/// whose gate is not in the level.
void buildGlassAndGates(engine::World& world, engine::GameObject& root,
                        const LevelDescription& level);

}  // namespace levels

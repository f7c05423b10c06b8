#pragma once
// The scene side of the level pieces that move on their own: a spinning hurdle (a kinematic
// body turned by a Spinner, its hub drawn at the pivot) and a moving target (a target prefab
// slid by a Mover, over a rail that shows the player its track). The level builder spawns the
// prefabs and hands them here to be set up.

#include <string>

#include "level/level_description.h"
#include "platform/core/game_object.h"

namespace levels {

/// The hub drawn over a spinning hurdle's pivot.
inline constexpr const char* kSpinnerHubPrefab = "Pieces/SpinnerHub";
/// The track drawn under a moving target.
inline constexpr const char* kTargetRailPrefab = "Pieces/TargetRail";

/// Makes `object` (placed at the spin's pivot) a kinematic body turned by a Spinner.
void makeSpinning(engine::GameObject& object, const Spin& spin);

/// Sets up a spawned hub (a child of the spinning object) at the pivot; it turns with the part.
void placeSpinnerHub(engine::GameObject& hub);

/// Lays a spawned rail along the target's whole trip, under the target, named after it.
/// Throws engine::DataError when the prefab has no child "Sprite" with a SpriteRenderer.
void layTargetRail(engine::GameObject& rail, const TargetDescription& target,
                   const std::string& targetName);

}  // namespace levels

#pragma once
// Turns a level description (read from a Tiled map) into the layout objects of the scene: the
// root carries GameLevel, and its children hold the walls, hurdles, border frame, enemies,
// targets and the player's spot marker.
//
//   Level root (GameLevel)
//     Walls/<name>      static slabs (polygon or chain colliders), cyan rim
//     Hurdles/<name>    layer "Hurdle", violet rim
//     Borders/<name>    tag "Border", the clear frame of the field
//     Enemies/<name>    layer "Enemy", from the prefabs "Enemies/Spike" and "Enemies/SpikeBar"
//     Targets/<name>    layer "Target", from the prefabs "Targets/<Planet>"
//     PlayerPosition    the spot marker (hidden by GameLevel at start)
//     Glass/<name>, Gates/<name>, Switches/<name>   only in a level that has them
//     (glass_gate_builder.h)
// Moving parts get a kinematic Rigidbody2D and a Mover.

#include <string>

#include "level/level_description.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace levels {

/// The layer a hit target's parts move to: neither "Enemy" nor "Target", and nothing the aim
/// line or the ball reacts to.
inline constexpr int kDeadTargetLayer = 11;
/// Radius the target prefabs are drawn for; other radii scale the prefab.
inline constexpr float kTargetPrefabRadius = 0.45f;
/// Radius the spike prefab is drawn for; other radii scale the prefab.
inline constexpr float kSpikePrefabRadius = 0.4f;

/// Where and how a layout is built.
struct LevelBuildOptions {
    /// The level container; nullptr makes the layout a root.
    engine::Transform* parent = nullptr;
    /// Name of the layout object; empty takes the file's stem ("level-03"), else "Level".
    std::string name;
    /// Whether the layout is shown once built (its Awake/OnEnable then run at once).
    bool active = true;
};

/// How a solid is drawn: body, bright rim and inner glow (widths in canvas pixels).
struct SolidLook {
    engine::Color fill;
    engine::Color rim;
    engine::Color glow;
    float rimWidth = 3.0f;
    float glowWidth = 12.0f;
};

/// Gives `object` the collider and drawing of `outline` as every wall gets them (no friction,
/// `bounciness`), and places it at the outline's centre.
void addSolidOutline(engine::GameObject& object, const LevelShape& outline, const SolidLook& look,
                     float bounciness);

/// The resource path of the prefab a target of `planet` is made from ("Targets/Earth").
std::string targetPrefabPath(TargetPlanet planet);

/// Builds the layout of `level` and returns its root. All or nothing: a missing or broken
/// prefab throws engine::DataError naming the level file and the object, and nothing stays.
engine::GameObject& buildLevel(engine::World& world, const LevelDescription& level,
                               const LevelBuildOptions& options = {});

}  // namespace levels

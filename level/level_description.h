#pragma once
// A level as plain data, in world units (y up, the map's centre at the origin), read from a Tiled
// map by loadTiledLevel() and checked by lintLevel(). Nothing here knows about scene objects: the
// level's components build those from this description.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace levels {

using engine::Vector2;

/// Pixels of a Tiled map per world unit.
inline constexpr float kPixelsPerUnit = 64.0f;
/// The camera's view in world units; a level map covers exactly this.
inline constexpr Vector2 kViewSizeUnits{16.0f, 9.0f};

/// Planet kind of a target, numbered as the game's `TargetType` (`Mercury` 0 ... `Pluto` 6).
enum class TargetPlanet : std::int32_t { Mercury = 0, Venus, Earth, Mars, Jubiter, Neptune, Pluto };

/// Enumerator names in value order, spelled as the game spells them.
inline constexpr std::string_view kPlanetNames[] = {"Mercury", "Venus",   "Earth", "Mars",
                                                    "Jubiter", "Neptune", "Pluto"};

/// The enumerator name ("Mercury", ..., "Jubiter", ..., "Pluto").
inline std::string_view planetName(TargetPlanet planet) {
    return kPlanetNames[static_cast<std::size_t>(planet)];
}

/// The planet whose enumerator name is exactly `name`, if any.
inline std::optional<TargetPlanet> planetFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kPlanetNames); ++i) {
        if (kPlanetNames[i] == name) return static_cast<TargetPlanet>(i);
    }
    return std::nullopt;
}

/// Which way the player faces, numbered as `GameLevel::PlayerSide` (`Right` 0, `Left` 1).
enum class PlayerFacing : std::int32_t { Right = 0, Left = 1 };

/// "Right" or "Left".
inline std::string_view facingName(PlayerFacing facing) {
    return facing == PlayerFacing::Left ? "Left" : "Right";
}

/// The Tiled object a piece of the level came from, for messages and for naming scene objects.
struct SourceObject {
    int id = 0;
    std::string name;
    /// The object's class as written in the map, e.g. "Wall" or "Target/Earth".
    std::string kind;
};

/// How a collider outline is built.
enum class ShapeKind {
    /// Convex, 3 to 8 vertices, counter-clockwise.
    Polygon,
    /// Segments through `points`; closed back to the first point when `loop`.
    Chain,
    /// A disc of `radius` around `centre`.
    Circle,
};

/// An outline in world units.
struct LevelShape {
    ShapeKind kind = ShapeKind::Polygon;
    /// Polygon or chain vertices; a closed outline is counter-clockwise.
    std::vector<Vector2> points;
    bool loop = false;
    Vector2 centre{};
    float radius = 0.0f;
};

/// A kinematic back-and-forth: the part leaves its authored place at time 0, reaches
/// place + `travel` after half a `periodSec`, and is back after a whole one, easing at both ends.
struct Mover {
    /// World units, y up.
    Vector2 travel{};
    float periodSec = 0.0f;
};

/// Offset of a moving part from its authored place at `timeSec`.
inline Vector2 moverOffset(const Mover& mover, float timeSec) {
    if (mover.periodSec <= 0.0f) return {};
    const float phase = 2.0f * engine::kPi * timeSec / mover.periodSec;
    return mover.travel * (0.5f - 0.5f * std::cos(phase));
}

/// Velocity of a moving part at `timeSec` (the derivative of moverOffset).
inline Vector2 moverVelocity(const Mover& mover, float timeSec) {
    if (mover.periodSec <= 0.0f) return {};
    const float omega = 2.0f * engine::kPi / mover.periodSec;
    return mover.travel * (0.5f * omega * std::sin(omega * timeSec));
}

/// A steady turn about a pivot, from the authored angle at time 0: `degPerSec` counter-clockwise
/// as seen on screen (negative turns clockwise). Spin helpers are in level/piece_motion.h.
struct Spin {
    float degPerSec = 0.0f;
    /// World units: the centre of the outline's bounding box.
    Vector2 pivot{};
};

/// Where an object sits, for placing its picture: the centre of a rectangle or ellipse, the point
/// itself, or the anchor (Tiled's x, y) of a polygon or polyline; angle counter-clockwise.
struct Placement {
    Vector2 position{};
    float angleDeg = 0.0f;
    /// Rectangle or ellipse size in units; zero for points, polygons and polylines.
    Vector2 size{};
};

/// A wall, a hurdle or a piece of the border frame.
struct SolidDescription {
    SourceObject source;
    Placement placement;
    LevelShape shape;
    /// Restitution set in the map; the prefab's own when absent.
    std::optional<float> bounciness;
    std::optional<Mover> mover;
    /// Set for a spinning hurdle.
    std::optional<Spin> spin = std::nullopt;
};

/// A planet target on layer "Target".
struct TargetDescription {
    SourceObject source;
    TargetPlanet type = TargetPlanet::Earth;
    Vector2 position{};
    float radius = 0.45f;
    /// Shortest (x) and longest (y) delay in seconds before the target starts to animate.
    Vector2 startingDelay{0.5f, 2.0f};
    /// Set for a moving target: it slides as a moving wall does.
    std::optional<Mover> mover = std::nullopt;
};

/// The kinds of spiky hazard on layer "Enemy".
enum class EnemyKind { Spike, SpikeBar };

/// A hazard that ends the ball.
struct EnemyDescription {
    SourceObject source;
    EnemyKind kind = EnemyKind::Spike;
    Placement placement;
    /// A circle for a point spike, a polygon for a rectangle.
    LevelShape shape;
    std::optional<Mover> mover;
};

/// A gate: a solid that a switch opens or closes for the rest of the attempt.
struct GateDescription {
    SolidDescription solid;
    /// Open at the start of every attempt (no collider, drawn as a dim outline).
    bool startsOpen = false;
};

/// A switch: a solid whose first hit in an attempt opens its gate when it started closed, or
/// closes it when it started open.
struct SwitchDescription {
    SolidDescription solid;
    /// The gate, as the map names it: a Tiled object id (an "object" property) or a name.
    std::optional<int> gateId;
    std::string gateName;
};

/// The player's spot.
struct PlayerSpot {
    SourceObject source;
    Vector2 position{};
    PlayerFacing facing = PlayerFacing::Right;
    /// Uniform scale of the character; a negative value mirrors it.
    float scale = 1.0f;
};

/// The level's design figures, the single source of the store's per-level record.
struct LevelFigures {
    int totalTargets = 0;
    int possibleShot = 0;
    int levelXpPoints = 0;
};

/// One level, fully converted to world units.
struct LevelDescription {
    /// The file it was read from (empty for a description built in code).
    std::filesystem::path file;
    std::string title;
    /// Map size in world units (16 x 9 for a level the camera shows whole).
    Vector2 sizeUnits{};
    LevelFigures figures;
    std::vector<SolidDescription> walls;
    std::vector<SolidDescription> hurdles;
    std::vector<SolidDescription> borders;
    std::vector<TargetDescription> targets;
    std::vector<EnemyDescription> enemies;
    /// Glass hurdles: solids that break on their first hit and stay broken for the attempt.
    std::vector<SolidDescription> glass;
    std::vector<GateDescription> gates;
    std::vector<SwitchDescription> switches;
    /// Always set by the loader, which rejects a map without exactly one player.
    std::optional<PlayerSpot> player;
};

}  // namespace levels

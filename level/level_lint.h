#pragma once
// Design checks on a level description, and the small plane geometry they share with the loader.
// A problem is a line of text that names the level file and the object.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "level/level_description.h"

namespace levels {

/// Least free distance between the player's spot and any wall, hurdle, enemy, border or target.
inline constexpr float kPlayerClearance = 1.0f;
/// Most points in one wall, hurdle, border or enemy outline. The guide line and the physics test
/// every segment of every shape each step: a wall of 8,000 points made a level-1 win take 16 s.
/// A smooth curve across the whole map needs far fewer.
inline constexpr std::size_t kMaxShapePoints = 128;
/// Most objects in one map (walls, hurdles, borders, targets, enemies and the player), for the
/// same reason; the shipped levels use at most 14.
inline constexpr std::size_t kMaxMapObjects = 100;
/// Directions (evenly spread) in which a ray from a spot must meet a border for the spot to be
/// inside the play field.
inline constexpr int kFieldRayDirections = 16;

/// Everything that is wrong with `level`; empty when it is fit to ship.
std::vector<std::string> lintLevel(const LevelDescription& level);

/// Twice the signed area of the closed outline (positive when counter-clockwise).
float twiceSignedArea(const std::vector<Vector2>& points);

/// True when the closed outline has 3 or more vertices, encloses area and is convex (collinear
/// vertices allowed).
bool isConvexOutline(const std::vector<Vector2>& points);

/// True when no two edges of the closed outline cross or touch, apart from neighbours at their
/// shared vertex.
bool isSimpleOutline(const std::vector<Vector2>& points);

/// Distance along the unit `direction` from `origin` to the first crossing of the shape's
/// outline within `maxDistance`, if any.
std::optional<float> rayCastShape(const LevelShape& shape, Vector2 origin, Vector2 direction,
                                  float maxDistance);

/// True when `point` lies inside a polygon, a closed chain or a circle (open chains have no
/// inside).
bool shapeContains(const LevelShape& shape, Vector2 point);

/// Distance from `point` to the shape: zero inside, else to the nearest edge.
float distanceToShape(const LevelShape& shape, Vector2 point);

/// The shape moved by `offset`.
LevelShape translatedShape(const LevelShape& shape, Vector2 offset);

}  // namespace levels

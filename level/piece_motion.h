#pragma once
// Where the moving pieces of a level description are at a moment of game time: sliding walls,
// hurdles, enemies and targets (Mover) and spinning hurdles (Spin). The linter, the reach model
// of the tests and the solver read the level's motion from here, so they agree with the game's
// Mover and Spinner components, which run on the same formulas.

#include "level/level_description.h"

namespace levels {

/// The fastest a spinning hurdle may turn: one turn a second already sweeps its tip past a
/// kicked ball.
inline constexpr float kMaxSpinDegPerSec = 360.0f;

/// Seconds for one whole turn (360 / |degPerSec|); 0 for a spin that stands still.
float spinPeriod(const Spin& spin);

/// The turn in degrees (counter-clockwise) from the authored angle at `timeSec`.
inline float spinAngleDeg(const Spin& spin, float timeSec) {
    return spin.degPerSec * timeSec;
}

/// The shape turned by `angleDeg` counter-clockwise about `pivot`.
LevelShape rotatedShape(const LevelShape& shape, Vector2 pivot, float angleDeg);

/// The radius of the disc a shape sweeps turning about `pivot`: its farthest point.
float sweptRadius(const LevelShape& shape, Vector2 pivot);

/// A wall's, hurdle's or border's outline where it is at `timeSec`.
LevelShape solidShapeAt(const SolidDescription& solid, float timeSec);

/// The speed of the solid's surface at `point` at `timeSec` (slide plus turn).
Vector2 solidVelocityAt(const SolidDescription& solid, Vector2 point, float timeSec);

/// A target's centre at `timeSec`.
Vector2 targetPositionAt(const TargetDescription& target, float timeSec);

/// Whether anything in the level moves or turns.
bool hasMotion(const LevelDescription& level);

/// The longest period of the level's moving and turning pieces (a spinner's is one turn); 0
/// when nothing moves.
float longestPeriod(const LevelDescription& level);

}  // namespace levels

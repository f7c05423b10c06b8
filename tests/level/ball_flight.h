#pragma once
// A plain geometric model of a kicked ball flying through a level description: no gravity,
// perfect bounces off walls and hurdles, ended by a target, an enemy, a border or its lifetime.
// The level tests use it to show that every shipped target can be reached with a comfortable
// margin of aim; it is not the game's physics, only a check on the layouts.

#include <optional>
#include <vector>

#include "level/level_description.h"

namespace levels::testing {

/// What earlier shots of the attempt left behind: the glass panes broken and the switches hit,
/// by index into the level's lists (missing entries are whole, not hit).
struct PieceState {
    std::vector<bool> glassBroken;
    std::vector<bool> switchUsed;
    bool broken(std::size_t glass) const {
        return glass < glassBroken.size() && glassBroken[glass];
    }
    bool used(std::size_t sw) const { return sw < switchUsed.size() && switchUsed[sw]; }
};

/// The ball and kick figures of the model.
struct FlightSettings {
    float speed = 9.0f;
    float lifetimeSec = 3.0f;
    float ballRadius = 0.25f;
    /// Where the ball leaves the foot, from the player's spot, for a player facing right.
    Vector2 kickOffset{0.6f, -0.25f};
    /// Time on the level's clock at the kick (moving parts are where they are then).
    float kickTimeSec = 0.0f;
    /// Glass and switches as the ball finds them: a pane bounces it once and breaks, a switch
    /// flips its gate on its first hit.
    PieceState pieces;
};

/// What ended the flight.
enum class FlightEnd { Target, Enemy, Border, Lifetime };

/// The outcome of one kick.
struct FlightResult {
    FlightEnd end = FlightEnd::Lifetime;
    /// Index into the level's targets when `end` is Target.
    int target = -1;
    int bounces = 0;
    /// Glass and switches as the ball left them.
    PieceState pieces;
};

/// A range of aim angles (degrees counter-clockwise from +x) that all give the same outcome.
struct AimWindow {
    float fromDeg = 0.0f;
    float toDeg = 0.0f;
    float width() const { return toDeg - fromDeg; }
    float middle() const { return 0.5f * (fromDeg + toDeg); }
};

/// Where the ball starts for the level's player.
Vector2 kickStart(const LevelDescription& level, const FlightSettings& settings);

/// Flies one ball kicked at `aimDeg`.
FlightResult flyBall(const LevelDescription& level, float aimDeg, const FlightSettings& settings);

/// The aim windows, swept every `stepDeg` around the full circle, that end on target `target`.
std::vector<AimWindow> winningWindows(const LevelDescription& level, int target,
                                      const FlightSettings& settings, float stepDeg);

/// The widest of `windows`, if any.
std::optional<AimWindow> widest(const std::vector<AimWindow>& windows);

}  // namespace levels::testing

#pragma once
// One level's design figures and the figures of the player's current attempt at it.

#include <cstdint>
#include <functional>
#include <string_view>

namespace StoreManagement {

/// Receives one engine log line (a line break inside is part of the line).
using StoreLogSink = std::function<void(std::string_view line)>;

/// A level record of the progress tree; saved field by field in declaration order.
struct LevelDesignData {
    std::int32_t levelNumber = 0;     ///< counted from 1; the lookup key
    std::int32_t totalTargets = 1;    ///< hits needed to win
    std::int32_t possibleShot = 1;    ///< par: the shots of a perfect result
    std::int32_t levelXpPoints = 0;   ///< XP of a perfect result
    std::int32_t playerShots = 0;     ///< shots fired in the current attempt
    std::int32_t xpPointsEarned = 0;  ///< XP of the latest win
    std::int32_t StarEarned = 0;      ///< stars of the latest win, 1 to 3; 0 before a win
    std::int32_t targetKilled = 0;    ///< targets hit in the current attempt
    std::int32_t rewardEearned = 0;   ///< currency collected in the current attempt

    /// Counts one more hit (adds 1; the name is the game's).
    void setTargetKilled();
    /// Hits of the current attempt.
    std::int32_t getTargetKilled() const { return targetKilled; }
    /// Counts one more shot.
    void UpdateShots();
    /// Clears the attempt figures; the four design figures stay.
    void OnReplay();
    /// Sets StarEarned and xpPointsEarned for a win with playerShots shots; an over-par win
    /// writes its "performance … Percentage" line to `log`. Always true.
    bool CalculateStarAndXpPoints(const StoreLogSink& log);

    bool operator==(const LevelDesignData&) const = default;
};

}  // namespace StoreManagement

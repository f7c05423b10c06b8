#include "store/level_design_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "store/saturating.h"

namespace StoreManagement {
namespace {

// Shortest decimal text (no exponent) that reads back as the same float, e.g. 60.000004.
std::string plainFloatText(float value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc{}) return std::to_string(value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void LevelDesignData::setTargetKilled() {
    targetKilled = saturatingAdd(targetKilled, 1);
}

void LevelDesignData::UpdateShots() {
    playerShots = saturatingAdd(playerShots, 1);
}

void LevelDesignData::OnReplay() {
    rewardEearned = 0;
    playerShots = 0;
    xpPointsEarned = 0;
    StarEarned = 0;
    targetKilled = 0;
}

bool LevelDesignData::CalculateStarAndXpPoints(const StoreLogSink& log) {
    StarEarned = 0;
    int performance = 100;
    if (playerShots <= possibleShot) {
        xpPointsEarned = levelXpPoints;
    } else {
        // Single precision on purpose: par 2 with 5 shots must come out at 39, not 40.
        const float overPar =
            static_cast<float>(static_cast<std::int64_t>(playerShots) - possibleShot);
        const float shots = static_cast<float>(playerShots);
        // No shots over a negative par would divide by zero; that share counts as unbounded.
        const float share =
            shots > 0.0f ? overPar / shots * 100.0f : std::numeric_limits<float>::infinity();
        const float floored = std::floor(100.0f - share);
        // A negative par (never in our content) could push the share past 100 or divide by
        // zero shots; hold the performance inside 0..100 so the conversion stays defined.
        performance = std::isnan(floored) ? 0 : static_cast<int>(std::clamp(floored, 0.0f, 100.0f));
        if (log) {
            log(std::to_string(performance) + " performance\n" + plainFloatText(share) +
                " Percentage");
        }
        // An over-par win earns the performance's share of the level's XP, rounded down.
        const std::int64_t earned =
            static_cast<std::int64_t>(std::max(levelXpPoints, 0)) * performance / 100;
        xpPointsEarned = static_cast<std::int32_t>(earned);
    }
    if (performance <= 32) {
        StarEarned = 1;
    } else if (performance <= 65) {
        StarEarned = 2;
    } else {
        StarEarned = 3;
    }
    return true;
}

}  // namespace StoreManagement

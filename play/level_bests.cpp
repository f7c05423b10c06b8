/*
 * Keeps two integer preferences per level, stars and XP, each under a fixed prefix plus the level
 * number. Recording compares against the same cleaned values that reading returns and writes only
 * a strictly higher figure, so an equal or worse win changes nothing.
 */
#include "play/level_bests.h"

#include <algorithm>
#include <string>

#include "platform/services/preferences.h"

namespace orbitkick {
namespace {

constexpr std::int32_t kMostStars = 3;

std::string starsKey(std::int32_t level) {
    return "LevelBestStars" + std::to_string(level);
}

std::string xpKey(std::int32_t level) {
    return "LevelBestXp" + std::to_string(level);
}

}  // namespace

LevelBest levelBest(const engine::Preferences& preferences, std::int32_t level) {
    // A hand-edited file may hold anything: stars are held in 0..3, negative XP reads as none.
    LevelBest best;
    best.stars = std::clamp(preferences.GetInt(starsKey(level)), 0, kMostStars);
    best.xp = std::max(preferences.GetInt(xpKey(level)), 0);
    return best;
}

void recordLevelWin(engine::Preferences& preferences, std::int32_t level, std::int32_t stars,
                    std::int32_t xp) {
    const LevelBest best = levelBest(preferences, level);
    // Capped on writing as well: 5 stars over a stored 2 are saved as 3.
    if (stars > best.stars) preferences.SetInt(starsKey(level), std::min(stars, kMostStars));
    if (xp > best.xp) preferences.SetInt(xpKey(level), xp);
}

}  // namespace orbitkick

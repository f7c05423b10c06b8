#pragma once
// The best result of every level, kept in the preferences beside the progress: the progress
// record of a level holds only its latest win and is cleared whenever that level starts again,
// so the level select reads the best stars from here.

#include <cstdint>

namespace engine {
class Preferences;
}

namespace orbitkick {

/// Best stars (0 before a win, else 1 to 3) and best XP of one level.
struct LevelBest {
    std::int32_t stars = 0;
    std::int32_t xp = 0;
};

/// The best result of level `level` (1-based); zeros before its first win.
LevelBest levelBest(const engine::Preferences& preferences, std::int32_t level);

/// Keeps the better of the stored best and a win with `stars` and `xp` (each kept on its own:
/// a three-star win with less XP still keeps the higher XP figure).
void recordLevelWin(engine::Preferences& preferences, std::int32_t level, std::int32_t stars,
                    std::int32_t xp);

}  // namespace orbitkick

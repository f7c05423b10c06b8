#pragma once
// A level's design figures as its level file states them.

#include <cstdint>
#include <string>

namespace StoreManagement {

/// The design figures of one authored level, the single source of those figures.
struct LevelFigures {
    std::int32_t levelNumber = 0;    ///< counted from 1
    std::int32_t totalTargets = 1;   ///< hits needed to win
    std::int32_t possibleShot = 1;   ///< par
    std::int32_t levelXpPoints = 0;  ///< XP of a perfect result
    std::string source;              ///< the level file, for error messages
};

}  // namespace StoreManagement

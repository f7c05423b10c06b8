#pragma once
// Recorded aims: the pointer points and hold times that win a level, as the player gives them
// (press at a point, hold still, let go). The same recording becomes an automation script for the
// real binary, or is replayed in a headless world exactly as the script would run it.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace solve {

/// One kick: hold the finger still at `finger` (world units) for `holdSec`, let go, then wait
/// `afterSec` before the next command.
struct RecordedShot {
    engine::Vector2 finger{};
    float holdSec = 0.5f;
    float afterSec = 1.5f;
};

/// A winning recording of one level.
struct LevelSolution {
    /// Level number (1-based).
    int level = 1;
    /// The ball spot's world position: the aim is from here towards the finger.
    engine::Vector2 pivot{};
    std::vector<RecordedShot> shots;
};

/// The recordings in `file` (an array of {"level", "pivot", "shots": [{"finger", "holdSec",
/// "afterSec"}]}); throws std::runtime_error naming the file when it is malformed.
std::vector<LevelSolution> readSolutions(const std::filesystem::path& file);
/// The same shape as readSolutions reads.
nlohmann::json solutionsJson(const std::vector<LevelSolution>& solutions);

/// `finger` turned about `pivot` by `degrees` (counter-clockwise): the same aim, nudged.
engine::Vector2 nudged(engine::Vector2 finger, engine::Vector2 pivot, float degrees);

/// Seconds to wait after the last shot for the win to be decided (the 3 s wait and a margin).
inline constexpr float kSettleSec = 3.5f;

/// The automation script that starts level `solution.level` from the menu and plays the
/// recording with every aim turned by `nudgeDeg`, then waits for the result.
std::string solutionScript(const LevelSolution& solution, float nudgeDeg = 0.0f);

}  // namespace solve

/*
 * Runs the solver's replay in a PlayWorld and finds the recordings from the compiled-in source
 * directory, not the working directory.
 */
#include "level_replay.h"

#include <memory>
#include <string>

#include "play_world.h"

namespace playtest {

std::filesystem::path solutionsFile() {
    return std::filesystem::path(ORBITKICK_SOURCE_DIR) / "tests" / "play" / "level_solutions.json";
}

ReplayResult replaySolution(const LevelSolution& solution, float nudgeDeg,
                            const FrameObserver& afterFrame) {
    // Level 13 gives "replay-13" whatever the nudge, so replays of one level share a name.
    const std::string name = "replay-" + std::to_string(solution.level);
    return solve::replaySolution(
        solution, nudgeDeg, [&] { return std::make_unique<PlayWorld>(name); }, afterFrame);
}

}  // namespace playtest

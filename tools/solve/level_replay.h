#pragma once
// A recording replayed in a fresh headless world with the same frames, presses and releases as
// the automation script of solutionScript: what the real binary would do with it.

#include <functional>
#include <memory>

#include "level_recording.h"

namespace solve {

class HeadlessGame;

/// What a replay ended in.
struct ReplayResult {
    bool won = false;
    int hits = 0;
    int shots = 0;
};

/// Builds the fresh world a replay plays in.
using WorldMaker = std::function<std::unique_ptr<HeadlessGame>()>;
/// Called after every frame of a replay with the world and the number of frames run so far.
using FrameObserver = std::function<void(HeadlessGame&, int frame)>;

/// Replays `solution` with every aim turned by `nudgeDeg` in a world from `makeWorld`.
ReplayResult replaySolution(const LevelSolution& solution, float nudgeDeg,
                            const WorldMaker& makeWorld, const FrameObserver& afterFrame = {});

}  // namespace solve

#pragma once
// The recorded solutions (tests/play/level_solutions.json) and their replay, for the tests: the
// solver's own recording and replay code, with the tests' worlds.

#include <filesystem>

#include "tools/solve/level_recording.h"
#include "tools/solve/level_replay.h"

namespace playtest {

using solve::kSettleSec;
using solve::LevelSolution;
using solve::nudged;
using solve::readSolutions;
using solve::RecordedShot;
using solve::ReplayResult;
using solve::solutionScript;
using solve::solutionsJson;

/// The checked-in recordings (tests/play/level_solutions.json).
std::filesystem::path solutionsFile();

/// Called after every frame of a replay with the world and the number of frames run so far.
using FrameObserver = solve::FrameObserver;

/// Replays `solution` (aims turned by `nudgeDeg`) in a fresh test world with the same frames,
/// presses and releases as solutionScript's script, `afterFrame` called after each frame.
ReplayResult replaySolution(const LevelSolution& solution, float nudgeDeg = 0.0f,
                            const FrameObserver& afterFrame = {});

}  // namespace playtest

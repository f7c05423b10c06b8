#pragma once
// The solver: plays kicks in the real headless game for every level, sweeping the aim (coarse,
// then refined at the edges of every winning window) and, where something moves, the kick
// moment, over one to three shots in sequence (a beam of the best first shots, then seconds,
// ...), spread over child processes. It finds each level's par and rates its windows, and
// records a winning aim that survives a quarter degree either way as the automation script
// plays it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kick_trials.h"
#include "level_recording.h"

namespace solve {

/// What the solver needs to know of a level before it plays it (from its map).
struct LevelToSolve {
    int level = 1;
    std::string title;
    int totalTargets = 1;
    /// The map's `possibleShot`.
    int mapPar = 1;
    /// The longest period of its moving parts; 0 when nothing moves.
    float moverPeriodSec = 0.0f;
};

/// The fixed sweep: the same settings give the same figures.
struct SolveSettings {
    std::vector<std::filesystem::path> assetRoots;
    /// The worlds' data folders go under here.
    std::filesystem::path scratchDir;
    int workers = 1;
    float coarseStepDeg = 1.0f;
    /// Fine samples across the coarse step beside each edge of a winning window.
    int refineSamples = 8;
    /// Sequences kept from one shot to the next.
    int beamWidth = 4;
    int maxShots = 3;
    /// Kick moments tried across a mover's period.
    int moments = 8;
};

/// One shot of the winning sequence.
struct ShotFigures {
    /// Width of the window the shot's aim sits in (the widest of its sweep on the best path).
    float widestWindowDeg = 0.0f;
    /// Separate windows of aim that score with this shot at its kick moment.
    int windows = 0;
};

struct LevelFinding {
    LevelToSolve level;
    engine::Vector2 pivot{};
    /// Fewest shots that win; 0 when no sequence of up to maxShots wins.
    int par = 0;
    std::vector<ShotFigures> shots;
    /// Whether firing one aim at one moment `totalTargets` times wins (par 1: trivially).
    bool oneAimRepeatedWins = false;
    /// Winning sequences, best first (the widest narrowest window).
    std::vector<std::vector<Kick>> winners;
    /// The recording kept or made; none when no winner survives the replay check.
    std::optional<LevelSolution> solution;
    /// Whether `solution` came from the recordings given (kept as it was).
    bool keptRecording = false;
};

/// Solves `levels`; `recorded` are the recordings to keep where they still win.
std::vector<LevelFinding> solveLevels(const std::vector<LevelToSolve>& levels,
                                      const std::vector<LevelSolution>& recorded,
                                      const SolveSettings& settings);

/// A recording of `kicks` from `pivot`: a finger point on each aim (inside the view and off the
/// HUD), the kick moment as the hold, and the game's wait between kicks. None when an aim has
/// no such point.
std::optional<LevelSolution> recordingOf(int level, engine::Vector2 pivot,
                                         const std::vector<Kick>& kicks);

}  // namespace solve

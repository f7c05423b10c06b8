#pragma once
// What the solver found, as the Markdown table of docs/levels/report.md, and the maps' par
// compared with and written from it.

#include <filesystem>
#include <string>
#include <vector>

#include "level_solver.h"

namespace solve {

/// The report: one row per level with its par, each shot's widest window and window count,
/// and whether one aim repeated wins. Only figures (no times, no paths), so a run of the same
/// build writes the same text.
std::string reportMarkdown(const std::vector<LevelFinding>& findings);

/// "level 3 (Bank Shot): possibleShot 2, solver par 1", one per level whose map differs.
std::vector<std::string> parDifferences(const std::vector<LevelFinding>& findings);

/// The map text `mapJson` with its `possibleShot` property set to `par`, its layout and every
/// other byte left as they were; throws std::runtime_error when the map has no int possibleShot.
std::string withPossibleShot(const std::string& mapJson, int par);

}  // namespace solve

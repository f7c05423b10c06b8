#pragma once
// A benchmark main that also prints, after the usual table, one line per pair of benchmarks:
// the game's work beside its bare twin from the same run and their ratio.
//   ratio: <row> | game <time> | bare <time> | <game/bare>x
// With repetitions the medians are compared. The times are CPU times (true on a busy machine),
// except for benches that use real time (a save, whose cost is waiting for the disk). run-all.sh
// gathers these lines into the table.

#include <string>
#include <vector>

namespace bench {

/// A row of the summary: the game's benchmark and its bare twin, by full benchmark name.
struct RatioPair {
    std::string row;
    std::string game;
    std::string bare;
};

/// A row with no twin: one user counter of a benchmark, printed as
///   figure: <row> | <value> <unit>
struct FigureRow {
    std::string row;
    std::string benchmark;
    std::string counter;
    std::string unit;
};

/// Runs the registered benchmarks (command-line flags as usual) and prints the ratio lines,
/// then the figure lines.
int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs,
                  const std::vector<FigureRow>& figures = {});

}  // namespace bench

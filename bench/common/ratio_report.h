#pragma once
// A benchmark main that also prints, after the usual table, one line per pair of benchmarks:
// the game's work beside its bare twin from the same run and their ratio.
//   ratio: <row> | game <time> | bare <time> | <game/bare>x
// With repetitions the medians are compared.

#include <string>
#include <vector>

namespace bench {

/// A row of the summary: the game's benchmark and its bare twin, by full benchmark name.
struct RatioPair {
    std::string row;
    std::string game;
    std::string bare;
};

/// Runs the registered benchmarks (command-line flags as usual) and prints the ratio lines.
int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs);

}  // namespace bench

#include "bench/common/ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace bench {
namespace {

/// The console table as usual, keeping each benchmark's real time (seconds) on the side: the
/// median when repetitions give one, else the single run.
class CollectingReporter final : public benchmark::ConsoleReporter {
  public:
    // Plain text: the summary lines follow the table and are read back by scripts.
    CollectingReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            // CPU time, which stays true on a busy machine, unless the bench asks for wall time
            // (its cost is waiting, as a save's is for the disk).
            const bool wall =
                name.size() >= 10 && name.compare(name.size() - 10, 10, "/real_time") == 0;
            const double seconds = (wall ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                                   benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    medians[name] = seconds;
                    for (const auto& [key, counter] : run.counters) counters[name][key] = counter;
                }
            } else if (!singles.count(name)) {
                singles[name] = seconds;
                if (!counters.count(name))
                    for (const auto& [key, counter] : run.counters) counters[name][key] = counter;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool find(const std::string& name, double& seconds) const {
        if (auto m = medians.find(name); m != medians.end()) return (seconds = m->second), true;
        if (auto s = singles.find(name); s != singles.end()) return (seconds = s->second), true;
        return false;
    }

    bool counter(const std::string& name, const std::string& key, double& value) const {
        auto found = counters.find(name);
        if (found == counters.end()) return false;
        auto c = found->second.find(key);
        if (c == found->second.end()) return false;
        value = c->second.value;
        return true;
    }

  private:
    std::map<std::string, std::map<std::string, benchmark::Counter>> counters;
    std::map<std::string, double> medians;
    std::map<std::string, double> singles;
};

std::string readable(double seconds) {
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    return text;
}

}  // namespace

int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs,
                  const std::vector<FigureRow>& figures) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    for (const RatioPair& pair : pairs) {
        double game = 0, bare = 0;
        if (!reporter.find(pair.game, game) || !reporter.find(pair.bare, bare)) continue;
        std::printf("ratio: %s | game %s | bare %s | %.2fx\n", pair.row.c_str(),
                    readable(game).c_str(), readable(bare).c_str(), bare > 0 ? game / bare : 0.0);
    }
    for (const FigureRow& figure : figures) {
        double value = 0;
        if (!reporter.counter(figure.benchmark, figure.counter, value)) continue;
        std::printf("figure: %s | %.2f %s\n", figure.row.c_str(), value, figure.unit.c_str());
    }
    return 0;
}

}  // namespace bench

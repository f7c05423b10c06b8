// orbitkick-solve: plays every level in the headless game to find its par, rate its windows of
// aim and record a winning solution (see docs/levels.md, "The solver").

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_app.h"
#include "level/level_set.h"
#include "level/piece_motion.h"
#include "level_report.h"
#include "level_solver.h"
#include "platform/data/resources.h"
#include "process_pool.h"

namespace {

constexpr const char* kUsage =
    "usage: orbitkick-solve [--levels N,N,...] [--jobs N] [--assets DIR:DIR...]\n"
    "                       [--report FILE] [--solutions FILE [--fresh]] [--check] [--write]\n";

// Empty values mean defaults: no `levels` selects the whole set, no `assets` uses the game's own
// roots, and without `report` or `solutions` that file is not written.
struct Arguments {
    std::vector<int> levels;
    int jobs = solve::coreCount();
    std::string assets;
    std::string report;
    std::string solutions;
    bool check = false;
    bool write = false;
    bool fresh = false;
};

// Leaves `out` untouched on failure. `end` must reach the terminator, so "12x" is refused; empty
// text needs its own test because `end` then already points at the terminator. `errno` is cleared
// first since strtol sets it on overflow but does not reset it.
bool wholeNumber(const std::string& text, int low, int high, int& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

/// Parses the command line; false (after a message) on anything it does not know.
bool parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances `i` past the value it takes, so the loop does not read that value as an option.
        // False when the command line ends first.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--check") {
            a.check = true;
        } else if (arg == "--write") {
            a.write = true;
        } else if (arg == "--fresh") {
            a.fresh = true;
        } else if (arg == "--report") {
            if (!value(a.report)) return false;
        } else if (arg == "--solutions") {
            if (!value(a.solutions)) return false;
        } else if (arg == "--assets") {
            if (!value(a.assets)) return false;
        } else if (arg == "--jobs") {
            if (!value(v) || !wholeNumber(v, 1, 256, a.jobs)) {
                std::cerr << "orbitkick-solve: --jobs wants a whole number from 1 to 256\n";
                return false;
            }
        } else if (arg == "--levels") {
            if (!value(v)) return false;
            std::stringstream list(v);
            for (std::string n; std::getline(list, n, ',');) {
                int level = 0;
                if (!wholeNumber(n, 1, 999, level)) {
                    std::cerr << "orbitkick-solve: --levels wants level numbers, not \"" << n
                              << "\"\n";
                    return false;
                }
                // Order and duplicates do not matter, because `run` uses the list only as a
                // filter: "3,1,3" solves levels 1 and 3 once each.
                a.levels.push_back(level);
            }
        } else {
            std::cerr << "orbitkick-solve: unknown argument \"" << arg << "\"\n";
            return false;
        }
    }
    return true;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    // Written beside and renamed over, so a stopped run never leaves half a file.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        // The flush comes before this test so that a late error, such as a full disk, shows here
        // and not unseen in the destructor. Throwing now leaves the old file as it was.
        if (!out) throw std::runtime_error(partial.string() + ": cannot be written");
    }
    // The inner block has closed the stream by this point, so the complete text is in place before
    // the name changes.
    std::filesystem::rename(partial, file);
}

// Returns 2 when the levels or the scratch folder cannot be set up, 1 when a level ends without a
// recording or `--check` finds a par that differs, and 0 otherwise. The output files are written
// before status 1 is returned, so a partly successful run still keeps its results.
int run(const Arguments& args) {
    const auto started = std::chrono::steady_clock::now();
    solve::SolveSettings settings;
    settings.assetRoots = args.assets.empty() ? orbitkick::gameAssetRoots()
                                              : engine::Resources::rootsFromList(args.assets);
    settings.workers = args.jobs;
    const auto set = levels::readAuthoredLevels(settings.assetRoots);
    if (!set) {
        std::cerr << "orbitkick-solve: " << set.error().describe() << "\n";
        return 2;
    }
    std::vector<solve::LevelToSolve> todo;
    std::vector<std::filesystem::path> mapFiles;
    for (std::size_t i = 0; i < set->size(); ++i) {
        const levels::LevelDescription& d = (*set)[i];
        // Levels are numbered from 1 by their place in the set, whatever the filter leaves out.
        const int number = static_cast<int>(i) + 1;
        if (!args.levels.empty() &&
            std::find(args.levels.begin(), args.levels.end(), number) == args.levels.end())
            continue;
        todo.push_back({number, d.title, d.figures.totalTargets, d.figures.possibleShot,
                        levels::longestPeriod(d)});
        mapFiles.push_back(d.file);
    }
    // The parser accepts numbers up to 999 without knowing the set, so the real upper limit is
    // tested here, before any solving starts.
    for (int wanted : args.levels)
        if (wanted > static_cast<int>(set->size())) {
            std::cerr << "orbitkick-solve: there is no level " << wanted << " (the level set has "
                      << set->size() << ")\n";
            return 2;
        }

    std::vector<solve::LevelSolution> recorded;
    // A file that does not exist yet is no error: the run starts with no recordings and creates it
    // at the end.
    if (!args.solutions.empty() && std::filesystem::exists(args.solutions))
        recorded = solve::readSolutions(args.solutions);

    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char scratchName[] = "/tmp/orbitkick-solve-XXXXXX";
    if (!::mkdtemp(scratchName)) {
        std::cerr << "orbitkick-solve: cannot make a scratch folder in /tmp\n";
        return 2;
    }
    settings.scratchDir = scratchName;
    std::vector<solve::LevelFinding> findings;
    try {
        // --fresh records the levels solved anew; the file's other levels stay as they are.
        findings = solve::solveLevels(
            todo, args.fresh ? std::vector<solve::LevelSolution>{} : recorded, settings);
    } catch (...) {
        // A failure would bypass the removal below, so the folder is deleted here before `main`
        // gets the exception to report.
        std::filesystem::remove_all(settings.scratchDir);
        throw;
    }
    std::filesystem::remove_all(settings.scratchDir);

    // Only the table goes to standard output; messages and timing go to standard error, so the
    // table can be redirected by itself.
    const std::string table = solve::reportMarkdown(findings);
    std::cout << table;
    int status = 0;
    if (!args.report.empty()) writeText(args.report, table);
    if (!args.solutions.empty()) {
        // Every recording of the file is kept; the solved levels' entries are replaced by what
        // the solver kept or made.
        std::vector<solve::LevelSolution> out = recorded;
        for (const solve::LevelFinding& f : findings) {
            // The old entry goes even when the solver found no solution, so such a level ends up
            // without a recording. With entries 1, 2 and 3 and only level 2 solved, 1 and 3 stay
            // and 2 is replaced or dropped.
            std::erase_if(out, [&](const auto& s) { return s.level == f.level.level; });
            if (f.solution) out.push_back(*f.solution);
        }
        // New entries were appended at the end; sorting puts them back in level order.
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a.level < b.level; });
        writeText(args.solutions, solve::solutionsJson(out).dump(2) + "\n");
    }
    for (const solve::LevelFinding& f : findings)
        if (!f.solution) {
            std::cerr << "orbitkick-solve: level " << f.level.level
                      << ": no winning aim survives a quarter degree either way; widen its lanes\n";
            status = 1;
        }
    // A par of 0 means no winning sequence was found, so that map keeps its number. Maps whose
    // number already agrees are not rewritten.
    if (args.write)
        for (std::size_t i = 0; i < findings.size(); ++i)
            if (findings[i].par > 0 && findings[i].par != findings[i].level.mapPar) {
                writeText(mapFiles[i],
                          solve::withPossibleShot(readText(mapFiles[i]), findings[i].par));
                std::cerr << "orbitkick-solve: " << mapFiles[i].string() << ": possibleShot "
                          << findings[i].level.mapPar << " -> " << findings[i].par << "\n";
            }
    // Skipped after `--write`: the findings still carry the `mapPar` read at the start, so pars
    // just written to the maps would be reported as differences.
    if (args.check && !args.write) {
        const auto differences = solve::parDifferences(findings);
        for (const std::string& d : differences) std::cerr << "orbitkick-solve: " << d << "\n";
        if (!differences.empty()) status = 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cerr << "orbitkick-solve: " << findings.size() << " levels in " << seconds << " s on "
              << settings.workers << " processes\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, args)) {
        std::cerr << kUsage;
        return 2;
    }
    // Exceptions end with 2, like a bad command line, which leaves 1 for runs that finished but
    // found something wrong with a level.
    try {
        return run(args);
    } catch (const std::exception& e) {
        std::cerr << "orbitkick-solve: " << e.what() << "\n";
        return 2;
    }
}

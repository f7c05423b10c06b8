/*
 * Searches for kicks that hit all targets of each level, using a beam search over aim angles and
 * kick moments. At each depth a coarse sweep round the circle finds scoring aims, finer trials
 * widen them into windows, and the window middles become the kicks that the next depth builds on.
 * Unsolved levels advance together, so their trials share one batch of worker processes, whose
 * results are matched to the trials by index. Afterwards it tests one aim repeated, and picks a
 * recording that still wins under replaySolution when nudged either way.
 */
#include "level_solver.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "headless_game.h"
#include "level_replay.h"
#include "process_pool.h"

namespace solve {

namespace {

/// A quarter degree either way: what a recorded aim must survive.
constexpr float kNudgeDeg = 0.25f;
/// Recorded candidates tried per level before it is reported unrecorded.
constexpr std::size_t kRecordingTries = 8;

// An unbroken range of scoring aims, in degrees. The ends are not wrapped: `from` can be below 0
// and `to` above 360 when the range crosses 0, which keeps width() and middle() plain arithmetic.
struct Window {
    float from = 0.0f;
    float to = 0.0f;
    float width() const { return to - from; }
    float middle() const { return 0.5f * (from + to); }
};

/// A sequence of kicks that scored with every kick, and the figures of each of them.
struct Branch {
    std::vector<Kick> kicks;
    std::vector<ShotFigures> figures;
    // Rates a sequence by its hardest kick: windows of 6, 1.5 and 4 degrees give 1.5. The empty
    // branch gives 0.
    float narrowest() const {
        float n = 1e9f;
        for (const ShotFigures& f : figures) n = std::min(n, f.widestWindowDeg);
        return figures.empty() ? 0.0f : n;
    }
};

// One job for a worker; `levelIndex` is a position in the `levels` vector, not the level's number.
struct Trial {
    std::size_t levelIndex = 0;
    std::vector<Kick> kicks;
};

// std::fmod keeps the sign of its argument, so -2.5 stays -2.5 and needs the added turn to become
// 357.5, while 361 becomes 1.
float wrapDeg(float deg) {
    float d = std::fmod(deg, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// The process id keeps workers running at the same time out of each other's files. Whatever the
// directory held is deleted, so call this when no world of this process still uses the same
// `what`.
std::filesystem::path childDir(const SolveSettings& settings, const char* what) {
    const auto dir = settings.scratchDir / (std::string(what) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

/// The hits after each trial's kicks, played in the worker processes.
std::vector<int> runTrials(const std::vector<LevelToSolve>& levels,
                           const std::vector<Trial>& trials, const SolveSettings& settings) {
    // Forked children get their own copy of this (empty in the parent): one world per child,
    // rebuilt only when its block moves on to the next level.
    std::unique_ptr<KickTrials> world;
    auto results = runInProcesses(trials.size(), settings.workers, [&](std::size_t i) {
        const Trial& t = trials[i];
        const int level = levels[t.levelIndex].level;
        if (!world || world->level() != level) {
            // The old world goes first: the new one gets the same directory name in this process,
            // and childDir empties it.
            world.reset();
            world = std::make_unique<KickTrials>(level, settings.assetRoots,
                                                 childDir(settings, "trials"));
        }
        // hitsAfter plays in a further fork, so this world stays as built and can serve the next
        // trial.
        return std::to_string(world->hitsAfter(t.kicks));
    });
    std::vector<int> hits;
    hits.reserve(results.size());
    for (const std::string& r : results) hits.push_back(std::stoi(r));
    return hits;
}

// Loads each level once, just to ask where its ball spot is. The answer crosses the process border
// as text, in the order of `levels`.
std::vector<engine::Vector2> pivotsOf(const std::vector<LevelToSolve>& levels,
                                      const SolveSettings& settings) {
    auto results = runInProcesses(levels.size(), settings.workers, [&](std::size_t i) {
        KickTrials world(levels[i].level, settings.assetRoots, childDir(settings, "pivot"));
        std::ostringstream s;
        // Nine significant digits are enough to bring a float back unchanged.
        s.precision(9);
        s << world.pivot().x << " " << world.pivot().y;
        return s.str();
    });
    std::vector<engine::Vector2> pivots;
    for (const std::string& r : results) {
        std::istringstream s(r);
        engine::Vector2 p;
        s >> p.x >> p.y;
        pivots.push_back(p);
    }
    return pivots;
}

/// The kick moments (frames of wait before the kick) tried for a level.
std::vector<int> momentsOf(const LevelToSolve& level, const SolveSettings& settings) {
    // With no moving part the moment makes no difference to the search, so one is tried.
    if (level.moverPeriodSec <= 0.0f) return {framesFor(0.5f)};
    std::vector<int> out;
    // Spreads the moments evenly over one period and leaves out its end, where the motion repeats.
    // A period of 4 s with 4 moments gives waits of 0.25, 1.25, 2.25 and 3.25 s.
    for (int i = 0; i < settings.moments; ++i)
        out.push_back(framesFor(0.25f + level.moverPeriodSec * static_cast<float>(i) /
                                            static_cast<float>(settings.moments)));
    return out;
}

/// Runs of scoring coarse aims, joined across 0°/360°.
std::vector<std::pair<int, int>> coarseRuns(const std::vector<bool>& hit) {
    const int n = static_cast<int>(hit.size());
    std::vector<std::pair<int, int>> runs;
    // This case has to leave early, because the search below for a first miss would run past the
    // end.
    if (std::all_of(hit.begin(), hit.end(), [](bool h) { return h; })) return {{0, n - 1}};
    int start = 0;
    while (hit[static_cast<std::size_t>(start)]) ++start;  // begin on a miss
    // Walks once round the circle from that miss, so a run across 0 is met whole. With 8 aims and
    // hits at 7, 0 and 1, the start is 2 and the one run is {7, 9}. Ending at k = n, on the miss
    // itself, closes the last run.
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        if (!hit[static_cast<std::size_t>(i)]) continue;
        int j = k;
        while (j + 1 <= n && hit[static_cast<std::size_t>((start + j + 1) % n)]) ++j;
        runs.push_back({i, i + (j - k)});  // `second` may pass n: the run wraps
        k = j;
    }
    return runs;
}

/// One sweep: a branch of a level at one kick moment, its coarse aims and refined windows.
struct Sweep {
    // `branch` is an index into the level's beam of the current depth, so it loses its meaning
    // once that beam is replaced.
    std::size_t levelIndex = 0;
    std::size_t branch = 0;
    int moment = 0;
    std::vector<bool> coarse;
    std::vector<Window> windows;
};

}  // namespace

// Turns angles into finger points that a player could press. One kick without a usable point
// rejects the whole sequence, since a recording has to contain every kick.
std::optional<LevelSolution> recordingOf(int level, engine::Vector2 pivot,
                                         const std::vector<Kick>& kicks) {
    LevelSolution s;
    s.level = level;
    s.pivot = pivot;
    for (const Kick& k : kicks) {
        std::optional<engine::Vector2> finger;
        // The longest reach that fits is taken; further out, the same rounding of the point turns
        // the aim less. From a pivot at (-5, 0) aiming at 180 degrees, 3.0 gives x = -8, out of
        // view, and 2.5 gives -7.5, which is used.
        for (float r : {3.0f, 2.5f, 2.0f, 1.6f, 1.2f}) {
            const engine::Vector2 f = pivot + direction(k.deg) * r;
            const bool inView = std::fabs(f.x) < 7.6f && std::fabs(f.y) < 4.1f;
            const bool onTopBar = f.y > 3.2f;
            const bool onVideoButton = f.x > 4.5f && f.y < -3.4f;
            if (inView && !onTopBar && !onVideoButton) {
                finger = f;
                break;
            }
        }
        if (!finger) return std::nullopt;
        // Frames become seconds at 60 per second: a wait of 30 is held for 0.5 s, and the 150
        // frames after a kick become 2.5 s.
        s.shots.push_back(RecordedShot{*finger, static_cast<float>(k.waitFrames) / 60.0f,
                                       static_cast<float>(kAfterKickFrames) / 60.0f});
    }
    return s;
}

// During the search `par` also carries the state of a level: 0 is still open, a positive value is
// solved, and -1 is given up. Callers see 0 for unsolved.
std::vector<LevelFinding> solveLevels(const std::vector<LevelToSolve>& levels,
                                      const std::vector<LevelSolution>& recorded,
                                      const SolveSettings& settings) {
    std::vector<LevelFinding> findings(levels.size());
    const std::vector<engine::Vector2> pivots = pivotsOf(levels, settings);
    // The step has to divide 360 evenly for wrapped runs to fit: with 2 degrees there are 180
    // aims, and index 181 stands for 362, the same aim as index 1.
    const int coarseCount = static_cast<int>(std::lround(360.0f / settings.coarseStepDeg));
    const float fine = settings.coarseStepDeg / static_cast<float>(settings.refineSamples);

    // Each level starts from one branch without kicks, so depth 1 needs no special case.
    std::vector<std::vector<Branch>> beams(levels.size(), std::vector<Branch>{Branch{}});
    std::vector<std::vector<Sweep>> firstSweeps(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        findings[i].level = levels[i];
        findings[i].pivot = pivots[i];
    }

    for (int depth = 1; depth <= settings.maxShots; ++depth) {
        // Coarse: every branch, moment and aim.
        std::vector<Sweep> sweeps;
        std::vector<Trial> trials;
        for (std::size_t li = 0; li < levels.size(); ++li) {
            if (findings[li].par != 0) continue;
            for (std::size_t b = 0; b < beams[li].size(); ++b)
                for (int moment : momentsOf(levels[li], settings)) {
                    sweeps.push_back({li, b, moment, {}, {}});
                    // Each sweep adds exactly coarseCount trials in a row, so the hits of aim `a`
                    // in sweep `s` are found at s * coarseCount + a. Keep both loops in step.
                    for (int a = 0; a < coarseCount; ++a) {
                        Trial t{li, beams[li][b].kicks};
                        t.kicks.push_back({static_cast<float>(a) * settings.coarseStepDeg, moment});
                        trials.push_back(std::move(t));
                    }
                }
        }
        if (sweeps.empty()) break;
        const std::vector<int> coarseHits = runTrials(levels, trials, settings);
        for (std::size_t s = 0; s < sweeps.size(); ++s) {
            const int needed = depth;  // this kick scored: one more hit than the kicks before it
            for (int a = 0; a < coarseCount; ++a)
                sweeps[s].coarse.push_back(coarseHits[s * static_cast<std::size_t>(coarseCount) +
                                                      static_cast<std::size_t>(a)] >= needed);
        }

        // Refine: the fine aims across the coarse step beside each edge of each run.
        struct Edge {
            // Ties a block of refineSamples - 1 fine trials to the window end they measure; `run`
            // indexes both the runs and the windows of the sweep, which are filled in the same
            // order.
            std::size_t sweep;
            std::size_t run;
            bool low;
            std::size_t first;  // index of its first fine trial
        };
        std::vector<Edge> edges;
        std::vector<std::vector<std::pair<int, int>>> runs(sweeps.size());
        trials.clear();
        for (std::size_t s = 0; s < sweeps.size(); ++s) {
            runs[s] = coarseRuns(sweeps[s].coarse);
            const Sweep& sw = sweeps[s];
            for (std::size_t r = 0; r < runs[s].size(); ++r) {
                // A run round the whole circle has no edge to refine.
                if (runs[s][r].second - runs[s][r].first + 1 >= coarseCount) continue;
                for (bool low : {true, false}) {
                    edges.push_back({s, r, low, trials.size()});
                    const float edgeDeg =
                        static_cast<float>(low ? runs[s][r].first : runs[s][r].second) *
                        settings.coarseStepDeg;
                    // k = 0 would be the scoring coarse aim itself and k = refineSamples its
                    // missing neighbour, both already known. With a step of 2 and 4 samples, the
                    // aims lie 0.5, 1 and 1.5 degrees outside the edge.
                    for (int k = 1; k < settings.refineSamples; ++k) {
                        const float deg = low ? edgeDeg - static_cast<float>(k) * fine
                                              : edgeDeg + static_cast<float>(k) * fine;
                        Trial t{sw.levelIndex, beams[sw.levelIndex][sw.branch].kicks};
                        t.kicks.push_back({wrapDeg(deg), sw.moment});
                        trials.push_back(std::move(t));
                    }
                }
            }
        }
        const std::vector<int> fineHits = runTrials(levels, trials, settings);
        for (std::size_t s = 0; s < sweeps.size(); ++s)
            for (const auto& run : runs[s])
                sweeps[s].windows.push_back(
                    {static_cast<float>(run.first) * settings.coarseStepDeg,
                     static_cast<float>(run.second) * settings.coarseStepDeg});
        for (const Edge& e : edges) {
            // The window grows by the fine aims that score next to its edge, up to a miss.
            int grown = 0;
            // Stopping at the first miss keeps the window unbroken. Hit, hit, miss at 0.5 degrees
            // apart moves the edge by 1 degree, and a hit beyond the miss is ignored.
            for (int k = 1; k < settings.refineSamples; ++k) {
                if (fineHits[e.first + static_cast<std::size_t>(k - 1)] < depth) break;
                grown = k;
            }
            Window& w = sweeps[e.sweep].windows[e.run];
            (e.low ? w.from : w.to) += (e.low ? -1.0f : 1.0f) * static_cast<float>(grown) * fine;
        }
        // The coarse ends of a full run lie one step short of a turn, since nothing was refined.
        // It becomes 0 to 360, so its width is reported in full.
        for (Sweep& sw : sweeps)
            if (sw.windows.size() == 1 && sw.windows[0].width() >= 360.0f - settings.coarseStepDeg)
                sw.windows[0] = {0.0f, 360.0f};
        // Kept for the repeated-aim test below, because `sweeps` is rebuilt at the next depth.
        if (depth == 1)
            for (const Sweep& sw : sweeps) firstSweeps[sw.levelIndex].push_back(sw);

        // The next beam: every window's middle as the next kick, widest narrowest window first.
        std::vector<std::vector<Branch>> next(levels.size());
        for (const Sweep& sw : sweeps)
            for (const Window& w : sw.windows) {
                Branch b = beams[sw.levelIndex][sw.branch];
                b.kicks.push_back({wrapDeg(w.middle()), sw.moment});
                // The count covers the windows of this one sweep, that is, the same earlier kicks
                // at the same moment.
                b.figures.push_back({w.width(), static_cast<int>(sw.windows.size())});
                next[sw.levelIndex].push_back(std::move(b));
            }
        for (std::size_t li = 0; li < levels.size(); ++li) {
            if (findings[li].par != 0) continue;
            auto& cands = next[li];
            // The sort is stable, so equal candidates keep their sweep order and a rerun with the
            // same hits picks the same ones.
            std::stable_sort(cands.begin(), cands.end(), [](const Branch& a, const Branch& b) {
                return a.narrowest() > b.narrowest();
            });
            // A candidate has at least as many hits as kicks, so reaching totalTargets kicks means
            // that all targets are hit: a level with three targets is decided at depth 3. All
            // candidates are kept as winners, ahead of the beam cut, to leave more choice for the
            // recording.
            if (depth >= levels[li].totalTargets && !cands.empty()) {
                findings[li].par = depth;
                findings[li].shots = cands.front().figures;
                for (const Branch& b : cands) findings[li].winners.push_back(b.kicks);
                continue;
            }
            // Limits the work of the next depth, which grows with the number of branches times
            // moments times aims. Branches cut here are not followed further.
            if (cands.size() > static_cast<std::size_t>(settings.beamWidth))
                cands.resize(static_cast<std::size_t>(settings.beamWidth));
            beams[li] = std::move(cands);
            if (beams[li].empty()) beams[li].push_back(Branch{});  // nothing scores: stays unsolved
        }
        // A level whose beam scored nothing cannot go deeper.
        for (std::size_t li = 0; li < levels.size(); ++li)
            if (findings[li].par == 0 && beams[li].size() == 1 && beams[li][0].kicks.empty())
                findings[li].par = -1;
    }
    // The mark for given up has done its work, so it becomes the 0 that means unsolved.
    for (LevelFinding& f : findings) f.par = std::max(f.par, 0);

    // One aim repeated: every scoring first aim (coarse and window middles), kicked again and
    // again at the same moment.
    {
        std::vector<Trial> trials;
        std::vector<std::size_t> owner;
        for (std::size_t li = 0; li < levels.size(); ++li) {
            const int n = levels[li].totalTargets;
            // With a single target, repeating an aim adds nothing to the one kick that the search
            // has already judged.
            if (n <= 1) {
                findings[li].oneAimRepeatedWins = findings[li].par == 1;
                continue;
            }
            for (const Sweep& sw : firstSweeps[li]) {
                std::vector<float> aims;
                for (int a = 0; a < coarseCount; ++a)
                    if (sw.coarse[static_cast<std::size_t>(a)])
                        aims.push_back(static_cast<float>(a) * settings.coarseStepDeg);
                for (const Window& w : sw.windows) aims.push_back(wrapDeg(w.middle()));
                for (float deg : aims) {
                    trials.push_back(
                        {li, std::vector<Kick>(static_cast<std::size_t>(n), Kick{deg, sw.moment})});
                    // Parallel to `trials`: it names the level whose result each trial decides.
                    owner.push_back(li);
                }
            }
        }
        const std::vector<int> hits = runTrials(levels, trials, settings);
        // One winning aim is enough, so the flag is set and never cleared here.
        for (std::size_t t = 0; t < trials.size(); ++t)
            if (hits[t] >= levels[owner[t]].totalTargets)
                findings[owner[t]].oneAimRepeatedWins = true;
    }

    // Recordings: the one given if it still wins a quarter degree either way, else the best
    // winner that does, replayed exactly as the automation script plays it.
    std::vector<std::vector<LevelSolution>> tries(levels.size());
    for (std::size_t li = 0; li < levels.size(); ++li) {
        // Given recordings go in first, which makes them round 0 below, and they count towards the
        // limit on tries.
        for (const LevelSolution& r : recorded)
            if (r.level == levels[li].level) tries[li].push_back(r);
        for (const auto& kicks : findings[li].winners) {
            if (tries[li].size() >= kRecordingTries) break;
            // A winner without a usable finger point is passed over and takes up none of the
            // tries.
            if (auto s = recordingOf(levels[li].level, pivots[li], kicks)) tries[li].push_back(*s);
        }
    }
    // Runs inside the worker that replays, so childDir sees that worker's process id.
    const WorldMaker maker = [&settings] {
        return std::make_unique<HeadlessGame>(settings.assetRoots, childDir(settings, "replay"),
                                              false);
    };
    // Each round replays one candidate for each level that still lacks a recording, so later
    // candidates cost nothing once an earlier one has held.
    for (std::size_t round = 0; round < kRecordingTries + 1; ++round) {
        std::vector<std::pair<std::size_t, float>> replays;
        for (std::size_t li = 0; li < levels.size(); ++li)
            if (!findings[li].solution && round < tries[li].size())
                for (float nudge : {0.0f, kNudgeDeg, -kNudgeDeg}) replays.push_back({li, nudge});
        if (replays.empty()) break;
        auto results = runInProcesses(replays.size(), settings.workers, [&](std::size_t i) {
            const auto& [li, nudge] = replays[i];
            return replaySolution(tries[li][round], nudge, maker).won ? std::string("1")
                                                                      : std::string("0");
        });
        std::map<std::size_t, bool> wins;
        for (std::size_t i = 0; i < replays.size(); ++i) {
            // emplace leaves an existing entry alone, so the first replay starts at true and the
            // three are joined by "and": results 1, 1, 0 count as a failure.
            auto [it, fresh] = wins.emplace(replays[i].first, true);
            it->second = it->second && results[i] == "1";
        }
        for (const auto& [li, won] : wins)
            if (won) {
                findings[li].solution = tries[li][round];
                // Round 0 holds a given recording whenever the level has one, so both conditions
                // together mean that it was kept.
                findings[li].keptRecording =
                    round == 0 &&
                    std::any_of(recorded.begin(), recorded.end(), [&](const LevelSolution& r) {
                        return r.level == levels[li].level;
                    });
            }
    }
    return findings;
}

}  // namespace solve

// Headless play of a scripted level, in microseconds per frame, with no screenshot:
// - the real game (GameApp, headless, as `orbitkick --headless --script` runs it) playing level
//   12 by its recorded winning aim: the menu, the kicks, the balls flying, the win;
// - the same frames of the game's world alone (the play tests' headless world, no video), so the
//   share of drawing shows;
// - one frame of level 12 while the finger is held (aiming, guide line, physics, UI, animation).
// Each reports the frames run and how many times faster than real time (60 frames a second).

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ads_bridge.h"
#include "app/game_app.h"
#include "app/script/script_runner.h"
#include "bench/common/game_scenes.h"
#include "bench/common/ratio_report.h"
#include "platform/input/input.h"
#include "play/game_controller.h"
#include "play/level_replay.h"
#include "support/temp_folder.h"

namespace {

constexpr int kLevel = 12;
constexpr double kRealFrameUs = 1e6 / 60.0;

playtest::LevelSolution solutionOf(int level) {
    for (const playtest::LevelSolution& s : playtest::readSolutions(playtest::solutionsFile()))
        if (s.level == level) return s;
    std::string why = "no recorded solution for level ";
    why += std::to_string(level);
    throw std::runtime_error(why);
}

/// A wall clock and the main thread's CPU clock, read together.
struct Stamp {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = threadCpuSeconds();

    static double threadCpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
};

/// Seconds of wall and of main-thread CPU time spent in timed stretches.
struct Spent {
    double wall = 0, cpu = 0;
    void add(const Stamp& start) {
        const Stamp now;
        wall += std::chrono::duration<double>(now.wall - start.wall).count();
        cpu += now.cpu - start.cpu;
    }
};

/// Frames per iteration, microseconds per frame (wall, and the main thread's CPU, which stays
/// true on a busy machine), and times faster than real time (by wall time).
void perFrameCounters(benchmark::State& state, double frames, const Spent& spent) {
    const double usPerFrame = frames > 0 ? spent.wall * 1e6 / frames : 0;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = usPerFrame;
    state.counters["cpu_us_per_frame"] = frames > 0 ? spent.cpu * 1e6 / frames : 0;
    state.counters["x_real_time"] = usPerFrame > 0 ? kRealFrameUs / usPerFrame : 0;
}

// The real game, headless, running the script of the recorded win; start-up is not timed.
void BM_HeadlessScriptedPlay(benchmark::State& state) {
    const std::string script = playtest::solutionScript(solutionOf(kLevel));
    double frames = 0;
    Spent spent;
    for (auto _ : state) {
        state.PauseTiming();
        test_support::TempFolder data("orbitkick-bench-play");
        orbitkick::Options options;
        options.headless = true;
        options.dataDir = data.path();
        options.seed = 1;
        options.script = std::string(1, '-');  // the script comes from here, not a file
        auto app = std::make_unique<orbitkick::GameApp>(options);
        if (app->start() != 0) {
            state.SkipWithError("the game did not start headless");
            return;
        }
        const std::uint64_t before = app->world().time().frameCount;
        std::ostringstream answers, errors;
        orbitkick::ScriptRunner runner(*app, answers, errors);
        runner.addExtension("ads", orbitkick::adsScriptCommand());
        state.ResumeTiming();

        const Stamp start;
        const int status = runner.run(script, "level-12 solution");
        spent.add(start);

        state.PauseTiming();
        frames += static_cast<double>(app->world().time().frameCount - before);
        app.reset();
        if (status != orbitkick::kScriptOk) {
            std::string why = "the script failed: ";
            why += errors.str();
            state.SkipWithError(why.c_str());
            return;
        }
        state.ResumeTiming();
    }
    perFrameCounters(state, frames, spent);
}
BENCHMARK(BM_HeadlessScriptedPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same play in the game's world without a video device: the level opened from the menu,
// the recorded presses held and let go, the win awaited; building the scene is not timed.
void BM_WorldScriptedPlay(benchmark::State& state) {
    const playtest::LevelSolution solution = solutionOf(kLevel);
    double frames = 0;
    Spent spent;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<bench::GameScene>("play-world-scripted");
        playtest::PlayWorld& play = scene->play;
        const std::uint64_t before = play.world.time().frameCount;
        state.ResumeTiming();

        const Stamp start;
        scene->openLevel(kLevel);
        for (const playtest::RecordedShot& shot : solution.shots) {
            const engine::Vector2 at = play.screenOf(shot.finger);
            play.input->pointerMove(at);
            play.input->pointerDown(at);
            play.seconds(shot.holdSec);
            play.input->pointerUp(at);
            play.seconds(shot.afterSec);
        }
        play.seconds(playtest::kSettleSec);
        spent.add(start);

        state.PauseTiming();
        frames += static_cast<double>(play.world.time().frameCount - before);
        const bool won = scene->controller().gameStatus == GameController::GameState::Completed;
        scene.reset();
        if (!won) {
            state.SkipWithError("the recorded aim did not win in the world");
            return;
        }
        state.ResumeTiming();
    }
    perFrameCounters(state, frames, spent);
}
BENCHMARK(BM_WorldScriptedPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

// Level 12's frames while the first recorded kick's ball flies, each timed alone (world only, no
// drawing): the median shows the usual frame; the mean adds the few frames the machine delays
// (none of these frames saves: the saves come at the level's start and end, outside the timing),
// the slowest shows such a frame; the CPU figures leave out the time the thread waited.
void BM_FlyingFramesWorld(benchmark::State& state) {
    const playtest::LevelSolution solution = solutionOf(kLevel);
    const playtest::RecordedShot& shot = solution.shots.front();
    const int flying = std::max(1, static_cast<int>(shot.afterSec * 60.0f));
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<bench::GameScene>("play-flying-frames");
        playtest::PlayWorld& play = scene->play;
        scene->openLevel(kLevel);
        const engine::Vector2 at = play.screenOf(shot.finger);
        play.input->pointerMove(at);
        play.input->pointerDown(at);
        play.seconds(shot.holdSec);
        play.input->pointerUp(at);
        state.ResumeTiming();
        for (int i = 0; i < flying; ++i) {
            const Stamp start;
            play.frames(1);
            const Stamp end;
            wall.push_back(std::chrono::duration<double>(end.wall - start.wall).count() * 1e6);
            cpu.push_back((end.cpu - start.cpu) * 1e6);
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
    };
    state.counters["frames"] = static_cast<double>(wall.size());
    state.counters["median_us"] = median(wall);
    state.counters["mean_us"] = mean(wall);
    state.counters["max_us"] = wall.empty() ? 0.0 : *std::max_element(wall.begin(), wall.end());
    state.counters["cpu_median_us"] = median(cpu);
    state.counters["cpu_mean_us"] = mean(cpu);
    state.counters["over_1ms"] = static_cast<double>(
        std::count_if(wall.begin(), wall.end(), [](double us) { return us > 1000.0; }));
}
BENCHMARK(BM_FlyingFramesWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of level 12 while aiming, world only (no drawing).
void BM_AimingFrameWorld(benchmark::State& state) {
    bench::GameScene scene("play-aiming-frame");
    scene.openLevel(kLevel);
    scene.holdAim({0.0f, 1.0f}, 30);
    const Stamp start;
    for (auto _ : state) scene.play.frames(1);
    Spent spent;
    spent.add(start);
    perFrameCounters(state, static_cast<double>(state.iterations()), spent);
}
BENCHMARK(BM_AimingFrameWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string script = "BM_HeadlessScriptedPlay/iterations:1";
    const std::string world = "BM_WorldScriptedPlay/iterations:3";
    const std::string flying = "BM_FlyingFramesWorld/iterations:3";
    return bench::runWithRatios(
        argc, argv, {},
        {{"headless play of level 12 by its recorded aim, real game, no screenshot", script,
          "us_per_frame", "us per frame"},
         {"the same, main-thread CPU per frame", script, "cpu_us_per_frame", "us per frame"},
         {"headless play of level 12, real game: times real time", script, "x_real_time", "x"},
         {"the same play, the game's world alone (no video)", world, "us_per_frame",
          "us per frame"},
         {"the same play, world alone, main-thread CPU per frame", world, "cpu_us_per_frame",
          "us per frame"},
         {"the same play, world alone: times real time", world, "x_real_time", "x"},
         {"one frame of level 12 while aiming, world alone (main-thread CPU)",
          "BM_AimingFrameWorld", "cpu_us_per_frame", "us per frame"},
         {"a frame of level 12 with the ball flying, world alone: median", flying, "median_us",
          "us per frame"},
         {"the same frames: mean", flying, "mean_us", "us per frame"},
         {"the same frames: slowest", flying, "max_us", "us"},
         {"the same frames: main-thread CPU, median", flying, "cpu_median_us", "us per frame"},
         {"the same frames: main-thread CPU, mean", flying, "cpu_mean_us", "us per frame"},
         {"the same frames: frames over 1 ms", flying, "over_1ms", "frames"}});
}

// Finds a recorded winning aim for every authored level (every level map found) by kicking balls in
// the headless game, and writes them as JSON (tests/play/level_solutions.json is its checked-in
// output):
//
//   level_solver [--levels 1,2,...] [--out FILE | --add FILE]
//
// Without --levels it solves every level map found; --add FILE keeps the recordings already in
// FILE, solves only the levels it has none for (or those given) and writes FILE back in level
// order, so a new level is recorded without solving the others again.
// For each level it sweeps the aim around the full circle (every 0.25 degrees), keeps the aim
// windows whose kicks score, and records the middle of the widest window that still wins when
// replayed exactly as the automation script plays it, a quarter degree off either way included.
// Levels with moving parts are searched at several kick moments. Multi-hit levels repeat the
// winning kick, since every hit counts.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "level/game_level.h"
#include "level/mover.h"
#include "level_replay.h"
#include "platform/core/transform.h"
#include "play/football.h"
#include "play/game_controller.h"
#include "play/player_football.h"
#include "play_world.h"
#include "store/game_store.h"

namespace {

using engine::Vector2;
using playtest::LevelSolution;
using playtest::PlayWorld;
using playtest::RecordedShot;

constexpr float kStepDeg = 0.25f;
constexpr float kMinWindowDeg = 1.0f;

Vector2 direction(float deg) {
    float a = deg * engine::kDegToRad;
    return {std::cos(a), std::sin(a)};
}

/// A point on the aim, inside the view and off the HUD's buttons and panels.
std::optional<Vector2> fingerFor(Vector2 pivot, float deg) {
    for (float r : {3.0f, 2.5f, 2.0f, 1.6f, 1.2f}) {
        Vector2 f = pivot + direction(deg) * r;
        bool inView = std::fabs(f.x) < 7.6f && std::fabs(f.y) < 4.1f;
        bool onTopBar = f.y > 3.2f;
        bool onVideoButton = f.x > 4.5f && f.y < -3.4f;
        if (inView && !onTopBar && !onVideoButton) return f;
    }
    return std::nullopt;
}

struct Window {
    float from = 0;
    float to = 0;
    float width() const { return to - from; }
    float middle() const { return 0.5f * (from + to); }
};

/// One world kept for the sweep: the level is reset and loaded again for every kick.
class Sweeper {
  public:
    explicit Sweeper(int level) : play_("solver-" + std::to_string(level)) {
        play_.loadScene("scenes/game.scene.json");
        play_.frames(2);
        StoreManagement::GameStore::Instance(play_.world)->setCurrentLevel(level);
        gc().PreLoadLevel();
        gc().loadLevel();
        play_.frames(1);
        pivot_ = gc().currentPlayer->ballPlace->transform().position().xy();
        totalTargets_ = gc().currentLevelData->totalTargets;
        auto* layout = gc().totalLevels.at(static_cast<std::size_t>(level - 1)).get();
        for (Mover* m : layout->gameObject().GetComponentsInChildren<Mover>(true))
            period_ = std::max(period_, m->period);
    }

    GameController& gc() const { return *GameController::Instance; }
    Vector2 pivot() const { return pivot_; }
    int totalTargets() const { return totalTargets_; }
    float period() const { return period_; }

    /// Whether a kick at `deg`, `holdFrames` after the level shows, scores.
    bool scores(float deg, int holdFrames) {
        gc().Reset();
        play_.frames(1);
        gc().loadLevel();
        play_.frames(2 + holdFrames);
        gc().currentPlayer->lerpDir = direction(deg);
        gc().Fire();
        for (int i = 0; i < 200; ++i) {
            play_.frames(1);
            if (gc().currentLevelData->targetKilled > 0) return true;
            bool flying = false;
            for (football* f : play_.world.FindObjectsOfType<football>())
                flying |= !f->isBeingDestroyed();
            if (!flying) return false;
        }
        return false;
    }

  private:
    PlayWorld play_;
    Vector2 pivot_{};
    int totalTargets_ = 1;
    float period_ = 0.0f;
};

std::vector<Window> sweep(Sweeper& sweeper, int holdFrames) {
    std::vector<Window> windows;
    const int steps = static_cast<int>(360.0f / kStepDeg);
    std::vector<bool> hit(static_cast<std::size_t>(steps));
    for (int i = 0; i < steps; ++i)
        hit[static_cast<std::size_t>(i)] =
            sweeper.scores(static_cast<float>(i) * kStepDeg, holdFrames);
    for (int i = 0; i < steps; ++i) {
        if (!hit[static_cast<std::size_t>(i)]) continue;
        int j = i;
        while (j + 1 < steps && hit[static_cast<std::size_t>(j + 1)]) ++j;
        windows.push_back({static_cast<float>(i) * kStepDeg, static_cast<float>(j) * kStepDeg});
        i = j;
    }
    std::sort(windows.begin(), windows.end(),
              [](const Window& a, const Window& b) { return a.width() > b.width(); });
    return windows;
}

struct Candidate {
    Window window;
    float holdSec = 0.5f;
};

std::optional<LevelSolution> solve(int level) {
    // The sweep's world goes before any replay: the game's single instances (store, controller)
    // and the event hub are one per process.
    std::vector<Candidate> candidates;
    Vector2 pivot{};
    int totalTargets = 1;
    {
        Sweeper sweeper(level);
        pivot = sweeper.pivot();
        totalTargets = sweeper.totalTargets();
        std::vector<float> holds = {0.5f};
        if (sweeper.period() > 0.0f)
            for (float t = 0.25f; t < sweeper.period() + 0.01f; t += 0.25f) holds.push_back(t);
        for (float hold : holds) {
            const int frames = static_cast<int>(std::ceil(hold / PlayWorld::kFrameSec - 1e-6));
            for (const Window& w : sweep(sweeper, frames))
                if (w.width() >= kMinWindowDeg) candidates.push_back({w, hold});
        }
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.window.width() > b.window.width(); });
    for (const Candidate& c : candidates) {
        auto finger = fingerFor(pivot, c.window.middle());
        if (!finger) continue;
        LevelSolution s;
        s.level = level;
        s.pivot = pivot;
        for (int i = 0; i < totalTargets; ++i)
            s.shots.push_back(RecordedShot{*finger, c.holdSec, 2.5f});
        bool robust = true;
        for (float nudge : {0.0f, 0.25f, -0.25f})
            robust = robust && playtest::replaySolution(s, nudge).won;
        std::cerr << "level " << level << ": window " << c.window.from << ".." << c.window.to
                  << " hold " << c.holdSec << (robust ? " wins" : " is a knife edge") << "\n";
        if (robust) return s;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    playtest::registerPlayTypes();
    std::vector<int> levels;
    std::string out;
    std::string add;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--levels" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string n; std::getline(list, n, ',');) levels.push_back(std::stoi(n));
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--add" && i + 1 < argc) {
            add = argv[++i];
        } else {
            std::cerr << "usage: level_solver [--levels 1,2,...] [--out FILE | --add FILE]\n";
            return 2;
        }
    }
    if (!add.empty() && !out.empty()) {
        std::cerr << "level_solver: give --out or --add, not both\n";
        return 2;
    }
    // --add keeps the recordings already in the file and solves the levels it lacks.
    std::vector<LevelSolution> solutions;
    if (!add.empty()) {
        solutions = playtest::readSolutions(add);
        out = add;
    }
    if (levels.empty()) {
        for (int level : playtest::authoredLevelNumbers()) {
            const bool recorded =
                std::any_of(solutions.begin(), solutions.end(),
                            [&](const LevelSolution& s) { return s.level == level; });
            if (!recorded) levels.push_back(level);
        }
    }
    int failed = 0;
    for (int level : levels) {
        if (auto s = solve(level)) {
            std::erase_if(solutions, [&](const LevelSolution& old) { return old.level == level; });
            solutions.push_back(*s);
        } else {
            std::cerr << "level " << level << ": no robust winning aim\n";
            ++failed;
        }
    }
    std::stable_sort(
        solutions.begin(), solutions.end(),
        [](const LevelSolution& a, const LevelSolution& b) { return a.level < b.level; });
    std::string text = playtest::solutionsJson(solutions).dump(2) + "\n";
    if (out.empty()) {
        std::cout << text;
    } else {
        std::ofstream(out) << text;
    }
    return failed == 0 ? 0 : 1;
}

// The real binary, headless, playing every level by its recorded aim round after round (a loss
// now and then, selections changed and saved after each level) while the test watches it from
// outside: its memory stays flat after the first round, it holds no more files open at the end
// than after the first round, and no save fails. SOAK_SECONDS sets the play time (120 by
// default; docs/reliability.md has the long run).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/run_game.h"
#include "level_replay.h"
#include "platform/core/log.h"
#include "store/save_codec.h"
#include "store/save_seal.h"

extern char** environ;

namespace playtest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kDefaultSoakSeconds = 120;
// Memory may move this much between rounds (allocator pages, caches at their high mark).
constexpr double kRssTolerance = 0.05;
// Every this many levels the round also loses one.
constexpr int kLossEvery = 4;
constexpr const char* kRoundMarker = "call GameStore StoreManagement.GameStore.getCurrentLevel\n";

int soakSeconds() {
    const char* text = std::getenv("SOAK_SECONDS");
    if (!text || !*text) return kDefaultSoakSeconds;
    char* end = nullptr;
    const long seconds = std::strtol(text, &end, 10);
    if (*end != '\0' || seconds < 1 || seconds > 7 * 24 * 3600) {
        ADD_FAILURE() << "SOAK_SECONDS=" << text << ": expected whole seconds";
        return kDefaultSoakSeconds;
    }
    return static_cast<int>(seconds);
}

std::string number(float value) {
    return engine::floatText(value);
}

/// One round: every level won by its recorded aim, some lost, selections changed; the game
/// seconds it plays are added to `playSec`.
std::string roundScript(const std::vector<LevelSolution>& solutions, float& playSec) {
    std::ostringstream s;
    const auto startLevel = [&](int level) {
        // Whichever result screen the last attempt left goes back to the menu.
        s << "call LevelComplete LevelCompleted.GoToMain\n"
             "call LevelFailed LevelFailed.GoToMain\n"
             "call GameStore GameStore.setCurrentLevel "
          << level
          << "\n"
             "call GameController GameController.PreLoadLevel\n"
             "tap MainMenu/MainPanel/Play\n";
        playSec += 2.0f / 60.0f;
    };
    for (const LevelSolution& solution : solutions) {
        startLevel(solution.level);
        for (const RecordedShot& shot : solution.shots) {
            s << "press-world " << number(shot.finger.x) << " " << number(shot.finger.y) << "\n"
              << "wait " << number(shot.holdSec) << "\n"
              << "release-world " << number(shot.finger.x) << " " << number(shot.finger.y) << "\n"
              << "wait " << number(shot.afterSec) << "\n";
            playSec += shot.holdSec + shot.afterSec;
        }
        s << "wait " << number(kSettleSec) << "\n"
          << "expect GameController GameController.gameStatus == Completed\n";
        playSec += kSettleSec;
        if (solution.level % kLossEvery == 0) {
            // Three balls kicked straight back into the wall behind the player.
            startLevel(solution.level);
            for (int i = 0; i < 3; ++i)
                s << "press-world -7 -1.85\nwait 0.5\nrelease-world -7 -1.85\nwait 1\n";
            s << "wait 4\n";
            playSec += 3 * 1.5f + 4.0f;
        }
        const int pick = solution.level % 3;
        s << "call GameStore StoreManagement.GameStore.UnlockItem Weapons " << pick << "\n"
          << "call GameStore StoreManagement.GameStore.UnlockItem Costumes " << pick << "\n"
          << "call GameStore StoreManagement.GameStore.Save\n";
    }
    s << kRoundMarker;
    return s.str();
}

/// What the test saw of the running game at one moment.
struct Sample {
    int round = 0;  // rounds finished when it was taken
    long rssKb = 0;
    int openFiles = 0;
};

long rssKbOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

int openFilesOf(pid_t pid) {
    std::error_code error;
    int count = 0;
    for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error), end;
         !error && it != end; it.increment(error))
        ++count;
    return error ? -1 : count;
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// Per finished round: the highest memory and the most common count of open files (a sample
/// taken mid-save sees the save's own short-lived files).
struct RoundFigures {
    long maxRssKb = 0;
    int usualOpenFiles = 0;
};

std::vector<RoundFigures> perRound(const std::vector<Sample>& samples, int rounds) {
    std::vector<RoundFigures> figures(static_cast<std::size_t>(rounds));
    std::vector<std::map<int, int>> fileCounts(static_cast<std::size_t>(rounds));
    for (const Sample& s : samples) {
        if (s.round >= rounds || s.rssKb < 0 || s.openFiles < 0) continue;
        auto& f = figures[static_cast<std::size_t>(s.round)];
        f.maxRssKb = std::max(f.maxRssKb, s.rssKb);
        ++fileCounts[static_cast<std::size_t>(s.round)][s.openFiles];
    }
    for (std::size_t r = 0; r < figures.size(); ++r) {
        int best = 0;
        for (const auto& [files, times] : fileCounts[r])
            if (times > best) best = times, figures[r].usualOpenFiles = files;
    }
    return figures;
}

TEST(Soak, EveryLevelRoundAfterRoundWithFlatMemoryNoLeakedFileAndNoFailedSave) {
    const std::vector<LevelSolution> solutions = readSolutions(solutionsFile());
    ASSERT_FALSE(solutions.empty());
    float roundSec = 0.0f;
    const std::string round = roundScript(solutions, roundSec);
    // The first round warms up (every level's art loaded once); at least one more is measured.
    const int rounds = std::max(2, static_cast<int>(std::ceil(soakSeconds() / roundSec)));
    std::string script = "ads fill off\nframes 2\n";
    for (int i = 0; i < rounds; ++i) script += round;

    const fs::path dataDir = freshDataDir("soak");
    const fs::path scriptFile = dataDir / "soak-script.txt";
    const fs::path outFile = dataDir / "out.txt";
    const fs::path errFile = dataDir / "err.txt";
    std::ofstream(scriptFile) << script;

    std::string binary = std::string(ORBITKICK_BINARY_DIR) + "/app/orbitkick";
    std::vector<std::string> args = {binary,       "--headless",
                                     "--script",   scriptFile.string(),
                                     "--data-dir", (dataDir / "data").string(),
                                     "--seed",     "1",
                                     "--size",     "640x360"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    std::vector<Sample> samples;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        Sample s;
        s.round = countOf(slurp(outFile), "{\"result\":");
        s.rssKb = rssKbOf(pid);
        s.openFiles = openFilesOf(pid);
        samples.push_back(s);
        std::this_thread::sleep_for(200ms);
    }
    const double wallSec =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string err = slurp(errFile);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the game stopped early: " << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
    ASSERT_EQ(countOf(slurp(outFile), "{\"result\":"), rounds);

    const std::vector<RoundFigures> figures = perRound(samples, rounds);
    const RoundFigures& warm = figures.front();
    long measuredMaxRss = 0;
    int measuredMaxFiles = 0;
    for (std::size_t r = 1; r < figures.size(); ++r) {
        measuredMaxRss = std::max(measuredMaxRss, figures[r].maxRssKb);
        measuredMaxFiles = std::max(measuredMaxFiles, figures[r].usualOpenFiles);
    }
    const int wins = countOf(err, "\"event\":\"LevelUp\"");
    const int losses = countOf(err, "\"event\":\"LevelFailed\"");
    const int saves = countOf(err, "File Saved\n");
    const int failedSaves = countOf(err, "Save failed") + countOf(err, "Save skipped") +
                            countOf(err, "Preferences: cannot");
    std::printf(
        "soak: %d rounds of %zu levels in %.0f s (%.0f s of play), %d wins, %d losses, %d saves, "
        "%d failed saves; RSS %ld kB after warm-up, at most %ld kB after (%+.1f%%); open files %d "
        "after warm-up, %d after; %zu samples\n",
        rounds, solutions.size(), wallSec, rounds * roundSec, wins, losses, saves, failedSaves,
        warm.maxRssKb, measuredMaxRss,
        100.0 * static_cast<double>(measuredMaxRss - warm.maxRssKb) /
            static_cast<double>(std::max(1L, warm.maxRssKb)),
        warm.usualOpenFiles, measuredMaxFiles, samples.size());

    EXPECT_EQ(wins, rounds * static_cast<int>(solutions.size()));
    EXPECT_GE(losses, rounds);
    EXPECT_EQ(failedSaves, 0) << err;
    ASSERT_GT(warm.maxRssKb, 0) << "no sample of the first round";
    for (std::size_t r = 1; r < figures.size(); ++r) {
        EXPECT_LE(static_cast<double>(figures[r].maxRssKb),
                  static_cast<double>(warm.maxRssKb) * (1.0 + kRssTolerance))
            << "round " << r + 1 << " grew the memory";
        EXPECT_LE(figures[r].usualOpenFiles, warm.usualOpenFiles)
            << "round " << r + 1 << " holds more files open";
    }
    // What the soak saved last is whole: its check line matches and it reads.
    const std::string saved = slurp(dataDir / "data" / "GameData" / "GameData.text");
    const StoreManagement::Unsealed unsealed = StoreManagement::unsealSave(saved);
    EXPECT_EQ(unsealed.check, StoreManagement::SealCheck::Matches);
    EXPECT_TRUE(StoreManagement::readSaveXml(unsealed.document).has_value());
}

}  // namespace
}  // namespace playtest

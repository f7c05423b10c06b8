// The real binary, headless, playing every level by its recorded aim round after round (a loss
// now and then, selections changed and saved after each level) while the test watches it from
// outside: its memory stays flat after the warm-up rounds, it holds no more files open later
// than then, and no save fails. SOAK_SECONDS sets the run's wall time (300 by default;
// docs/reliability.md has the long run).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/run_game.h"
#include "level_replay.h"
#include "platform/core/log.h"
#include "store/save_codec.h"
#include "store/save_seal.h"
#include "support/file_text.h"

extern char** environ;

namespace playtest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kDefaultSoakSeconds = 300;
// Memory may move this much between rounds (allocator pages, caches at their high mark).
constexpr double kRssTolerance = 0.05;
// The first tenth of the rounds (at least one) warms up: every level's art loaded once, the
// allocator at its working size.
constexpr int kWarmUpShare = 10;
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
        // Whichever result screen the last attempt left goes back to the menu, and the one-time
        // screen after the last level's win closes (it does nothing when not shown).
        s << "call LevelComplete LevelCompleted.GoToMain\n"
             "call LevelFailed LevelFailed.GoToMain\n"
             "call AllLevelsDone AllLevelsDone.Continue\n"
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
    // The one answer of a round that is a number: the test counts rounds by it.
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

using test_support::fileText;

/// Counts the rounds the game reported on standard output, reading only what is new.
class RoundCounter {
  public:
    explicit RoundCounter(fs::path file) : file_(std::move(file)) {}
    int poll() {
        std::ifstream in(file_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(read_));
        for (std::string line; std::getline(in, line);) {
            if (in.eof()) break;  // a line still being written
            read_ += line.size() + 1;
            // {"result":12}: the round's marker; the other answers are true or null.
            if (line.size() > 10 && line.rfind("{\"result\":", 0) == 0 &&
                std::isdigit(static_cast<unsigned char>(line[10])))
                ++rounds_;
        }
        return rounds_;
    }

  private:
    fs::path file_;
    std::size_t read_ = 0;
    int rounds_ = 0;
};

/// The highest memory of each finished round.
std::vector<long> maxRssPerRound(const std::vector<Sample>& samples, int rounds) {
    std::vector<long> rss(static_cast<std::size_t>(rounds), 0);
    for (const Sample& s : samples)
        if (s.round < rounds && s.rssKb > 0)
            rss[static_cast<std::size_t>(s.round)] =
                std::max(rss[static_cast<std::size_t>(s.round)], s.rssKb);
    return rss;
}

/// The fewest files open in the samples of rounds [from, to). The game saves many times a
/// second, so a sample often sees a save's own short-lived files; the floor is what stays open,
/// and a leak raises it for good.
int openFilesFloor(const std::vector<Sample>& samples, int from, int to) {
    int floor = -1;
    for (const Sample& s : samples)
        if (s.round >= from && s.round < to && s.openFiles >= 0)
            floor = floor < 0 ? s.openFiles : std::min(floor, s.openFiles);
    return floor;
}

/// The game running a script, its answers and log in files.
class RunningGame {
  public:
    RunningGame(const fs::path& folder, const std::string& script)
        : out_(folder / "out.txt"), err_(folder / "err.txt") {
        const fs::path scriptFile = folder / "soak-script.txt";
        std::ofstream(scriptFile) << script;
        std::string binary = std::string(ORBITKICK_BINARY_DIR) + "/app/orbitkick";
        std::vector<std::string> args = {binary,       "--headless",
                                         "--script",   scriptFile.string(),
                                         "--data-dir", (folder / "data").string(),
                                         "--seed",     "1",
                                         "--size",     "640x360"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RunningGame() {
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
        }
    }
    pid_t pid() const { return pid_; }
    bool running() {
        if (pid_ <= 0 || exited_) return false;
        if (::waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
        return !exited_;
    }
    /// Asks it to stop (SIGTERM) and waits; the exit status.
    int stop() {
        if (running()) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, &status_, 0);
            exited_ = true;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
    }
    const fs::path& out() const { return out_; }
    const fs::path& err() const { return err_; }

  private:
    fs::path out_, err_;
    pid_t pid_ = -1;
    int status_ = 0;
    bool exited_ = false;
};

TEST(Soak, EveryLevelRoundAfterRoundWithFlatMemoryNoLeakedFileAndNoFailedSave) {
    const std::vector<LevelSolution> solutions = readSolutions(solutionsFile());
    ASSERT_FALSE(solutions.empty());
    float roundSec = 0.0f;
    const std::string round = roundScript(solutions, roundSec);
    const std::string start = "ads fill off\nframes 2\n";
    // Its own folder: a long run may go on beside the test suite.
    const fs::path folder = freshDataDir("soak-" + std::to_string(::getpid()));
    const int seconds = soakSeconds();

    // A script is read whole before it runs: one round alone says how many the run needs.
    const auto calibrationStart = std::chrono::steady_clock::now();
    {
        fs::create_directories(folder / "calibration");
        RunningGame calibration(folder / "calibration", start + round);
        while (calibration.running()) std::this_thread::sleep_for(50ms);
        ASSERT_EQ(calibration.stop(), 0) << fileText(calibration.err());
    }
    const double roundWallSec = std::max(
        0.05,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - calibrationStart).count());
    // Three times what the time needs (the round alone also timed the start, and a busy machine
    // may calm down), so the script does not end before the time; and at least a warm-up round
    // and two measured ones.
    const int scripted = std::max(3, static_cast<int>(std::ceil(3.0 * seconds / roundWallSec)));
    std::string script = start;
    script.reserve(start.size() + round.size() * static_cast<std::size_t>(scripted));
    for (int i = 0; i < scripted; ++i) script += round;

    fs::create_directories(folder / "soak");
    RunningGame game(folder / "soak", script);
    ASSERT_GT(game.pid(), 0);
    RoundCounter counter(game.out());
    std::vector<Sample> samples;
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    int rounds = 0;
    while (game.running() && (elapsed() < seconds || rounds < 3)) {
        Sample s;
        s.round = rounds = counter.poll();
        s.rssKb = rssKbOf(game.pid());
        s.openFiles = openFilesOf(game.pid());
        samples.push_back(s);
        std::this_thread::sleep_for(200ms);
    }
    const bool endedByItself = !game.running();
    const int exitCode = game.stop();
    const double wallSec = elapsed();
    rounds = counter.poll();
    const std::string err = fileText(game.err());
    if (endedByItself) {
        // Only a finished script ends it before the time.
        ASSERT_EQ(exitCode, 0) << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
    } else {
        ASSERT_EQ(exitCode, 128 + SIGTERM) << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
    }
    ASSERT_GE(rounds, 3);

    const std::vector<long> rss = maxRssPerRound(samples, rounds);
    const int warmUp = std::max(1, rounds / kWarmUpShare);
    const long warmRss = *std::max_element(rss.begin(), rss.begin() + warmUp);
    const long laterRss = *std::max_element(rss.begin() + warmUp, rss.end());
    // The first quarter after the warm-up against the last quarter (the start-up's own samples,
    // before every file is open, would make a floor too low).
    const int span = std::max(1, (rounds - warmUp) / 4);
    const int warmFiles = openFilesFloor(samples, warmUp, warmUp + span);
    const int lateFiles = openFilesFloor(samples, rounds - span, rounds);
    const int wins = countOf(err, "\"event\":\"LevelUp\"");
    const int losses = countOf(err, "\"event\":\"LevelFailed\"");
    const int saves = countOf(err, "File Saved\n");
    const int failedSaves = countOf(err, "Save failed") + countOf(err, "Save skipped") +
                            countOf(err, "Preferences: cannot");
    std::printf(
        "soak: %.0f s, %d rounds of %zu levels (%.0f s of play), %d wins, %d losses, %d saves, %d "
        "failed saves; RSS at most %ld kB in %d warm-up round(s), %ld kB after (%+.1f%%); files "
        "held open %d after the warm-up, %d at the end; %zu samples\n",
        wallSec, rounds, solutions.size(), rounds * roundSec, wins, losses, saves, failedSaves,
        warmRss, warmUp, laterRss,
        100.0 * static_cast<double>(laterRss - warmRss) /
            static_cast<double>(std::max(1L, warmRss)),
        warmFiles, lateFiles, samples.size());

    // Every finished round won every level (an unfinished one may have some more).
    EXPECT_GE(wins, rounds * static_cast<int>(solutions.size()));
    EXPECT_GE(losses, rounds);
    EXPECT_EQ(failedSaves, 0);
    ASSERT_GT(warmRss, 0) << "no sample of the warm-up";
    for (int r = warmUp; r < rounds; ++r) {
        if (rss[static_cast<std::size_t>(r)] == 0) continue;  // a round between two samples
        EXPECT_LE(static_cast<double>(rss[static_cast<std::size_t>(r)]),
                  static_cast<double>(warmRss) * (1.0 + kRssTolerance))
            << "round " << r + 1 << " grew the memory";
    }
    ASSERT_GE(warmFiles, 0) << "no sample of the warm-up";
    EXPECT_LE(lateFiles, warmFiles) << "files left open";
    // What the soak saved last is whole: its check line matches and it reads.
    const std::string saved = fileText(folder / "soak" / "data" / "GameData" / "GameData.text");
    const StoreManagement::Unsealed unsealed = StoreManagement::unsealSave(saved);
    EXPECT_EQ(unsealed.check, StoreManagement::SealCheck::Matches);
    EXPECT_TRUE(StoreManagement::readSaveXml(unsealed.document).has_value());
    // A long run's log is large; a failed one stays for a look.
    if (!::testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
}  // namespace playtest

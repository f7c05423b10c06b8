// Kills the real game with SIGKILL at random moments while a script wins levels, changes the
// selections and saves in a loop, then checks every next start: the save always loads (no file
// kept aside as broken, no fall-back to the backup or a new record) and no acknowledged save is
// lost.
//
// A save is acknowledged when the script's `call ... GameStore.Save` answers {"result":true}: the
// script runner writes and flushes that answer only after Save returned, that is after the
// rename and the folder sync. The witness is the XP total: each loop step adds 1 XP, prints the
// total (getCurrentXps) and saves; wins add more and nothing takes XP away, so the XP a start
// finds must be at least the last acknowledged total.
//
//   save_kill_test [--kills N] [--parallel P] [--max-delay-ms MS] [--seed S]
//
// Each kill comes after a random delay up to MS; by default MS is 1.5 times what one whole run
// takes on this machine (the fastest of three, measured first), so the kills spread over start-up,
// the level and the saves on a fast build and a sanitizer build alike.
//
// The README's test run makes 300 kills over 4 folders side by side; the long run is
// `build/tests/app/save_kill_test --kills 100000 --parallel 8` (some 22 core-hours;
// docs/reliability.md).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Options {
    int kills = 300;
    int parallel = 4;
    int maxDelayMs = 0;  // 0: as long as one whole run takes here
    unsigned seed = 1;
};

struct Shot {
    double x = 0, y = 0, holdSec = 0, afterSec = 0;
};
using Solution = std::vector<Shot>;  // the recorded shots that win one level

std::vector<Solution> readSolutions(const fs::path& file) {
    std::ifstream in(file);
    const nlohmann::json levels = nlohmann::json::parse(in);
    std::vector<Solution> solutions;
    for (const auto& level : levels) {
        Solution shots;
        for (const auto& shot : level.at("shots"))
            shots.push_back({shot.at("finger")[0].get<double>(), shot.at("finger")[1].get<double>(),
                             shot.at("holdSec").get<double>(), shot.at("afterSec").get<double>()});
        solutions.push_back(shots);
    }
    return solutions;
}

// One run: note the XP found at start, win `level`, then change selections and save in a loop.
std::string runScript(int level, const Solution& shots) {
    std::ostringstream s;
    s.precision(17);
    s << "frames 3\n"
      << "call GameStore StoreManagement.GameStore.getCurrentXps\n"
      << "call GameStore StoreManagement.GameStore.UnlockItem Costumes 1\n"
      << "call GameStore StoreManagement.GameStore.UnlockItem Weapons 1\n"
      << "call GameStore StoreManagement.GameStore.setCurrentLevel " << level << "\n"
      << "call GameController GameController.PreLoadLevel\n"
      << "tap MainMenu/MainPanel/Play\n";
    for (const Shot& shot : shots) {
        s << "press-world " << shot.x << " " << shot.y << "\n"
          << "wait " << shot.holdSec << "\n"
          << "release-world " << shot.x << " " << shot.y << "\n"
          << "wait " << shot.afterSec << "\n";
    }
    s << "wait 2\n";
    for (int step = 0; step < 20; ++step) {
        s << "call GameStore StoreManagement.GameStore.UpdatePlayerInfo " << step % 2 << "\n"
          << "call GameStore StoreManagement.GameStore.UpdateWeaponInfo " << (step + 1) % 2 << "\n"
          << "call GameStore StoreManagement.GameStore.setCurrentXps 1\n"
          << "call GameStore StoreManagement.GameStore.getCurrentXps\n"
          << "call GameStore StoreManagement.GameStore.Save\n";
    }
    return s.str();
}

struct Figures {
    std::atomic<int> kills{0}, killsMidSave{0}, starts{0}, acknowledged{0};
    std::atomic<int> unloadableStarts{0}, lostAcknowledged{0}, finishedBeforeKill{0};
    std::atomic<int> spawnFailures{0};
    std::mutex mutex;
    std::vector<std::string> faults;
    void fault(const std::string& text) {
        std::lock_guard lock(mutex);
        if (faults.size() < 20) faults.push_back(text);
    }
};

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Finished {
    std::string out, err;
    bool killed = false;
    bool ran = false;
};

// Runs the game on `script`; with a delay, kills it after that long unless it ended first.
Finished runGame(const fs::path& binary, const fs::path& folder, const fs::path& script,
                 std::optional<std::chrono::milliseconds> killAfter) {
    Finished finished;
    const fs::path out = folder / "out.txt";
    const fs::path err = folder / "err.txt";
    std::vector<std::string> args = {binary.string(), "--headless",
                                     "--size",        "128x72",
                                     "--seed",        "1",
                                     "--data-dir",    (folder / "data").string(),
                                     "--script",      script.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const bool spawned =
        posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) return finished;
    finished.ran = true;
    int status = 0;
    if (killAfter) {
        const auto deadline = std::chrono::steady_clock::now() + *killAfter;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                finished.out = slurp(out);
                finished.err = slurp(err);
                return finished;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::kill(pid, SIGKILL);
    }
    ::waitpid(pid, &status, 0);
    finished.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    finished.out = slurp(out);
    finished.err = slurp(err);
    return finished;
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Checks a run's start against what was acknowledged before it, then takes in its own acks.
void judgeRun(const Finished& run, long& acknowledgedXp, Figures& figures,
              const std::string& where) {
    std::istringstream lines(run.out);
    std::string line;
    std::vector<std::string> answers;
    while (std::getline(lines, line)) answers.push_back(line);
    // The load runs before the script's first answer, so even a run killed before answering
    // has its start judged by the log.
    for (const char* bad : {"cannot be loaded", "cannot be read", "the original is kept",
                            "loaded the backup", "starting from a new record"}) {
        if (contains(run.err, bad)) {
            ++figures.unloadableStarts;
            figures.fault(where + ": the start found " + bad);
            break;
        }
    }
    if (!answers.empty()) {
        ++figures.starts;
        const nlohmann::json first = nlohmann::json::parse(answers[0], nullptr, false);
        const long startXp = first.is_object() ? first.value("result", -1L) : -1L;
        if (startXp < acknowledgedXp) {
            ++figures.lostAcknowledged;
            figures.fault(where + ": started with " + std::to_string(startXp) +
                          " XP after a save of " + std::to_string(acknowledgedXp) +
                          " XP was acknowledged");
        }
    }
    for (std::size_t i = 1; i + 1 < answers.size(); ++i) {
        if (answers[i + 1] != "{\"result\":true}") continue;
        const nlohmann::json total = nlohmann::json::parse(answers[i], nullptr, false);
        if (!total.is_object() || !total["result"].is_number_integer()) continue;
        acknowledgedXp = total["result"].get<long>();
        ++figures.acknowledged;
    }
}

void worker(int index, int kills, const Options& options, const fs::path& binary,
            const fs::path& base, const std::vector<Solution>& solutions, Figures& figures) {
    const fs::path folder = base / ("folder-" + std::to_string(index));
    fs::create_directories(folder);
    std::mt19937 random(options.seed * 7919u + static_cast<unsigned>(index));
    std::uniform_int_distribution<int> delay(0, options.maxDelayMs);
    long acknowledgedXp = -1;
    for (int done = 0, run = 0; done < kills; ++run) {
        const int level = run % static_cast<int>(solutions.size());
        const fs::path script = folder / "script.txt";
        std::ofstream(script) << runScript(level + 1, solutions[static_cast<std::size_t>(level)]);
        const Finished finished =
            runGame(binary, folder, script, std::chrono::milliseconds(delay(random)));
        if (!finished.ran) {
            ++figures.spawnFailures;
            return;
        }
        judgeRun(finished, acknowledgedXp, figures,
                 folder.filename().string() + " run " + std::to_string(run));
        if (!finished.killed) {
            ++figures.finishedBeforeKill;
            continue;
        }
        ++done;
        ++figures.kills;
        const std::size_t saving = finished.err.rfind("File Saving");
        const std::size_t saved = finished.err.rfind("File Saved");
        if (saving != std::string::npos && (saved == std::string::npos || saved < saving))
            ++figures.killsMidSave;
    }
    // A last start with nothing killed.
    const fs::path script = folder / "script.txt";
    std::ofstream(script) << "frames 3\ncall GameStore StoreManagement.GameStore.getCurrentXps\n";
    const Finished last = runGame(binary, folder, script, std::nullopt);
    judgeRun(last, acknowledgedXp, figures, folder.filename().string() + " last start");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (name == "--kills")
            options.kills = static_cast<int>(value);
        else if (name == "--parallel")
            options.parallel = static_cast<int>(value);
        else if (name == "--max-delay-ms")
            options.maxDelayMs = static_cast<int>(value);
        else if (name == "--seed")
            options.seed = static_cast<unsigned>(value);
        else {
            std::fprintf(stderr, "save_kill_test: unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (options.kills < 1 || options.parallel < 1 || options.maxDelayMs < 0) {
        std::fprintf(
            stderr,
            "save_kill_test: --kills and --parallel must be positive, --max-delay-ms 0 or more\n");
        return 2;
    }
    const fs::path binary = fs::path(ORBITKICK_BINARY_DIR) / "app" / "orbitkick";
    const auto solutions =
        readSolutions(fs::path(ORBITKICK_SOURCE_DIR) / "tests" / "play" / "level_solutions.json");
    const fs::path base =
        fs::path(ORBITKICK_BINARY_DIR) / "test-data" / ("save-kill-" + std::to_string(::getpid()));
    fs::remove_all(base);

    if (options.maxDelayMs == 0) {
        const fs::path folder = base / "timing";
        fs::create_directories(folder);
        std::ofstream(folder / "script.txt") << runScript(1, solutions.at(0));
        // The fastest of three: on a busy machine one run can take several times as long, and
        // a delay past the run's end kills nothing (most runs would then just finish).
        auto fastest = std::chrono::milliseconds::max();
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            runGame(binary, folder, folder / "script.txt", std::nullopt);
            fastest = std::min(fastest, std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - start));
        }
        // Runs side by side take longer than one alone.
        options.maxDelayMs = static_cast<int>(fastest.count()) * 3 / 2 + 1;
    }

    Figures figures;
    const auto began = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int i = 0; i < options.parallel; ++i) {
        const int share = options.kills / options.parallel + (i < options.kills % options.parallel);
        workers.emplace_back(worker, i, share, std::cref(options), std::cref(binary),
                             std::cref(base), std::cref(solutions), std::ref(figures));
    }
    for (std::thread& thread : workers) thread.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::printf(
        "kill -9 during saves: %d kills (%d mid-save), %d runs ended before their kill, "
        "%d starts, %d acknowledged saves, %d unloadable starts, %d lost acknowledged "
        "saves; %d folders side by side, kills within %d ms of each start, %.0f s\n",
        figures.kills.load(), figures.killsMidSave.load(), figures.finishedBeforeKill.load(),
        figures.starts.load(), figures.acknowledged.load(), figures.unloadableStarts.load(),
        figures.lostAcknowledged.load(), options.parallel, options.maxDelayMs, seconds);
    for (const std::string& fault : figures.faults) std::printf("  %s\n", fault.c_str());
    const bool sound = figures.spawnFailures == 0 && figures.unloadableStarts == 0 &&
                       figures.lostAcknowledged == 0 && figures.kills == options.kills &&
                       figures.acknowledged > 0 && figures.killsMidSave > 0;
    if (figures.spawnFailures > 0) std::printf("  %s could not be started\n", binary.c_str());
    if (sound) fs::remove_all(base);
    return sound ? 0 : 1;
}

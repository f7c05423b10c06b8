// The real binary stopped by SIGTERM or SIGINT, as `timeout`, `kill` or Ctrl+C in a terminal
// would: it ends promptly with 128 + the signal; a window quits through the game's own quit,
// which saves; a headless run (a plain run or a script) just stops.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/run_game.h"
#include "support/file_text.h"

extern char** environ;

namespace {

using test_support::fileText;

struct StopCase {
    const char* name;
    bool window;  // a window on SDL's dummy driver, else --headless
    bool script;  // a long script instead of --frames
    int signo;
};

class StopSignal : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsPromptlyAndAWindowSavesOnTheWay) {
    const StopCase& c = GetParam();
    auto dataDir = freshDataDir(std::string("stop-signal-") + c.name);
    auto log = dataDir / "log.txt";
    auto script = dataDir / "script.txt";
    std::ofstream(script) << "frames 100000000\n";

    std::string binary = std::string(ORBITKICK_BINARY_DIR) + "/app/orbitkick";
    std::vector<std::string> argv = {binary, "--data-dir", dataDir.string(), "--seed",
                                     "1",    "--size",     "320x180"};
    if (!c.window) argv.push_back("--headless");
    if (c.script) {
        argv.insert(argv.end(), {"--script", script.string()});
    } else {
        argv.insert(argv.end(), {"--frames", "100000000"});
    }
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    // The test runner asks for SDL's dummy drivers: a window that needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, cargv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Wait until the game is up (its store has looked for the save), then ask it to stop.
    using Clock = std::chrono::steady_clock;
    const auto startBy = Clock::now() + std::chrono::seconds(30);
    while (fileText(log).find("Current Platform File Path") == std::string::npos &&
           Clock::now() < startBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(kill(pid, c.signo), 0);

    const auto sent = Clock::now();
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 &&
           Clock::now() - sent < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "still running 10 s after the signal";
    }
    const std::string out = fileText(log);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal it should have handled\n" << out;
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signo) << out;

    const std::string line =
        std::string("Stopping on ") + (c.signo == SIGTERM ? "SIGTERM" : "SIGINT");
    const auto stop = out.find(line);
    ASSERT_NE(stop, std::string::npos) << out;
    const bool savedAfter = out.find("File Saved", stop) != std::string::npos;
    if (c.window) {
        EXPECT_TRUE(savedAfter) << "a window quits through the saving quit\n" << out;
        EXPECT_TRUE(std::filesystem::exists(dataDir / "GameData" / "GameData.text"));
    } else {
        EXPECT_FALSE(savedAfter) << "a headless run stops as at the end of its frames\n" << out;
    }
    std::filesystem::remove_all(dataDir);
}

INSTANTIATE_TEST_SUITE_P(EachRunAndSignal, StopSignal,
                         ::testing::Values(StopCase{"HeadlessTerm", false, false, SIGTERM},
                                           StopCase{"HeadlessInt", false, false, SIGINT},
                                           StopCase{"HeadlessScriptTerm", false, true, SIGTERM},
                                           StopCase{"WindowTerm", true, false, SIGTERM},
                                           StopCase{"WindowInt", true, false, SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

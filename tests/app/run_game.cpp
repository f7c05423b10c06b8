/*
 * Starts the game binary as a child process, waits for it to end and returns its exit status with
 * the text it wrote to stdout and stderr. runGame saves its script to a file and passes the path
 * to runBinary, which spawns and captures. Both use one temp folder named after the process id, so
 * parallel test processes stay apart, but calls within one process must not overlap.
 */
#include "run_game.h"
#include "support/file_text.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

// Wipes what an earlier call with the same name left, so tests running together need different
// names.
std::filesystem::path freshDataDir(const std::string& name) {
    auto dir = std::filesystem::path(ORBITKICK_BINARY_DIR) / "test-data" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

namespace {
using test_support::fileText;
}  // namespace

GameRun runBinary(const std::vector<std::string>& args) {
    auto dir =
        std::filesystem::temp_directory_path() / ("orbitkick-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto outFile = dir / "out.txt";
    auto errFile = dir / "err.txt";

    std::string binary = std::string(ORBITKICK_BINARY_DIR) + "/app/orbitkick";
    std::vector<std::string> argv = {binary};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers refer into argv's strings, so argv must not change before the spawn.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    GameRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, cargv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Death by signal gives 128 plus its number, so SIGKILL (9) reads as 137; a failed spawn
        // leaves -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = fileText(outFile);
    run.err = fileText(errFile);
    // The folder itself stays, as it may hold runGame's script; runGame removes it afterwards.
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return run;
}

GameRun runGame(const std::vector<std::string>& args, const std::string& script) {
    auto dir =
        std::filesystem::temp_directory_path() / ("orbitkick-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto scriptFile = dir / "script.txt";
    std::ofstream(scriptFile, std::ios::binary) << script;
    std::vector<std::string> argv = {"--headless", "--script", scriptFile.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    GameRun run = runBinary(argv);
    std::filesystem::remove_all(dir);
    return run;
}

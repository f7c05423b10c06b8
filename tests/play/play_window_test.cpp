// Every level played with the mouse in a real window: a virtual X display (Xvfb), the game's own
// window loop, and mouse events pushed into SDL's queue as a desktop would deliver them. The game
// runs fixed 1/60 s frames (--fixed-step), so a loaded machine cannot change a kick.

#include <gtest/gtest.h>

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "level_replay.h"
#include "platform/core/world.h"
#include "platform/input/pointer_targets.h"
#include "platform/render/camera2d.h"
#include "play/game_controller.h"
#include "play_world.h"
#include "store/game_store.h"

extern char** environ;

namespace playtest {
namespace {

/// A virtual X server for the test's lifetime.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        const std::string server = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(server)) return;
        // Xvfb picks a free display itself and writes its number to the pipe, so runs side by
        // side never share (or wait for) one another's display. Without -noreset the server
        // regenerates whenever its last client leaves, and a game opening its window during
        // that moment finds no display at all.
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> argv = {server,      "-displayfd", std::to_string(fds[1]),
                                         "-screen",   "0",          "1280x720x24",
                                         "-nolisten", "tcp",        "-noreset"};
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawn(&pid_, server.c_str(), &actions, nullptr, cargv.data(), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        while (pid_ > 0 && ::poll(&wait, 1, 10000) > 0) {
            char ch = 0;
            if (::read(fds[0], &ch, 1) != 1 || ch == '\n') break;
            number += ch;
        }
        ::close(fds[0]);
        if (number.empty()) return;
        display_ = std::stoi(number);
        std::string name = ":" + number;
        ready_ = true;
        setenv("DISPLAY", name.c_str(), 1);
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    bool ready() const { return ready_; }

  private:
    int display_ = 0;
    pid_t pid_ = 0;
    bool ready_ = false;
};

void pushButton(Uint32 type, engine::Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.which = 0;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&e);
}

void pushMotion(engine::Vector2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&e);
}

/// Runs frames until `seconds` of game time have passed.
void play(orbitkick::GameApp& app, double seconds) {
    const double until = app.world().time().timeSinceStart + seconds;
    while (app.world().time().timeSinceStart < until) app.frame();
}

class WindowPlay : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() { display_ = new VirtualDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    static VirtualDisplay* display_;
};
VirtualDisplay* WindowPlay::display_ = nullptr;

TEST_P(WindowPlay, TheLevelIsWonWithTheMouse) {
    if (!display_ || !display_->ready()) GTEST_SKIP() << "no virtual X display (Xvfb)";
    const int level = GetParam();
    LevelSolution solution;
    for (const auto& s : readSolutions(solutionsFile()))
        if (s.level == level) solution = s;
    ASSERT_EQ(solution.level, level)
        << "level " << level << " has no recorded solution in " << solutionsFile().string();

    // A real window on the virtual display (the test runner asks for the dummy driver).
    setenv("SDL_VIDEODRIVER", "x11", 1);
    auto dataDir = std::filesystem::path(ORBITKICK_BINARY_DIR) / "test-data" / "play-window" /
                   std::to_string(level);
    std::filesystem::remove_all(dataDir);
    orbitkick::Options options;
    options.dataDir = dataDir;
    options.seed = 1;
    options.fixedStep = true;
    orbitkick::GameApp app(options);
    ASSERT_EQ(app.start(), 0);
    play(app, 0.1);

    StoreManagement::GameStore::Instance(app.world())->setCurrentLevel(level);
    GameController::Instance->PreLoadLevel();
    auto* targets = app.world().service<engine::PointerTargets>();
    engine::GameObject* playButton = app.world().findPath("MainMenu/MainPanel/Play");
    ASSERT_NE(playButton, nullptr);
    engine::Vector2 button = targets->screenRectOf(*playButton)->center();
    pushMotion(button);
    pushButton(SDL_MOUSEBUTTONDOWN, button);
    play(app, 0.05);
    pushButton(SDL_MOUSEBUTTONUP, button);
    play(app, 0.05);
    ASSERT_EQ(GameController::Instance->gameStatus, GameController::GameState::GamePlay);

    auto* camera = app.world().service<engine::Camera2D>();
    for (const RecordedShot& shot : solution.shots) {
        engine::Vector2 at = camera->worldToScreen(shot.finger);
        pushMotion(at);
        pushButton(SDL_MOUSEBUTTONDOWN, at);
        play(app, shot.holdSec);
        pushButton(SDL_MOUSEBUTTONUP, at);
        play(app, shot.afterSec);
    }
    play(app, kSettleSec);
    EXPECT_EQ(GameController::Instance->gameStatus, GameController::GameState::Completed);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, WindowPlay, ::testing::ValuesIn(authoredLevelNumbers()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace playtest

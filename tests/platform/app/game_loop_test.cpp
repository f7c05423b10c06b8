// The frame loop, headless and in a window (SDL's dummy video driver, so no display is needed):
// what a frame draws, fixed-step time, and what SIGTERM/SIGINT do in each.

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/app/game_loop.h"
#include "platform/core/frame_times.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/application.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

class GameLoopTest : public ::testing::Test {
  protected:
    // The services go into the world before the loop is built on it. The log listener and the
    // drawer both capture this fixture, so a test can read log_ for what was said and draws_ for
    // how often the loop drew.
    void SetUp() override {
        dataDir_ = temp_.path();
        world_.log().setStderrEnabled(false);
        world_.log().addListener([this](std::string_view line) { log_.emplace_back(line); });
        app_ = &world_.emplaceService<Application>(dataDir_, world_.log());
        input_ = &world_.emplaceService<Input>();
        loop_ = std::make_unique<GameLoop>(world_);
        loop_->setDrawer([this](Video&) { ++draws_; });
    }
    // The loop was built on world_, so it is dropped before the world is cleared. log_ is declared
    // after world_ and is therefore destroyed first. Clearing here means that whatever the
    // services log while shutting down still finds a live log_.
    void TearDown() override {
        loop_.reset();
        world_.clear();
    }

    /// Opens the loop on a headless frame or a (dummy-driver) window.
    void open(VideoBackend backend, bool fixedStep = false) {
        LoopDef def;
        def.video.backend = backend;
        def.video.width = 320;
        def.video.height = 180;
        def.video.vsync = false;
        def.fixedStep = fixedStep;
        // SDL picks its video driver when video starts, so this has to be set before the loop
        // opens. The last argument overwrites a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on with
        // its next line.
        ASSERT_EQ(loop_->open(def), "");
    }

    test_support::TempFolder temp_{"loop"};
    std::filesystem::path dataDir_;
    World world_;
    Application* app_ = nullptr;
    Input* input_ = nullptr;
    std::unique_ptr<GameLoop> loop_;
    int draws_ = 0;
    std::vector<std::string> log_;
};

TEST_F(GameLoopTest, HeadlessDrawsOnlyForAScreenshot) {
    open(VideoBackend::Headless);
    loop_->run(5);
    EXPECT_EQ(world_.time().frameCount, 5u);
    EXPECT_EQ(draws_, 0) << "nothing looks at a headless frame";

    // A screenshot must draw for itself, since the five frames before it drew nothing. That takes
    // the count from 0 to 1.
    std::string error;
    const auto file = dataDir_ / "shot.png";
    ASSERT_TRUE(loop_->screenshot(file.string(), error)) << error;
    EXPECT_EQ(draws_, 1);
    EXPECT_TRUE(std::filesystem::exists(file));

    // With drawing forced on, headless frames draw as a window's do: 1 from the screenshot plus 3
    // frames gives 4.
    loop_->setDrawEveryFrame(true);
    loop_->run(3);
    EXPECT_EQ(draws_, 4);
}

TEST_F(GameLoopTest, AWindowDrawsEveryFrame) {
    open(VideoBackend::Window);
    loop_->run(3);
    EXPECT_EQ(draws_, 3);
}

// The sleeps add up to at least 120 ms of real time, yet the world's clock must read exactly three
// fixed steps, 0.05 s. The step is therefore not measured, which keeps fixed-step runs repeatable.
TEST_F(GameLoopTest, FixedStepFramesAreASixtiethWhateverTheClockSays) {
    open(VideoBackend::Window, true);
    for (int i = 0; i < 3; ++i) {
        // Slow frames, as on a loaded machine: the game still moves on by 1/60 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        loop_->frame();
    }
    EXPECT_TRUE(loop_->fixedStep());
    EXPECT_DOUBLE_EQ(world_.time().timeSinceStart, 3.0 * double(GameLoop::kFixedFrameSec));
}

TEST_F(GameLoopTest, AWindowFollowsTheClockUnlessFixed) {
    open(VideoBackend::Window);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    loop_->frame();
    EXPECT_FALSE(loop_->fixedStep());
    // The sleep lasts at least 40 ms. The lower bound of 25 ms lies under that but above one fixed
    // step of about 16.7 ms, so a loop that ignored the clock would fail here.
    EXPECT_GT(world_.time().timeSinceStart, 1.5 / 60.0);
    // However late the machine wakes the test, one frame may not move time on by more than
    // kMaxFrameSec. The small margin allows for float rounding.
    EXPECT_LE(world_.time().timeSinceStart, double(GameLoop::kMaxFrameSec) + 1e-6);
}

TEST_F(GameLoopTest, TheReadoutGetsEveryFrame) {
    open(VideoBackend::Window);
    loop_->run(4);
    // The fixture never adds FrameTimes, so requireService also shows that the loop provides it.
    // Four frames are fewer than would show any dropping of old ones, so each must be counted.
    FrameTimes::Averages a = world_.requireService<FrameTimes>().averages();
    EXPECT_EQ(a.frames, 4u);
    EXPECT_GT(a.frameMs, 0.0);
}

// One run of the stop test. The name becomes the end of the test's name, where GoogleTest accepts
// no spaces or punctuation.
struct StopCase {
    const char* name;
    VideoBackend backend;
    int signo;
};

class StopOnSignal : public GameLoopTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopOnSignal, HeadlessStopsAtOnceAWindowQuitsThroughTheGame) {
    const StopCase& c = GetParam();
    open(c.backend);
    loop_->run(2);
    // raise returns only after the handler has run in this thread, so the signal is already
    // recorded when the next run starts. Without a handler in place it would end the whole test
    // process.
    ASSERT_EQ(raise(c.signo), 0);
    // The 1000 is only an upper limit. The frame counts below show that the loop left long before
    // it.
    loop_->run(1000);
    EXPECT_TRUE(loop_->stopRequested());
    EXPECT_EQ(loop_->stopSignal(), c.signo);
    const std::string line =
        std::string("Stopping on ") + (c.signo == SIGTERM ? "SIGTERM" : "SIGINT");
    EXPECT_NE(std::find(log_.begin(), log_.end(), line), log_.end());
    // Two frames ran before the signal, so a count of 2 means none followed it and 3 means exactly
    // one did.
    if (c.backend == VideoBackend::Headless) {
        // No frame after the signal, and not the game's quit (which saves).
        EXPECT_EQ(world_.time().frameCount, 2u);
        EXPECT_FALSE(app_->quitRequested());
    } else {
        // The quit the close button asks for: one more frame, whose end saves the game.
        EXPECT_EQ(world_.time().frameCount, 3u);
        EXPECT_TRUE(app_->quitRequested());
    }
    if (c.backend == VideoBackend::Headless) {
        // A stopped headless loop runs no more frames, whoever asks.
        loop_->frame();
        EXPECT_EQ(world_.time().frameCount, 2u);
    }
}

// Both signals are tried with both backends, because the backend decides how the loop ends while
// the signal only changes the number and the logged name.
INSTANTIATE_TEST_SUITE_P(EachRunAndSignal, StopOnSignal,
                         ::testing::Values(StopCase{"HeadlessTerm", VideoBackend::Headless,
                                                    SIGTERM},
                                           StopCase{"HeadlessInt", VideoBackend::Headless, SIGINT},
                                           StopCase{"WindowTerm", VideoBackend::Window, SIGTERM},
                                           StopCase{"WindowInt", VideoBackend::Window, SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine

#include "platform/app/game_loop.h"

#include <algorithm>
#include <chrono>
#include <csignal>

#include "platform/app/video_display_mode.h"
#include "platform/app/window_events.h"
#include "platform/core/frame_times.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/application.h"

namespace engine {

GameLoop::GameLoop(World& world) : world_(world) {
    // A signal from before this run (an earlier loop in the same process) is not for it.
    StopSignals::clear();
    if (!world_.service<FrameTimes>()) world_.emplaceService<FrameTimes>();
}

GameLoop::~GameLoop() {
    // Textures and the renderer go with the device, before SDL itself.
    video_.reset();
}

std::string GameLoop::open(const LoopDef& def) {
    headless_ = def.video.backend == VideoBackend::Headless;
    fixedStep_ = def.fixedStep;
    if (std::string why = sdl_.start(headless_); !why.empty()) return why;
    auto video = Video::create(def.video);
    if (!video) {
        if (video.error().kind == VideoErrorKind::NoDisplay)
            return "no display available; use --headless to run without a window";
        return video.error().message;
    }
    video_ = std::move(*video);
    // The settings change fullscreen and vsync through the world, not the device.
    world_.setService<DisplayMode>(std::make_shared<VideoDisplayMode>(*video_, def.video.vsync));
    restartClock();
    return {};
}

void GameLoop::restartClock() {
    lastFrameStart_ = SdlSession::clockSeconds();
}

bool GameLoop::stopRequested() const {
    if (stopped_) return true;
    const auto* app = world_.service<Application>();
    return app && app->quitRequested();
}

void GameLoop::takeStopSignal() {
    if (stopSignal_ != 0) return;
    const int signo = StopSignals::received();
    if (signo == 0) return;
    stopSignal_ = signo;
    world_.log().write(std::string("Stopping on ") + (signo == SIGTERM ? "SIGTERM" : "SIGINT"));
    // A window quits the way its close button does: the frame runs on and the game saves at its
    // end. Headless runs stop at once, as at the end of their --frames.
    if (headless_)
        stopped_ = true;
    else
        world_.requireService<Application>().Quit();
}

double GameLoop::drawNow() {
    if (!video_ || !draw_) return 0.0;
    const auto start = std::chrono::steady_clock::now();
    draw_(*video_);
    return secondsSince(start);
}

void GameLoop::frame() {
    takeStopSignal();
    if (stopped_) return;
    Input& input = world_.requireService<Input>();
    if (!headless_)
        deliverWindowEvents(world_, *video_, input, world_.requireService<Application>());
    const double frameStart = SdlSession::clockSeconds();
    float dt = kFixedFrameSec;
    if (!headless_ && !fixedStep_)
        dt = std::clamp(float(frameStart - lastFrameStart_), kMinFrameSec, kMaxFrameSec);
    const double frameSeconds = frameStart - lastFrameStart_;
    lastFrameStart_ = frameStart;

    const auto tickStart = std::chrono::steady_clock::now();
    world_.tick(dt);
    const double tickSeconds = secondsSince(tickStart);

    double drawSeconds = 0.0;
    const bool shown = !headless_ || drawEveryFrame_;
    if (shown) drawSeconds = drawNow();
    input.endFrame();
    double presentSeconds = 0.0;
    if (shown && video_) {
        const auto presentStart = std::chrono::steady_clock::now();
        video_->present();
        presentSeconds = secondsSince(presentStart);
    }
    if (auto* times = world_.service<FrameTimes>())
        times->endFrame(tickSeconds, drawSeconds, presentSeconds, frameSeconds);
}

void GameLoop::run(std::optional<std::uint64_t> maxFrames) {
    std::uint64_t frames = 0;
    while (!stopRequested()) {
        frame();
        ++frames;
        if (maxFrames && frames >= *maxFrames) break;
    }
}

bool GameLoop::screenshot(const std::string& path, std::string& error) {
    if (!video_) {
        error = "no video device";
        return false;
    }
    // Draw afresh so the file shows the state after the last command, not before it.
    drawNow();
    auto result = video_->screenshot(path);
    if (!result) {
        error = result.error();
        return false;
    }
    return true;
}

}  // namespace engine

#pragma once
// The frame loop of a run, the same for a window and for headless play: SDL and the video
// device, the window's events as engine input, the frame clock (the display's pace, or fixed
// 1/60 s frames), the world's tick, drawing when something looks at the frame, and stopping
// on a quit request or SIGTERM/SIGINT.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/sdl_session.h"
#include "platform/app/stop_signals.h"
#include "platform/render/video.h"

namespace engine {

class World;

/// How to run.
struct LoopDef {
    /// The device: a window, or a headless frame (which always runs fixed 1/60 s frames).
    VideoDef video;
    /// A window also runs fixed 1/60 s frames instead of following the clock, so a loaded
    /// machine cannot change the play (tests, recordings).
    bool fixedStep = false;
};

class GameLoop {
  public:
    /// The length of a fixed frame.
    static constexpr float kFixedFrameSec = 1.0f / 60.0f;
    /// The shortest and longest frame a window runs: a stall (window dragged, debugger) must not
    /// fling the physics.
    static constexpr float kMinFrameSec = 1.0f / 240.0f;
    static constexpr float kMaxFrameSec = 0.1f;

    /// Runs `world`, which must outlive the loop; the world gets a FrameTimes service.
    explicit GameLoop(World& world);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    /// Starts SDL and opens the device. Returns empty on success, else one line for the user.
    std::string open(const LoopDef& def);
    /// The device, once open.
    Video* video() const { return video_.get(); }
    bool headless() const { return headless_; }
    /// Whether every frame is 1/60 s long (headless, or a window asked for it).
    bool fixedStep() const { return headless_ || fixedStep_; }

    /// What draws a frame on the device (the caller ends the frame's drawing). Called for every
    /// frame a window shows and for every screenshot; a headless run draws nothing else, since
    /// the game's state never depends on drawing.
    void setDrawer(std::function<void(Video&)> draw) { draw_ = std::move(draw); }
    /// Headless: draw every frame anyway (the test that drawing changes nothing runs both ways).
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

    /// Restarts the frame clock (after a slow start, so the first frame is not a long one).
    void restartClock();
    /// One frame: a waiting stop signal, the window's events, the tick, drawing, presenting.
    void frame();
    /// Frames until a stop or `maxFrames` frames.
    void run(std::optional<std::uint64_t> maxFrames);
    /// Draws the current state afresh and writes it to a PNG; false with `error` set on failure.
    bool screenshot(const std::string& path, std::string& error);

    /// The application asked to quit, or a signal stopped a headless run.
    bool stopRequested() const;
    /// The signal that stopped the run (SIGTERM, SIGINT), or 0.
    int stopSignal() const { return stopSignal_; }

  private:
    void takeStopSignal();
    double drawNow();

    World& world_;
    StopSignals signals_;
    SdlSession sdl_;
    std::unique_ptr<Video> video_;
    std::function<void(Video&)> draw_;
    bool headless_ = true;
    bool fixedStep_ = false;
    bool drawEveryFrame_ = false;
    bool stopped_ = false;
    int stopSignal_ = 0;
    double lastFrameStart_ = 0.0;
};

}  // namespace engine

#pragma once
// The running game: the world with its services, the video device, and the frame loop (a real
// window at display rate, or headless at a fixed 1/60 s). Automation scripts drive it one frame
// at a time through the same calls.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "platform/core/world.h"

namespace engine {
class Video;
class Input;
class Application;
}  // namespace engine

namespace orbitkick {

/// Exit status for a start that cannot go on (no display, bad scene).
inline constexpr int kExitStartFailed = 2;

class GameApp {
  public:
    static constexpr float kHeadlessFrameSec = 1.0f / 60.0f;

    explicit GameApp(Options options);
    ~GameApp();

    /// Open the devices, set up services and open the first scene. 0 on success, else an exit
    /// status (the reason already printed in one line).
    int start();
    /// Run frames until quit or the --frames limit; returns the exit status.
    int run();
    /// Run one frame (events, world tick, drawing).
    void frame();
    /// Write the current frame to a PNG; false with `error` set when it cannot.
    bool screenshot(const std::string& path, std::string& error);

    engine::World& world() { return world_; }
    engine::Input& input();
    engine::Video* video() { return video_.get(); }
    const Options& options() const { return options_; }
    bool quitRequested() const;
    float frameSec() const;

  private:
    void pumpWindowEvents();
    void draw();

    Options options_;
    engine::World world_;
    std::unique_ptr<engine::Video> video_;
    std::uint64_t lastCounter_ = 0;
    bool sdlStarted_ = false;
};

}  // namespace orbitkick

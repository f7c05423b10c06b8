#pragma once
// The running game: the world with its services and scenes on the engine's frame loop (a real
// window at display rate or fixed-step, or headless at a fixed 1/60 s). Automation scripts drive
// it one frame at a time through the same calls.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/core/world.h"

namespace engine {
class GameLoop;
class Video;
class Input;
}  // namespace engine

namespace orbitkick {

/// The asset folders the game reads: $ORBITKICK_ASSETS, else the build tree's sources and
/// generated art when they are there, else the installed copy.
std::vector<std::filesystem::path> gameAssetRoots();

/// Exit status for a start that cannot go on (no display, bad scene).
inline constexpr int kExitStartFailed = 2;

class GameApp {
  public:
    static constexpr float kFixedFrameSec = 1.0f / 60.0f;

    explicit GameApp(Options options);
    ~GameApp();

    /// Open the devices, set up services and open the first scene. 0 on success, else an exit
    /// status (the reason already printed in one line).
    int start();
    /// Run frames until quit or the --frames limit; returns the exit status.
    int run();
    /// Run one frame (events, world tick, drawing when a window shows it).
    void frame();
    /// Write the current frame to a PNG; false with `error` set when it cannot.
    bool screenshot(const std::string& path, std::string& error);

    engine::World& world() { return world_; }
    engine::Input& input();
    engine::Video* video();
    const Options& options() const { return options_; }
    /// The game asked to quit, or a signal stopped a headless run.
    bool quitRequested() const;
    /// The signal (SIGTERM, SIGINT) that stopped the run, or 0.
    int stopSignal() const;
    /// The length of a scripted frame.
    float frameSec() const;
    /// Headless: draw every frame, as a window does (to show that drawing changes nothing).
    void setDrawEveryFrame(bool on);

  private:
    Options options_;
    engine::World world_;
    std::unique_ptr<engine::GameLoop> loop_;
};

}  // namespace orbitkick

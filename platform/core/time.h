#pragma once
// Game time. Headless runs advance it by a fixed 1/60 s per frame, so runs repeat exactly.

#include <cstdint>

namespace engine {

/// The clock of one world; advanced by the main loop, read by everyone.
struct Time {
    /// Seconds of game time since start (double inside so long runs do not drift).
    double timeSinceStart = 0.0;
    /// Length of the current frame, seconds.
    float deltaTime = 0.0f;
    /// The physics step, seconds.
    float fixedDeltaTime = 0.02f;
    /// Frames started so far (paused frames count too).
    std::uint64_t frameCount = 0;
    /// Length of the current frame as the clock ran it, paused or not (menus shown over a
    /// paused game animate by it).
    float unscaledDeltaTime = 0.0f;
    /// Game time stands still: frames run with a zero `deltaTime`, no physics step, no timed
    /// sequence or delayed call.
    bool paused = false;

    float time() const { return static_cast<float>(timeSinceStart); }
};

}  // namespace engine

#pragma once
// Where a frame's time goes (update, physics, draw, present), averaged over the last half second so
// the F3 readout can be read while it changes. A world service: the loop and the physics system add
// to the frame under way, the overlay reads the averages.

#include <array>
#include <chrono>
#include <cstddef>

namespace engine {

class FrameTimes {
  public:
    /// Frames averaged: half a second at 60 frames per second.
    static constexpr std::size_t kWindow = 30;

    /// Milliseconds per frame, averaged over the last `kWindow` frames (or fewer at the start).
    struct Averages {
        double updateMs = 0.0;
        double physicsMs = 0.0;
        double drawMs = 0.0;
        /// Handing the frame to the display, with any wait for its refresh (on a GPU driver the
        /// drawing itself may happen here).
        double presentMs = 0.0;
        /// From the start of one frame to the start of the next (the frame rate's inverse).
        double frameMs = 0.0;
        std::size_t frames = 0;
    };

    /// Time spent in the physics step during the frame under way (called once per step).
    void addPhysics(double seconds) { physics_ += seconds; }
    /// Closes the frame: `tickSeconds` is the whole world tick (physics included), `drawSeconds`
    /// the drawing and `presentSeconds` the showing (0 when the frame was not drawn),
    /// `frameSeconds` the whole frame with its events.
    void endFrame(double tickSeconds, double drawSeconds, double presentSeconds,
                  double frameSeconds);
    /// The averages over the frames recorded so far in the window.
    Averages averages() const;

  private:
    struct Sample {
        double update = 0.0;
        double physics = 0.0;
        double draw = 0.0;
        double present = 0.0;
        double frame = 0.0;
    };
    std::array<Sample, kWindow> samples_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    double physics_ = 0.0;
};

inline void FrameTimes::endFrame(double tickSeconds, double drawSeconds, double presentSeconds,
                                 double frameSeconds) {
    // The physics steps run inside the tick; the rest of the tick is the game's own update.
    const double physics = physics_ < tickSeconds ? physics_ : tickSeconds;
    samples_[next_] = {tickSeconds - physics, physics, drawSeconds, presentSeconds, frameSeconds};
    next_ = (next_ + 1) % kWindow;
    if (count_ < kWindow) ++count_;
    physics_ = 0.0;
}

inline FrameTimes::Averages FrameTimes::averages() const {
    Averages out;
    out.frames = count_;
    if (count_ == 0) return out;
    for (std::size_t i = 0; i < count_; ++i) {
        out.updateMs += samples_[i].update;
        out.physicsMs += samples_[i].physics;
        out.drawMs += samples_[i].draw;
        out.presentMs += samples_[i].present;
        out.frameMs += samples_[i].frame;
    }
    const double toMs = 1000.0 / double(count_);
    out.updateMs *= toMs;
    out.physicsMs *= toMs;
    out.drawMs *= toMs;
    out.presentMs *= toMs;
    out.frameMs *= toMs;
    return out;
}

/// Seconds since `start` on the steady clock.
inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace engine

#pragma once
// Kicks played in the real headless game for one level: every trial starts from the same built
// world (a fork of it), the level loaded again, and the kicks fired through the game's own
// controller, so a trial's outcome depends only on its kicks.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace solve {

class HeadlessGame;

/// One kick: `waitFrames` after the level shows (or after the previous kick's wait), at `deg`.
struct Kick {
    float deg = 0.0f;
    int waitFrames = 30;
};

/// Frames the game is given after each kick but the last before the next one comes.
inline constexpr int kAfterKickFrames = 150;

class KickTrials {
  public:
    KickTrials(int level, const std::vector<std::filesystem::path>& assetRoots,
               const std::filesystem::path& dataDir);
    ~KickTrials();

    int level() const { return level_; }
    engine::Vector2 pivot() const { return pivot_; }

    /// Plays `kicks` from a fresh start of the level and returns the hits scored once the last
    /// kick's ball is gone.
    int hitsAfter(const std::vector<Kick>& kicks);

  private:
    /// The trial itself, in this world.
    int play(const std::vector<Kick>& kicks);

    int level_ = 0;
    std::unique_ptr<HeadlessGame> game_;
    engine::Vector2 pivot_{};
};

/// The unit direction at `deg` (counter-clockwise from +x).
engine::Vector2 direction(float deg);

}  // namespace solve

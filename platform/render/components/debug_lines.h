#pragma once
// Debug lines that game code asks for during a frame ("draw this segment now"), shown only in
// the F3 overlay of that frame's drawing. A world service, made on the first line.
//
//   engine::drawDebugLine(world(), from, to, engine::Color{0, 1, 0, 1});

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class World;

/// The lines asked for during the current frame; lines of earlier frames are dropped.
class DebugLines {
  public:
    /// One segment in world space.
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
    };

    /// Adds a line for frame `frame` (a later frame drops every line of earlier ones).
    void add(std::uint64_t frame, Vector3 from, Vector3 to, Color color);
    /// The lines of frame `frame` (empty when none were added in it); transient, do not store.
    std::span<const Line> lines(std::uint64_t frame) const;

  private:
    std::uint64_t frame_ = 0;
    std::vector<Line> lines_;
};

/// Adds a line to `world`'s DebugLines for its current frame (the service is made when missing).
void drawDebugLine(World& world, Vector3 from, Vector3 to, Color color);

}  // namespace engine

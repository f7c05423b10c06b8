#include "platform/render/components/debug_lines.h"

#include "platform/core/world.h"

namespace engine {

void DebugLines::add(std::uint64_t frame, Vector3 from, Vector3 to, Color color) {
    // Lines live for the frame that asked for them, so the list never outgrows one frame.
    if (frame != frame_) {
        lines_.clear();
        frame_ = frame;
    }
    lines_.push_back({from, to, color});
}

std::span<const DebugLines::Line> DebugLines::lines(std::uint64_t frame) const {
    if (frame != frame_) return {};
    return lines_;
}

void drawDebugLine(World& world, Vector3 from, Vector3 to, Color color) {
    DebugLines* lines = world.service<DebugLines>();
    if (!lines) lines = &world.emplaceService<DebugLines>();
    lines->add(world.time().frameCount, from, to, color);
}

}  // namespace engine

/*
 * Turns a stored point list into strokes. The setters only touch the list; render() flattens it to
 * xy, through the transform when the points are in object space, into a scratch buffer reused from
 * call to call. A line of even width goes out as one polyline, while a tapering one goes out
 * segment by segment, with position along the total length driving width and colour.
 */
#include "platform/render/components/line_renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/transform.h"
#include "platform/render/components/scene_draw_context.h"
#include "platform/render/renderer2d.h"

namespace engine {

namespace {
// With an empty list this rejects every index, 0 included.
void checkIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        throw std::out_of_range("LineRenderer: point " + std::to_string(index) + " is outside 0.." +
                                std::to_string(count) + " points");
}

// Clamping with std::max is not enough on its own: std::max(NaN, 0.0f) returns the NaN.
float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

void LineRenderer::setPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    checkIndex(index, positions_.size());
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    checkIndex(index, positions_.size());
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

std::vector<Vector2> LineRenderer::worldPoints() const {
    std::vector<Vector2> out;
    out.reserve(positions_.size());
    for (const Vector3& p : positions_)
        out.push_back(useWorldSpace ? p.xy() : transform().TransformPoint(p).xy());
    return out;
}

void LineRenderer::render(SceneDrawContext& context) {
    if (positions_.size() < 2) return;
    scratch_.clear();
    for (const Vector3& p : positions_) {
        Vector2 q = useWorldSpace ? p.xy() : transform().TransformPoint(p).xy();
        // A point at infinity (a ray that met nothing, badly clamped) would blow up the mesh.
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        scratch_.push_back(q);
    }
    // Counted again because dropped points may leave too few. The neighbours of a dropped point
    // are joined directly.
    if (scratch_.size() < 2) return;

    const Color tint = materialTint();
    const Color from = startColor * tint;
    const Color to = endColor * tint;
    const float w0 = std::max(finiteOr(startWidth, 0.0f), 0.0f);
    const float w1 = std::max(finiteOr(endWidth, 0.0f), 0.0f);
    Renderer2D& renderer = context.renderer();

    StrokeStyle style;
    style.unit = StrokeUnit::Space;
    style.dashLength = finiteOr(dashLength, 0.0f);
    style.gapLength = finiteOr(gapLength, 0.0f);
    style.dashOffset = finiteOr(dashOffset, 0.0f);
    // Nearly equal widths need no split, and here the stroke itself closes the loop.
    if (std::fabs(w0 - w1) < 1e-6f) {
        style.width = w0;
        style.startColor = from;
        style.endColor = to;
        style.closed = loop;
        renderer.drawPolyline(scratch_, style);
        return;
    }

    // A tapering line: the stroke has one width per call, so draw each segment at the width of
    // its middle, carrying the colour blend and the dash pattern on by length.
    if (loop) scratch_.push_back(scratch_.front());
    float total = 0.0f;
    for (std::size_t i = 1; i < scratch_.size(); ++i)
        total += Vector2::distance(scratch_[i - 1], scratch_[i]);
    // Points that all coincide have no length to divide by below.
    if (total <= 0.0f) return;
    const bool solid = style.dashLength <= 0.0f || style.gapLength <= 0.0f;
    float along = 0.0f;
    for (std::size_t i = 1; i < scratch_.size(); ++i) {
        const float length = Vector2::distance(scratch_[i - 1], scratch_[i]);
        if (length <= 0.0f) continue;
        // Widths 1 to 3 over segments of length 1 and 3: the first spans 0 to 0.25 and is drawn
        // 1.25 wide, the second spans 0.25 to 1 and is drawn 2.25 wide.
        const float t0 = along / total;
        const float t1 = (along + length) / total;
        style.width = lerp(w0, w1, (t0 + t1) * 0.5f);
        style.startColor = Color::lerp(from, to, t0);
        style.endColor = Color::lerp(from, to, t1);
        style.dashOffset = finiteOr(dashOffset, 0.0f) + along;
        renderer.drawLine(scratch_[i - 1], scratch_[i], style);
        // Round joints cover the notches between segments of a solid, opaque line.
        if (solid && style.endColor.a >= 0.999f && i + 1 < scratch_.size())
            renderer.fillCircle(scratch_[i], lerp(w0, w1, t1) * 0.5f, style.endColor);
        // Advanced only after drawing, since the blend and the dash offset need the length at the
        // segment's start.
        along += length;
    }
}

}  // namespace engine

#pragma once
// Hooks for physics debug overlays: the physics module feeds shapes in world space, the
// renderer draws them as thin lines on top of the frame.

#include <span>

#include "platform/core/math.h"

namespace engine {

class Renderer2D;

/// The usual debug colour (a clear green).
inline constexpr Color kDebugColor{0.3f, 1.0f, 0.45f, 1.0f};

/// Receives world-space debug shapes. Called while a frame is being drawn; must not keep the spans.
class DebugDraw {
  public:
    /// Virtual for implementations held by base.
    virtual ~DebugDraw() = default;
    /// A line segment.
    virtual void segment(Vector2 from, Vector2 to, Color color = kDebugColor) = 0;
    /// A circle outline.
    virtual void circle(Vector2 centre, float radius, Color color = kDebugColor) = 0;
    /// A filled circle with a line from the centre along `axis` (shows rotation).
    virtual void solidCircle(Vector2 centre, float radius, Vector2 axis,
                             Color color = kDebugColor) = 0;
    /// A closed polygon outline (points in order).
    virtual void polygon(std::span<const Vector2> points, Color color = kDebugColor) = 0;
    /// A filled polygon with its outline.
    virtual void solidPolygon(std::span<const Vector2> points, Color color = kDebugColor) = 0;
    /// A dot of `sizePixels` canvas pixels.
    virtual void point(Vector2 at, float sizePixels, Color color = kDebugColor) = 0;
};

/// Draws debug shapes through a Renderer2D: lines `lineWidthPixels` canvas pixels wide, fills at
/// a quarter of the colour's alpha.
class RendererDebugDraw final : public DebugDraw {
  public:
    /// Draws on `renderer`, which must outlive this object.
    explicit RendererDebugDraw(Renderer2D& renderer, float lineWidthPixels = 2.0f)
        : renderer_(renderer), lineWidth_(lineWidthPixels) {}

    void segment(Vector2 from, Vector2 to, Color color = kDebugColor) override;
    void circle(Vector2 centre, float radius, Color color = kDebugColor) override;
    void solidCircle(Vector2 centre, float radius, Vector2 axis,
                     Color color = kDebugColor) override;
    void polygon(std::span<const Vector2> points, Color color = kDebugColor) override;
    void solidPolygon(std::span<const Vector2> points, Color color = kDebugColor) override;
    void point(Vector2 at, float sizePixels, Color color = kDebugColor) override;

  private:
    Renderer2D& renderer_;
    float lineWidth_;
};

}  // namespace engine

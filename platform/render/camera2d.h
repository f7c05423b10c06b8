#pragma once
// The orthographic main camera and the one place that converts between screen, world,
// viewport and canvas points.
//   screen:   output pixels, origin top left of the whole output (window or frame)
//   world:    units (metres), y up; the camera shows 2*orthographicSize units of height
//   viewport: 0..1, origin lower left of the letterboxed view
//   canvas:   the logical 1280x720 UI canvas, pixels, origin top left of the letterboxed view

#include "platform/core/math.h"

namespace engine {

/// A ray from the camera into a 2D world: it starts at the world point under the screen point.
struct CameraRay {
    /// Start of the ray: the world point under the screen point, at the camera's depth.
    Vector3 origin;
    /// Always into the screen.
    Vector3 direction{0.0f, 0.0f, 1.0f};
    /// The world point the ray passes through, which is all a 2D world needs.
    constexpr Vector2 point() const { return origin.xy(); }
};

/// An orthographic camera with a fixed logical shape; other output shapes get black bars.
class Camera2D {
  public:
    /// Half the visible world height at the reference shape (16 x 9 units at 16:9).
    static constexpr float kDefaultOrthographicSize = 4.5f;
    /// The logical canvas size, which also fixes the view's shape.
    static constexpr Vector2 kDefaultLogicalSize{1280.0f, 720.0f};

    /// Centre of the view in world units; z is the camera's depth (the scene's camera sits at -10).
    Vector3 position{0.0f, 0.0f, -10.0f};
    /// Half the visible world height in units.
    float orthographicSize = kDefaultOrthographicSize;

    /// Sets the output size in pixels (the renderer's output size); zero or less counts as 1.
    void setOutputSize(Vector2 pixels);
    /// The output size in pixels.
    Vector2 outputSize() const { return output_; }
    /// Sets the logical canvas size (also the view's shape); zero or less keeps the old one.
    void setLogicalSize(Vector2 size);
    /// The logical canvas size.
    Vector2 logicalSize() const { return logical_; }

    /// The letterboxed view inside the output, in whole screen pixels (x, y = top-left corner).
    Rect viewportRect() const;
    /// Output pixels per world unit.
    float pixelsPerUnit() const;
    /// Output pixels per canvas pixel.
    float canvasScale() const;
    /// The visible world size in units (width, height).
    Vector2 worldViewSize() const;

    /// Screen pixels to a world point.
    Vector2 screenToWorld(Vector2 screen) const;
    /// A world point to screen pixels.
    Vector2 worldToScreen(Vector2 world) const;
    /// A world point to viewport (0..1, origin lower left).
    Vector2 worldToViewport(Vector2 world) const;
    /// Viewport (0..1, origin lower left) to a world point.
    Vector2 viewportToWorld(Vector2 viewport) const;
    /// Screen pixels to viewport.
    Vector2 screenToViewport(Vector2 screen) const;
    /// Viewport to screen pixels.
    Vector2 viewportToScreen(Vector2 viewport) const;
    /// Canvas pixels to screen pixels.
    Vector2 canvasToScreen(Vector2 canvas) const;
    /// Screen pixels to canvas pixels.
    Vector2 screenToCanvas(Vector2 screen) const;

    /// Screen point (z = depth in front of the camera) to a world point at the camera's z + depth.
    Vector3 screenToWorldPoint(Vector3 screen) const;
    /// World point to screen pixels; z becomes the depth in front of the camera.
    Vector3 worldToScreenPoint(Vector3 world) const;
    /// World point to viewport; z becomes the depth in front of the camera.
    Vector3 worldToViewportPoint(Vector3 world) const;
    /// The camera ray through a screen point.
    CameraRay screenPointToRay(Vector2 screen) const;

  private:
    Vector2 output_ = kDefaultLogicalSize;
    Vector2 logical_ = kDefaultLogicalSize;
};

}  // namespace engine

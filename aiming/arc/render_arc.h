#pragma once
// The parabola of a projectile thrown at a speed and an angle, drawn by the line renderer on the
// same object from the origin of the line's space. The landing point itself is not drawn.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/components/line_renderer.h"

/// Draws a throw's arc; redraws when `velocity`, `angle` or `resolution` change while playing.
class RenderArc : public engine::Component {
  public:
    /// The arc, taken at creation from the same object.
    engine::Ref<engine::LineRenderer> lr;
    /// Launch speed, units per second.
    float velocity = 0.0f;
    /// Launch angle in degrees above the horizontal.
    float angle = 0.0f;
    /// Number of points of the arc.
    std::int32_t resolution = 10;
    /// Gravity magnitude, taken at creation from the 2D physics.
    float g = 0.0f;
    /// `angle` in radians, refreshed on every draw.
    float radianAngle = 0.0f;

    /// Sets the line's points to the arc. Without positive gravity there is no arc: the line keeps
    /// its points.
    void RenderArcNow();
    /// The `resolution` points of the arc at t = 0, 1/resolution, ... (the landing point left out).
    std::vector<engine::Vector3> CalculateArcArray();
    /// The point at share `t` of the throw's distance `maxDistance`.
    engine::Vector3 CalculateArcPoint(float t, float maxDistance) const;

    /// Takes the line renderer and the gravity.
    void Awake() override;
    /// Draws the arc.
    void Start() override;
    /// Draws it again when its settings were edited.
    void Update() override;

  private:
    /// The settings of the arc last drawn.
    float drawnVelocity_ = 0.0f;
    float drawnAngle_ = 0.0f;
    std::int32_t drawnResolution_ = 0;
};

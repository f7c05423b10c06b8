#pragma once
// A pulsing and spinning decoration: its scale swings between two sizes and it turns about z.
// With reduced motion asked for it holds its first scale and does not turn.

#include "platform/core/component.h"
#include "platform/core/math.h"

/// Swings the local scale between `fromScale` and `toScale` and spins about z.
class PingPongScale : public engine::Component {
  public:
    /// Scale at the start of each swing.
    engine::Vector3 fromScale = engine::Vector3::one();
    /// Scale reached when the swing passes 1 second.
    engine::Vector3 toScale = engine::Vector3::one();
    /// Spin about z at `rotationSpeed`.
    bool canRotate = false;
    /// Swing the scale.
    bool canScale = false;
    /// Degrees per second of spin.
    float rotationSpeed = 0.0f;
    /// Seconds of each half-swing of the scale.
    float scaleSpeed = 1.0f;

    /// Scale first, then the spin.
    void Update() override;
};

#pragma once
// A spinning part of a level: a hurdle that turns steadily about its centre, as a kinematic body
// so a ball meets its surface at its real speed.

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

/// Kinematic steady turn at `degreesPerSecond` (counter-clockwise as seen; negative turns
/// clockwise) about the object's own place, from its authored angle. The turn is taken from the
/// physics steps it has run, so it follows game time and stands still while the world is paused.
/// Starts over from the authored angle each time it is shown.
class Spinner : public engine::Component {
  public:
    /// Turn rate; 0 keeps the part still.
    float degreesPerSecond = 0.0f;

    /// Seconds of turning since the part was last shown.
    float elapsed() const;
    /// Degrees turned since the part was last shown.
    float turned() const { return degreesPerSecond * elapsed(); }

    /// Records the authored angle.
    void Awake() override;
    /// Back to the authored angle.
    void OnEnable() override;
    /// Turns one physics step on.
    void FixedUpdate() override;

  private:
    float authoredDeg_ = 0.0f;
    /// Counted in whole steps, so a long run does not gather rounding from a sum of floats.
    long steps_ = 0;
    float stepSec_ = 0.0f;
};

/// Registers Spinner with `registry`.
void registerSpinner(engine::TypeRegistry& registry);

#pragma once
// A moving part of a level: a wall, hurdle or spike that slides back and forth from its
// authored place, as a kinematic body so balls meet it at its real speed.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

/// Kinematic back-and-forth: from the authored place to place + `travel` in half a `period` and
/// back in the other half, easing at both ends. Starts over from the authored place each time
/// it is shown.
class Mover : public engine::Component {
  public:
    /// The far end of the trip, relative to the authored place, in world units.
    engine::Vector2 travel{};
    /// Seconds for the trip there and back; 0 or less keeps the part still.
    float period = 0.0f;

    /// Seconds of motion since the part was last shown.
    float elapsed() const { return elapsedSec_; }
    /// The authored place (world position when the part first woke).
    engine::Vector2 origin() const { return origin_; }

    /// Records the authored place.
    void Awake() override;
    /// Back to the authored place, at the start of the trip.
    void OnEnable() override;
    /// Moves one physics step along the trip.
    void FixedUpdate() override;

  private:
    engine::Vector2 origin_{};
    float elapsedSec_ = 0.0f;
};

/// Registers Mover with `registry`.
void registerMover(engine::TypeRegistry& registry);

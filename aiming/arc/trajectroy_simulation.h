#pragma once
// A sight line from a player toward a marker: a launch velocity found for the marker at a given
// angle, stepped through the 2D physics world one whole velocity per step and bounced off
// whatever it meets. Rebuilt every physics step.

#include <cstdint>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/components/collider2d.h"
#include "platform/render/components/line_renderer.h"

/// Draws the stepped path from `player` toward `targetMouse`.
class TrajectroySimulation : public engine::Component {
  public:
    /// The drawn path.
    engine::Ref<engine::LineRenderer> sightLine;
    /// Start of the path.
    engine::Ref<engine::GameObject> player;
    /// The marker aimed at.
    engine::Ref<engine::GameObject> targetMouse;
    /// Not read.
    float playerVelocity = 0.0f;
    /// Not read.
    float playerSpeed = 0.0f;
    /// Launch angle in degrees (an angle, despite its name).
    float arcHieght = 0.0f;
    /// Number of points of the path.
    std::int32_t segmentCount = 20;
    /// Ray length of one step; set to `distance` at every step.
    float segmentScale = 1.0f;
    /// The last collider met by the path.
    engine::Ref<engine::Collider2D> _hitObject;
    /// The adjusted distance of the last velocity computed.
    float distance = 0.0f;

    /// The last collider met by the path (nullptr when none).
    engine::Collider2D* hitObject() const { return _hitObject.get(); }

    /// Steps the path and draws it. A marker that cannot be reached at `arcHieght` leaves the last
    /// path drawn (and `hitObject`) as they were.
    void FixedUpdate() override;

  private:
    /// The launch velocity from `source` toward `target` at `angle` degrees; none when no speed
    /// reaches it (a negative or non-finite value under the square root).
    std::optional<engine::Vector2> CalculateBallisticVelocityVector(engine::Vector2 source,
                                                                    engine::Vector2 target,
                                                                    float angle);
};

#pragma once
// Launches a 3D physics ball with Space so that it lands on a target after rising a set height,
// and can draw the predicted path as debug lines (shown in the F3 overlay).

#include <optional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics3d/rigidbody.h"

/// Throws `ball` onto `target` over a top `h` above the ball's start.
class BallControls : public engine::Component {
  public:
    /// The launch velocity and the flight time it gives; fixed once made.
    struct LaunchData {
        /// Velocity at launch, units per second.
        const engine::Vector3 initialVelocity;
        /// Seconds from launch to the target.
        const float timeToTarget;
        /// Sets both.
        LaunchData(engine::Vector3 initialVelocity, float timeToTarget)
            : initialVelocity(initialVelocity), timeToTarget(timeToTarget) {}
    };

    /// The ball to launch.
    engine::Ref<engine::Rigidbody> ball;
    /// Where the ball must land.
    engine::Ref<engine::GameObject> target;
    /// Height of the top of the flight above the ball's start.
    float h = 25.0f;
    /// Vertical gravity for the launch (negative is down).
    float gravity = -18.0f;
    /// Draw the predicted path every frame.
    bool debugPath = false;

    /// The launch toward the target from the ball's position; none when the target cannot be
    /// reached with this height and gravity (a negative value under a square root, no gravity).
    std::optional<LaunchData> CalculateLaunchData() const;
    /// Sets the global 3D gravity, turns the ball's gravity on and gives it the launch velocity;
    /// does nothing when the target is out of reach.
    void Launch();
    /// Draws the predicted path as 30 green debug lines from the ball's current position.
    void DrawPath();

    /// The ball waits without gravity.
    void Start() override;
    /// Space launches; then the path is drawn when `debugPath`.
    void Update() override;
};

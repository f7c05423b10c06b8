/*
 * Solves a throw from a chosen peak height and gravity, then either applies it to the ball or
 * draws it. Launch and DrawPath both start from CalculateLaunchData, so they share one solution
 * and both do nothing when it is empty. Start holds the ball weightless until Launch switches its
 * gravity on.
 */
#include "aiming/arc/ball_controls.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics3d/physics3d.h"
#include "platform/render/components/debug_lines.h"

using engine::Vector3;

namespace {
constexpr int kPathSegments = 30;
constexpr engine::Color kPathColor{0.0f, 1.0f, 0.0f, 1.0f};

bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Reads ball and target unchecked, so both must be set; Update tests them before it gets here.
std::optional<BallControls::LaunchData> BallControls::CalculateLaunchData() const {
    Vector3 from = ball->position();
    Vector3 to = target->transform().position();
    float dy = to.y - from.y;
    Vector3 dxz{to.x - from.x, 0.0f, to.z - from.z};
    // Time up to the top plus time down to the target. With h 25, gravity -18 and a target level
    // with the ball, each root is about 1.67, giving about 3.33 seconds, and the upward speed
    // below is 30.
    float time = std::sqrt(-2.0f * h / gravity) + std::sqrt(2.0f * (dy - h) / gravity);
    Vector3 up = Vector3{0.0f, 1.0f, 0.0f} * std::sqrt(-2.0f * gravity * h);
    float sign = gravity >= 0.0f ? 1.0f : -1.0f;
    // A top below the target (or gravity the wrong way, or none) leaves a negative root or a
    // division by zero: no throw reaches the target.
    if (!std::isfinite(time) || !(time > 0.0f) || !finite(up)) return std::nullopt;
    // With negative gravity, -sign is +1 and the vertical part points up. The horizontal part is
    // constant, so it is the distance divided by the flight time.
    Vector3 initialVelocity = dxz / time + up * -sign;
    if (!finite(initialVelocity)) return std::nullopt;
    return LaunchData(initialVelocity, time);
}

void BallControls::Start() {
    if (!ball) throw engine::NullReference("BallControls needs a ball");
    ball->useGravity = false;
}

void BallControls::Update() {
    // Start named a missing ball or target once; every frame would only repeat it.
    if (!ball || !target) return;
    const engine::Input* input = world().service<engine::Input>();
    if (input && input->GetKeyDown(engine::Key::Space)) Launch();
    if (debugPath) DrawPath();
}

void BallControls::Launch() {
    std::optional<LaunchData> launch = CalculateLaunchData();
    if (!launch) return;
    // The world's gravity must equal the one used in the solution, or the ball would miss; the
    // change reaches beyond this ball, since the setting belongs to the world.
    engine::physics3D(world()).setGravity({0.0f, gravity, 0.0f});
    ball->useGravity = true;
    ball->velocity = launch->initialVelocity;
}

void BallControls::DrawPath() {
    std::optional<LaunchData> launch = CalculateLaunchData();
    if (!launch) return;
    const Vector3 start = ball->position();
    Vector3 previous = start;
    for (int i = 1; i <= kPathSegments; ++i) {
        // Step 30 gives t equal to timeToTarget, so the last line ends on the target: in the level
        // example, 30 * 3.33 minus 18 * 3.33 squared / 2 is 0.
        float t = static_cast<float>(i) / static_cast<float>(kPathSegments) * launch->timeToTarget;
        Vector3 p =
            start + launch->initialVelocity * t + Vector3{0.0f, gravity, 0.0f} * t * t / 2.0f;
        engine::drawDebugLine(world(), previous, p, kPathColor);
        previous = p;
    }
}

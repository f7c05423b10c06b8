#include "aiming/arc/render_arc.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/components/physics_system.h"

void RenderArc::Awake() {
    lr.reset(GetComponent<engine::LineRenderer>());
    g = std::fabs(engine::physics2D(world()).gravity().y);
    // Said once here; without its line the arc has nothing to draw on and stays quiet after.
    if (!lr) throw engine::NullReference("RenderArc needs a LineRenderer on its own object");
}

void RenderArc::Start() {
    if (lr) RenderArcNow();
}

void RenderArc::Update() {
    if (!lr) return;
    if (velocity != drawnVelocity_ || angle != drawnAngle_ || resolution != drawnResolution_)
        RenderArcNow();
}

void RenderArc::RenderArcNow() {
    drawnVelocity_ = velocity;
    drawnAngle_ = angle;
    drawnResolution_ = resolution;
    // Without gravity (or with a broken value) the throw never lands: no arc to draw.
    if (!(g > 0.0f) || !std::isfinite(g)) return;
    std::vector<engine::Vector3> points = CalculateArcArray();
    lr->SetPositions(points);
}

std::vector<engine::Vector3> RenderArc::CalculateArcArray() {
    std::vector<engine::Vector3> points(resolution > 0 ? static_cast<std::size_t>(resolution) : 0);
    radianAngle = angle * engine::kDegToRad;
    float maxDistance = velocity * velocity * std::sin(2.0f * radianAngle) / g;
    for (std::size_t i = 0; i < points.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(resolution);
        points[i] = CalculateArcPoint(t, maxDistance);
    }
    return points;
}

engine::Vector3 RenderArc::CalculateArcPoint(float t, float maxDistance) const {
    float x = t * maxDistance;
    float cosine = std::cos(radianAngle);
    float denominator = (velocity * (velocity * -2.0f)) * cosine * cosine;
    // At speed 0 every point is the origin (x is 0); the drop term would read 0 / 0.
    float drop = denominator != 0.0f ? (x * (x * g)) / denominator : 0.0f;
    float y = x * std::tan(radianAngle) + drop;
    return {x, y, 0.0f};
}

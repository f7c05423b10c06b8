/*
 * Works out where level pieces are, and how fast their surfaces move, as plain functions of the
 * description and a time. Nothing is stored between calls, so times may be asked for in any order.
 * Slides come from the mover formulas and turns from the spin angle; a solid's outline combines
 * both.
 */
#include "level/piece_motion.h"

#include <algorithm>
#include <cmath>

namespace levels {
namespace {

Vector2 rotated(Vector2 v, float angleDeg) {
    const float a = angleDeg * engine::kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// The sign only gives the direction, so -90 degrees a second also takes 4 seconds. Zero is caught
// first to avoid dividing by it.
float spinPeriod(const Spin& spin) {
    return spin.degPerSec == 0.0f ? 0.0f : 360.0f / std::fabs(spin.degPerSec);
}

// Works on a copy, so kind and radius carry over. The centre is turned along with the points
// because a circle is measured from its centre.
LevelShape rotatedShape(const LevelShape& shape, Vector2 pivot, float angleDeg) {
    LevelShape turned = shape;
    for (Vector2& p : turned.points) p = pivot + rotated(p - pivot, angleDeg);
    turned.centre = pivot + rotated(shape.centre - pivot, angleDeg);
    return turned;
}

// A circle whose centre is 3 from the pivot with radius 1 reaches 4. For other shapes the corners
// are enough, since no point on a straight edge is farther from the pivot than both its ends. A
// shape without points gives 0.
float sweptRadius(const LevelShape& shape, Vector2 pivot) {
    if (shape.kind == ShapeKind::Circle)
        return Vector2::distance(shape.centre, pivot) + shape.radius;
    float reach = 0.0f;
    for (Vector2 p : shape.points) reach = std::max(reach, Vector2::distance(p, pivot));
    return reach;
}

// The turn comes before the slide because the pivot is given at the authored place; sliding first
// would swing the shape about the wrong spot.
LevelShape solidShapeAt(const SolidDescription& solid, float timeSec) {
    LevelShape shape = solid.shape;
    if (solid.spin)
        shape = rotatedShape(shape, solid.spin->pivot, spinAngleDeg(*solid.spin, timeSec));
    if (solid.mover) {
        const Vector2 offset = moverOffset(*solid.mover, timeSec);
        for (Vector2& p : shape.points) p += offset;
        shape.centre += offset;
    }
    return shape;
}

Vector2 solidVelocityAt(const SolidDescription& solid, Vector2 point, float timeSec) {
    Vector2 velocity = solid.mover ? moverVelocity(*solid.mover, timeSec) : Vector2{};
    if (solid.spin) {
        const float omega = solid.spin->degPerSec * engine::kDegToRad;
        const Vector2 r = point - solid.spin->pivot;
        // The turn adds a velocity at right angles to the arm from the pivot: at 90 degrees a
        // second (omega about 1.57), a point 2 to the right of the pivot moves up at about 3.14.
        velocity += Vector2{-omega * r.y, omega * r.x};
    }
    return velocity;
}

Vector2 targetPositionAt(const TargetDescription& target, float timeSec) {
    return target.mover ? target.position + moverOffset(*target.mover, timeSec) : target.position;
}

bool hasMotion(const LevelDescription& level) {
    return longestPeriod(level) > 0.0f;
}

// Takes the largest single period, not the time until all pieces line up again: periods of 4 and 6
// give 6, not 12. Starting from 0 means a mover with a zero or negative period counts as still.
float longestPeriod(const LevelDescription& level) {
    float period = 0.0f;
    auto keep = [&](const std::optional<Mover>& mover) {
        if (mover) period = std::max(period, mover->periodSec);
    };
    for (const auto* list : {&level.walls, &level.hurdles}) {
        for (const SolidDescription& solid : *list) {
            keep(solid.mover);
            if (solid.spin) period = std::max(period, spinPeriod(*solid.spin));
        }
    }
    for (const EnemyDescription& enemy : level.enemies) keep(enemy.mover);
    for (const TargetDescription& target : level.targets) keep(target.mover);
    return period;
}

}  // namespace levels

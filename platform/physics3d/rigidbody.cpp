/*
 * Connects a body to its object's transform and its world's Physics3D, gathering forces between
 * steps.
 */
#include "platform/physics3d/rigidbody.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics3d/physics3d.h"

namespace engine {

Vector3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::setPosition(Vector3 value) {
    transform().setPosition(value);
}

void Rigidbody::AddForce(Vector3 force) {
    // One bad component drops the whole force: a NaN added to the sum would stay in it.
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) return;
    pendingForce_ += force;
}

void Rigidbody::OnEnable() {
    // Without the service the body stays unlisted.
    if (Physics3D* physics = world().service<Physics3D>()) physics->add(*this);
}

void Rigidbody::OnDisable() {
    if (Physics3D* physics = world().service<Physics3D>()) physics->remove(*this);
}

}  // namespace engine

#include "platform/physics3d/physics3d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace engine {

namespace {
constexpr float kMinMass = 0.0001f;

bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Physics3D::Physics3D(World& world, Vector3 gravity)
    : world_(world), gravity_(finite(gravity) ? gravity : kDefaultGravity3D) {
    // Bodies enabled before the service existed take part from now on.
    for (Rigidbody* body : world_.FindObjectsOfType<Rigidbody>())
        if (body->isActiveAndEnabled()) add(*body);
}

void Physics3D::setGravity(Vector3 value) {
    if (finite(value)) gravity_ = value;
}

std::size_t Physics3D::bodyCount() const {
    return static_cast<std::size_t>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const Ref<Rigidbody>& ref) {
            const Rigidbody* body = ref.get();
            return body && body->isActiveAndEnabled();
        }));
}

void Physics3D::add(Rigidbody& body) {
    if (body.listed_) return;
    body.listed_ = true;
    bodies_.emplace_back(body);
}

void Physics3D::remove(Rigidbody& body) {
    if (!body.listed_) return;
    body.listed_ = false;
    std::erase_if(bodies_, [&body](const Ref<Rigidbody>& ref) { return ref.get() == &body; });
}

void Physics3D::fixedStep(float dtSec) {
    // Freed bodies read empty; drop them so the list stays as long as the live bodies.
    std::erase_if(bodies_, [](const Ref<Rigidbody>& ref) { return !ref; });
    for (const Ref<Rigidbody>& ref : bodies_) {
        Rigidbody& body = *ref;
        Vector3 force = body.pendingForce_;
        body.pendingForce_ = {};
        if (!body.isActiveAndEnabled() || body.isBeingDestroyed() || body.isKinematic) continue;
        // A mass that is too small (or not a number) counts as the smallest one.
        float mass = body.mass > kMinMass ? body.mass : kMinMass;
        Vector3 acceleration = force / mass;
        if (body.useGravity) acceleration += gravity_;
        // Semi-implicit Euler: the new velocity moves the body.
        body.velocity += acceleration * dtSec;
        if (!finite(body.velocity)) body.velocity = {};
        Transform& t = body.transform();
        t.setPosition(t.position() + body.velocity * dtSec);
    }
}

Physics3D& installPhysics3D(World& world, int systemOrder) {
    if (Physics3D* existing = world.service<Physics3D>()) return *existing;
    auto& physics = world.emplaceService<Physics3D>(world);
    world.addSystem(physics, systemOrder);
    return physics;
}

Vector3 gravity3D(const World& world) {
    const Physics3D* physics = world.service<Physics3D>();
    return physics ? physics->gravity() : kDefaultGravity3D;
}

}  // namespace engine

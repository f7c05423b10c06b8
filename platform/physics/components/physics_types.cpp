/*
 * Fills the global TypeRegistry with the body and collider components, tying each field's text
 * name to a getter and, where writing is allowed, a setter. registerPhysicsTypes is the only entry
 * point and adds the body before the colliders. Among the colliders the shared base is added
 * first, and the four shapes then name it as their parent, so each adds just the fields that
 * describe its own outline.
 */
#include "platform/physics/components/physics_types.h"

#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/physics/components/box_collider2d.h"
#include "platform/physics/components/circle_collider2d.h"
#include "platform/physics/components/edge_collider2d.h"
#include "platform/physics/components/polygon_collider2d.h"
#include "platform/physics/components/rigidbody2d.h"

namespace engine {

namespace {

// The order also matters for freezeRotation, which comes before angularVelocity:
// setAngularVelocity stores 0 while rotation is frozen, so a copy applied in this order cannot
// leave a frozen body with spin. A static body survives the later isKinematic as well, since
// writing false changes a kinematic body only. position and rotation have no setter here and can
// only be read.
void registerRigidbody(TypeRegistry& registry) {
    using R = Rigidbody2D;
    // Type before the settings that depend on it; isKinematic after bodyType, so a saved copy
    // (which writes both) reads back the same.
    registry.add<R>("Rigidbody2D")
        .property<RigidbodyType2D>("bodyType", &R::bodyType, &R::setBodyType)
        .property<bool>("simulated", &R::simulated, &R::setSimulated)
        .property<bool>("useAutoMass", &R::useAutoMass, &R::setUseAutoMass)
        .property<float>("mass", &R::mass, &R::setMass)
        .property<float>("drag", &R::drag, &R::setDrag)
        .property<float>("angularDrag", &R::angularDrag, &R::setAngularDrag)
        .property<float>("gravityScale", &R::gravityScale, &R::setGravityScale)
        .property<CollisionDetectionMode2D>("collisionDetectionMode", &R::collisionDetectionMode,
                                            &R::setCollisionDetectionMode)
        .property<bool>("freezeRotation", &R::freezeRotation, &R::setFreezeRotation)
        .property<bool>("isKinematic", &R::isKinematic, &R::setIsKinematic)
        .property<Vector2>("velocity", &R::velocity, &R::setVelocity)
        .property<float>("angularVelocity", &R::angularVelocity, &R::setAngularVelocity)
        .property<Vector2>("position", &R::position)
        .property<float>("rotation", &R::rotation)
        .method("WakeUp", &R::WakeUp)
        .method("AddTorque", &R::AddTorque);
}

void registerColliders(TypeRegistry& registry) {
    using C = Collider2D;
    // attachedRigidbody goes through a lambda because the getter's result has to be wrapped in a
    // Ref to match the property type. Like bounds, it is read-only.
    registry.add<C>("Collider2D")
        .property<bool>("isTrigger", &C::isTrigger, &C::setIsTrigger)
        .property<Vector2>("offset", &C::offset, &C::setOffset)
        .property<float>("friction", &C::friction, &C::setFriction)
        .property<float>("bounciness", &C::bounciness, &C::setBounciness)
        .property<float>("density", &C::density, &C::setDensity)
        .property<Ref<Rigidbody2D>>(
            "attachedRigidbody", [](const C& c) { return Ref<Rigidbody2D>(c.attachedRigidbody()); })
        .property<Bounds>("bounds", &C::bounds);
    registry.add<BoxCollider2D, C>("BoxCollider2D")
        .property<Vector2>("size", &BoxCollider2D::size, &BoxCollider2D::setSize);
    registry.add<CircleCollider2D, C>("CircleCollider2D")
        .property<float>("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius);
    registry.add<PolygonCollider2D, C>("PolygonCollider2D")
        .property<std::vector<Vector2>>("points", &PolygonCollider2D::points,
                                        &PolygonCollider2D::setPoints);
    registry.add<EdgeCollider2D, C>("EdgeCollider2D")
        .property<std::vector<Vector2>>("points", &EdgeCollider2D::points,
                                        &EdgeCollider2D::setPoints)
        .property<bool>("loop", &EdgeCollider2D::loop, &EdgeCollider2D::setLoop);
}

}  // namespace

void registerPhysicsTypes() {
    auto& registry = TypeRegistry::global();
    // Rigidbody2D stands for the whole set: once it is found, a repeated call returns before
    // adding a type twice.
    if (registry.find<Rigidbody2D>()) return;
    registerRigidbody(registry);
    registerColliders(registry);
}

}  // namespace engine

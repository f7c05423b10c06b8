/*
 * Describes Rigidbody to the global TypeRegistry by name: four public fields, and position through
 * its getter.
 */
#include "platform/physics3d/physics3d_types.h"

#include "platform/core/type_registry.h"
#include "platform/physics3d/rigidbody.h"

namespace engine {

void registerPhysics3DTypes() {
    auto& registry = TypeRegistry::global();
    // The lookup makes repeated calls harmless, since add runs only for a missing type.
    if (registry.find<Rigidbody>()) return;
    using R = Rigidbody;
    registry.add<R>("Rigidbody")
        .field("velocity", &R::velocity)
        .field("useGravity", &R::useGravity)
        .field("mass", &R::mass)
        .field("isKinematic", &R::isKinematic)
        .property<Vector3>("position", &R::position);
}

}  // namespace engine

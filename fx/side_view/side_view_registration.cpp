/*
 * Adds the side-view runner to the global type registry, after the physics types its body field
 * refers to.
 */
#include "fx/side_view/side_view_registration.h"

#include "fx/side_view/player_controller.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/physics/components/physics_types.h"

void registerFxSideViewTypes() {
    engine::registerPhysicsTypes();
    auto& registry = engine::TypeRegistry::global();
    // A second call stops here, so the type is added once.
    if (registry.find<PlayerController>()) return;

    using P = PlayerController;
    // "moving" is read-only because FixedUpdate recomputes it from input.
    registry.add<P>("PlayerController")
        .field("splatter", &P::splatter)
        .field("myBody", &P::myBody)
        .field("speed", &P::speed)
        .field("jumpForce", &P::jumpForce)
        .readOnly("moving", &P::moving);
}

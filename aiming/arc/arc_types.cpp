/*
 * Fills the global type registry with the aiming components, tying each name to a member pointer
 * or, for hitObject, to a getter. One function does it all in a single pass: a guard on RenderArc,
 * then the 3D physics types, then the components one after another.
 */
#include "aiming/arc/arc_types.h"

#include "aiming/arc/ball_controls.h"
#include "aiming/arc/pointer_follower.h"
#include "aiming/arc/render_arc.h"
#include "aiming/arc/shooter.h"
#include "aiming/arc/trajectroy_simulation.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/physics3d/physics3d_types.h"

void registerArcTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    // RenderArc stands for the whole set: it is the first type added below, so finding it ends a
    // repeated call before any name is added twice.
    if (registry.find<RenderArc>()) return;
    // BallControls throws a 3D body.
    engine::registerPhysics3DTypes();

    using A = RenderArc;
    // The readOnly entries are values the component works out itself: lr and g in Awake,
    // radianAngle at each draw.
    registry.add<A>("RenderArc")
        .readOnly("lr", &A::lr)
        .field("velocity", &A::velocity)
        .field("angle", &A::angle)
        .field("resolution", &A::resolution)
        .readOnly("g", &A::g)
        .readOnly("radianAngle", &A::radianAngle)
        .method("RenderArcNow", &A::RenderArcNow);

    using T = TrajectroySimulation;
    // segmentScale can be written, but FixedUpdate overwrites it with distance as it steps the
    // path. hitObject goes through the accessor, whose raw pointer is wrapped in a Ref, while
    // _hitObject exposes the stored field.
    registry.add<T>("TrajectroySimulation")
        .field("sightLine", &T::sightLine)
        .field("player", &T::player)
        .field("targetMouse", &T::targetMouse)
        .field("playerVelocity", &T::playerVelocity)
        .field("playerSpeed", &T::playerSpeed)
        .field("arcHieght", &T::arcHieght)
        .field("segmentCount", &T::segmentCount)
        .field("segmentScale", &T::segmentScale)
        .readOnly("_hitObject", &T::_hitObject)
        .property<engine::Ref<engine::Collider2D>>(
            "hitObject", [](const T& t) { return engine::Ref<engine::Collider2D>(t.hitObject()); })
        .readOnly("distance", &T::distance);

    using B = BallControls;
    registry.add<B>("BallControls")
        .field("ball", &B::ball)
        .field("target", &B::target)
        .field("h", &B::h)
        .field("gravity", &B::gravity)
        .field("debugPath", &B::debugPath)
        .method("Launch", &B::Launch)
        .method("DrawPath", &B::DrawPath);

    using S = Shooter;
    registry.add<S>("Shooter")
        .field("splatter", &S::splatter)
        .readOnly("lineRenderer", &S::lineRenderer)
        .field("splatterLayer", &S::splatterLayer);

    registry.add<PointerFollower>("PointerFollower");
}

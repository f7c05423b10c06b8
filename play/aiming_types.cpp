/*
 * Makes the aiming and kicking components reachable by name through the global type registry.
 * registerAimingTypes adds the player, the touch controls, the key controls, the two kick
 * companions and the ball, each with its fields and callable methods. State that play itself
 * produces is exposed as read-only. Where a C++ method takes an object or a vector, the registered
 * name points at a variant that takes plain values. The FieldCodec specialization comes first
 * because C++ requires it to be declared before the registration of evtData makes use of it.
 */
#include "play/aiming_types.h"

#include "platform/anim/animator.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/ui/pointer_event.h"
#include "play/anim_indicator.h"
#include "play/companion.h"
#include "play/controls.h"
#include "play/football.h"
#include "play/key_controls.h"
#include "play/player_football.h"
#include "play/shooter_fields.h"

namespace engine {

/// The held pointer record, shown by the inspector as its live position; never scene data.
template <>
struct FieldCodec<std::shared_ptr<PointerEventData>> {
    static Json kind() { return "pointer"; }
    static Json write(const std::shared_ptr<PointerEventData>& p, WriteContext& w) {
        // No captured pointer is written as null, the one value that read accepts.
        if (!p) return nullptr;
        return Json{{"position", FieldCodec<Vector2>::write(p->position, w)},
                    {"pressed", p->pressed}};
    }
    static void read(const Json& j, std::shared_ptr<PointerEventData>&, ReadContext&) {
        // Null passes and leaves the target untouched, so a written empty record can be read back;
        // any other value is refused.
        if (!j.is_null()) throw FieldError("the pointer record is captured while playing");
    }
};

}  // namespace engine

void registerAimingTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    // PlayerFootball is the first type added below, so its presence stands for the whole set.
    if (registry.find<PlayerFootball>()) return;

    using P = PlayerFootball;
    // The builder is kept in a variable because addAimLineFields has to receive it partway through
    // the list.
    auto player = registry.add<P>("PlayerFootball");
    player.field("PlayerID", &P::PlayerID)
        .field("currentSelectedBall", &P::currentSelectedBall)
        .field("ballPlace", &P::ballPlace)
        .field("ballInstatiatePoint", &P::ballInstatiatePoint);
    orbitkick::addAimLineFields(player);
    player.readOnly("limtReflection", &P::limtReflection)
        .field("playerAnim", &P::playerAnim)
        .field("TargetColor", &P::TargetColor)
        .field("EnemyColor", &P::EnemyColor)
        .field("DefaultColor", &P::DefaultColor)
        .field("ReloadSound", &P::ReloadSound)
        .method("getPlayerID", &P::getPlayerID)
        .method("resetPlayer", &P::resetPlayer)
        .method("Ready", &P::Ready)
        .method("Fire", &P::Fire)
        .method("FireFx", &P::FireFx)
        // The pointer is given as screen pixels when called by name.
        .method("DrawLine", &P::DrawLineAt)
        .method("loadBall", &P::loadBall)
        // The marker is given as an object path when called by name.
        .method("setPlayer", &P::setPlayerAt);

    using C = Controls;
    // canFollow and evtData are read-only because presses and releases drive them. "BindPlayer"
    // resolves to BindPlayerAt, so a caller by name passes an object path.
    registry.add<C>("Controls")
        .field("containerCrossHairs", &C::containerCrossHairs)
        .field("targetCrosshair", &C::targetCrosshair)
        .field("errorCross", &C::errorCross)
        .field("defaultCrosshair", &C::defaultCrosshair)
        .readOnly("canFollow", &C::canFollow)
        .field("currentPlayer", &C::currentPlayer)
        .readOnly("evtData", &C::evtData)
        .field("RedColor", &C::RedColor)
        .field("GreenColor", &C::GreenColor)
        .field("BlueColor", &C::BlueColor)
        .method("BindPlayer", &C::BindPlayerAt)
        .method("resetControls", &C::resetControls)
        .method("ShowTarget", &C::ShowTarget);

    using K = KeyControls;
    registry.add<K>("KeyControls")
        .field("controls", &K::controls)
        .field("turnStepDeg", &K::turnStepDeg)
        .field("fineStepDeg", &K::fineStepDeg)
        .field("repeatDelaySec", &K::repeatDelaySec)
        .field("repeatSec", &K::repeatSec)
        .field("aimRadius", &K::aimRadius)
        .field("stickDeadZone", &K::stickDeadZone)
        .readOnly("aiming", &K::aiming)
        .readOnly("aimAngleDeg", &K::aimAngleDeg);

    registry.add<AnimIndicator>("AnimIndicator").method("KickIt", &AnimIndicator::KickIt);
    // The method name "Kick" has to match the message that AnimIndicator::KickIt sends up the
    // hierarchy.
    registry.add<Companion>("Companion")
        .field("anim", &Companion::anim)
        .method("Kick", &Companion::Kick);

    using F = football;
    auto ball = registry.add<F>("football");
    // Takes the same builder, as with the player, before the ball's own fields are added.
    orbitkick::addShotFlightFields(ball);
    // The ball computes c at the kick, and axis and angle on each update, so writes by name are
    // not offered for them. "Kick" resolves to KickAt, which takes the direction as two numbers.
    ball.field("sphere3D", &F::sphere3D)
        .field("ballRadius", &F::ballRadius)
        .readOnly("c", &F::c)
        .readOnly("axis", &F::axis)
        .readOnly("angle", &F::angle)
        .field("explosionFx", &F::explosionFx)
        .field("saveFx", &F::saveFx)
        .field("hitSound", &F::hitSound)
        .method("Kick", &F::KickAt)
        .method("hitFX", &F::hitFX);
}

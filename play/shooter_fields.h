#pragma once
// The fields every shooter has under the same names: the reflecting aim line (the kicking player
// and both gun characters) and the flight of a shot (the ball and both bullets). Declared once
// here; each type's registration adds the group where its own fields leave off.

#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"

namespace orbitkick {

/// The aim line: how it turns and eases, the rays it traces, its look and its shot sound.
template <class Shooter>
void addAimLineFields(engine::TypeBuilder<Shooter>& type) {
    using S = Shooter;
    type.field("sensitivity", &S::sensitivity)
        .readOnly("aimPoint", &S::aimPoint)
        .field("Infinity", &S::Infinity)
        .field("maxReflections", &S::maxReflections)
        .readOnly("currentReflections", &S::currentReflections)
        .readOnly("startPoint", &S::startPoint)
        .readOnly("Armdirection", &S::Armdirection)
        .readOnly("AimDirection", &S::AimDirection)
        .readOnly("Points", &S::Points)
        .field("defaultRayDistance", &S::defaultRayDistance)
        .field("lr", &S::lr)
        .field("CollideLayer", &S::CollideLayer)
        .readOnly("canShow", &S::canShow)
        .field("lerpDir", &S::lerpDir)
        .field("revertAngle", &S::revertAngle)
        .field("lineMaterial", &S::lineMaterial)
        .field("FireSound", &S::FireSound)
        .field("audioSource", &S::audioSource);
}

/// A shot's flight: launch speed, gravity, the push it gives, its lifetime and its body.
template <class Shot>
void addShotFlightFields(engine::TypeBuilder<Shot>& type) {
    using S = Shot;
    type.field("speed", &S::speed)
        .field("useGravity", &S::useGravity)
        .field("pushForce", &S::pushForce)
        .field("destroyTime", &S::destroyTime)
        .readOnly("myDirection", &S::myDirection)
        .field("rb", &S::rb);
}

}  // namespace orbitkick

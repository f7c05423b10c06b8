#include "aiming/legacy/legacy_types.h"

#include "aiming/legacy/tavrin_bullet.h"
#include "aiming/legacy/tavrin_game_controls.h"
#include "aiming/legacy/tavrin_player.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"

namespace Tavrin {

void registerLegacyTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    if (registry.find<Player>()) return;

    using P = Player;
    registry.add<P>("Tavrin.Player")
        .field("loadingGunName", &P::loadingGunName)
        .field("currentSelectedWeapon", &P::currentSelectedWeapon)
        .field("loadingBulletName", &P::loadingBulletName)
        .field("currentSelectedBullet", &P::currentSelectedBullet)
        .field("armPlayer", &P::armPlayer)
        .field("weaponPoint", &P::weaponPoint)
        .field("gunMuzzle", &P::gunMuzzle)
        .field("sensitivity", &P::sensitivity)
        .readOnly("aimPoint", &P::aimPoint)
        .field("Infinity", &P::Infinity)
        .field("maxReflections", &P::maxReflections)
        .readOnly("currentReflections", &P::currentReflections)
        .readOnly("startPoint", &P::startPoint)
        .readOnly("Armdirection", &P::Armdirection)
        .readOnly("AimDirection", &P::AimDirection)
        .readOnly("Points", &P::Points)
        .field("defaultRayDistance", &P::defaultRayDistance)
        .field("lr", &P::lr)
        .field("CollideLayer", &P::CollideLayer)
        .readOnly("canShow", &P::canShow)
        .field("mats", &P::mats)
        .field("lerpDir", &P::lerpDir)
        .field("revertAngle", &P::revertAngle)
        .field("lineMaterial", &P::lineMaterial)
        .field("FireSound", &P::FireSound)
        .field("audioSource", &P::audioSource)
        .method("loadGun", &P::loadGun)
        .method("loadBullet", &P::loadBullet)
        .method("Fire", &P::Fire)
        .method("FireFx", &P::FireFx)
        // The pointer is given as screen pixels when called by name.
        .method("DrawLine", &P::DrawLineAt);

    using B = Bullet;
    registry.add<B>("Tavrin.Bullet")
        .field("speed", &B::speed)
        .field("useGravity", &B::useGravity)
        .field("pushForce", &B::pushForce)
        .field("destroyTime", &B::destroyTime)
        .readOnly("myDirection", &B::myDirection)
        .field("rb", &B::rb)
        .field("splatParticleFx", &B::splatParticleFx)
        .field("hitSound", &B::hitSound)
        .field("splatSound", &B::splatSound)
        .field("audioSource", &B::audioSource)
        .method("Fire", &B::FireAt)
        .method("hitFX", &B::hitFX)
        .method("splatFx", &B::splatFx);

    using C = GameControls;
    registry.add<C>("Tavrin.GameControls")
        .field("crosshair", &C::crosshair)
        .readOnly("canFollow", &C::canFollow)
        .field("currentPlayer", &C::currentPlayer)
        // The live pointer record is shown as its position; it is never scene data.
        .property<engine::Vector2>("evtData", [](const C& c) {
            return c.evtData ? c.evtData->position : engine::Vector2{};
        });
}

}  // namespace Tavrin

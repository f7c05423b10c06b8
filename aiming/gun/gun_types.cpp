#include "aiming/gun/gun_types.h"

#include "aiming/gun/bullet.h"
#include "aiming/gun/gun_range_driver.h"
#include "aiming/gun/player_controler.h"
#include "level/enemy.h"
#include "level/target_type_names.h"
#include "platform/core/reference_fields.h"
#include "platform/core/reflection.h"
#include "platform/ui/text.h"

void registerGunTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    if (registry.find<PlayerControler>()) return;

    using P = PlayerControler;
    registry.add<P>("PlayerControler")
        .field("PlayerID", &P::PlayerID)
        .field("currentSelectedWeapon", &P::currentSelectedWeapon)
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
        .field("nextBulletType", &P::nextBulletType)
        .field("lineMaterial", &P::lineMaterial)
        .field("OrangeMaterial", &P::OrangeMaterial)
        .field("PurpleMaterial", &P::PurpleMaterial)
        .field("GreenMaterial", &P::GreenMaterial)
        .field("FireSound", &P::FireSound)
        .field("ReloadSound", &P::ReloadSound)
        .field("audioSource", &P::audioSource)
        .method("getPlayerID", &P::getPlayerID)
        .method("resetPlayer", &P::resetPlayer)
        // The marker is given as an object path when called by name.
        .method("setPlayer", &P::setPlayerAt)
        .method("loadGun", &P::loadGun)
        .method("loadBullet", &P::loadBullet)
        // The pointer is given as screen pixels when called by name.
        .method("DrawLine", &P::DrawLineAt)
        .method("Fire", &P::Fire)
        .method("FireFx", &P::FireFx);

    using B = Bullet;
    registry.add<B>("Bullet")
        .field("typeOfBullet", &B::typeOfBullet)
        .field("speed", &B::speed)
        .field("useGravity", &B::useGravity)
        .field("pushForce", &B::pushForce)
        .field("destroyTime", &B::destroyTime)
        .readOnly("myDirection", &B::myDirection)
        .field("rb", &B::rb)
        .field("splatParticleFx", &B::splatParticleFx)
        .field("hitSound", &B::hitSound)
        .field("splatSound", &B::splatSound)
        .method("Fire", &B::FireAt)
        .method("hitFX", &B::hitFX)
        .method("splatFx", &B::splatFx);

    using D = GunRangeDriver;
    registry.add<D>("GunRangeDriver")
        .field("player", &D::player)
        .field("spot", &D::spot)
        .field("face", &D::face)
        .field("bulletTypes", &D::bulletTypes)
        .field("bulletIndex", &D::bulletIndex)
        .field("bulletLabel", &D::bulletLabel)
        .field("crosshair", &D::crosshair)
        .field("targets", &D::targets)
        .readOnly("canFollow", &D::canFollow)
        .method("cycleBullet", &D::cycleBullet)
        .method("loadedBulletName", &D::loadedBulletName);
}

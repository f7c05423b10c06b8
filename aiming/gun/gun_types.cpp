/*
 * Describes the gun classes to the global type registry, so their fields and methods can be
 * reached by name. The shared base is a separate function because the other gun character
 * registers on top of it too. Some names are bound to variants taking plain numbers or a path in
 * place of engine objects.
 */
#include "aiming/gun/gun_types.h"

#include "aiming/gun/bullet.h"
#include "aiming/gun/gun_range_driver.h"
#include "aiming/gun/player_controler.h"
#include "level/enemy.h"
#include "level/target_type.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"
#include "play/shooter_fields.h"

void registerGunShooterType() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    // Both gun characters' registrations call this, so whichever runs second must find the type
    // present and leave it alone.
    if (registry.find<orbitkick::GunShooter>()) return;

    using G = orbitkick::GunShooter;
    auto shooter = registry.add<G>("GunShooter").baseOnly();
    shooter.field("currentSelectedWeapon", &G::currentSelectedWeapon)
        .field("currentSelectedBullet", &G::currentSelectedBullet)
        .field("armPlayer", &G::armPlayer)
        .field("weaponPoint", &G::weaponPoint)
        .field("gunMuzzle", &G::gunMuzzle)
        .field("mats", &G::mats);
    orbitkick::addAimLineFields(shooter);
    // The pointer is given as screen pixels when called by name.
    shooter.method("DrawLine", &G::DrawLineAt).method("FireFx", &G::FireFx);
}

void registerGunTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    // PlayerControler stands for all three types here, since they are added together below.
    if (registry.find<PlayerControler>()) return;
    // The base goes in first because PlayerControler is added with GunShooter as its base.
    registerGunShooterType();

    using P = PlayerControler;
    registry.add<P, orbitkick::GunShooter>("PlayerControler")
        .field("PlayerID", &P::PlayerID)
        .field("nextBulletType", &P::nextBulletType)
        .field("OrangeMaterial", &P::OrangeMaterial)
        .field("PurpleMaterial", &P::PurpleMaterial)
        .field("GreenMaterial", &P::GreenMaterial)
        .field("ReloadSound", &P::ReloadSound)
        .method("getPlayerID", &P::getPlayerID)
        .method("resetPlayer", &P::resetPlayer)
        // The marker is given as an object path when called by name.
        .method("setPlayer", &P::setPlayerAt)
        .method("loadGun", &P::loadGun)
        .method("loadBullet", &P::loadBullet)
        .method("Fire", &P::Fire);

    using B = Bullet;
    // Kept in a variable so the shared flight fields can be added between the bullet's own fields.
    auto bullet = registry.add<B>("Bullet");
    bullet.field("typeOfBullet", &B::typeOfBullet);
    orbitkick::addShotFlightFields(bullet);
    bullet.field("splatParticleFx", &B::splatParticleFx)
        .field("hitSound", &B::hitSound)
        .field("splatSound", &B::splatSound)
        .method("Fire", &B::FireAt)
        .method("hitFX", &B::hitFX)
        .method("splatFx", &B::splatFx);

    using D = GunRangeDriver;
    // A bulletIndex written by name loads nothing by itself; the next load wraps it, so 7 with
    // three types becomes 1. canFollow is read-only because the pointer handlers own it.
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

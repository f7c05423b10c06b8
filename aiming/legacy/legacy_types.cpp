/*
 * Registers the legacy shooter under dotted names, which keep its Bullet apart from the gun
 * range's type of the same class name. The player builds on the shared gun base, while the bullet
 * takes the common flight fields through a helper.
 */
#include "aiming/legacy/legacy_types.h"

#include "aiming/gun/gun_types.h"
#include "aiming/legacy/tavrin_bullet.h"
#include "aiming/legacy/tavrin_game_controls.h"
#include "aiming/legacy/tavrin_player.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "play/shooter_fields.h"

namespace Tavrin {

void registerLegacyTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    if (registry.find<Player>()) return;
    // Safe in either order with registerGunTypes, because the base registration returns early when
    // already done.
    registerGunShooterType();

    using P = Player;
    // Lists just what this class adds; aim and gun fields come from the base.
    registry.add<P, orbitkick::GunShooter>("Tavrin.Player")
        .field("loadingGunName", &P::loadingGunName)
        .field("loadingBulletName", &P::loadingBulletName)
        .method("loadGun", &P::loadGun)
        .method("loadBullet", &P::loadBullet)
        .method("Fire", &P::Fire);

    using B = Bullet;
    auto bullet = registry.add<B>("Tavrin.Bullet");
    orbitkick::addShotFlightFields(bullet);
    bullet.field("splatParticleFx", &B::splatParticleFx)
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
            // With no record held this gives (0, 0), which looks the same as a pointer at that
            // position.
            return c.evtData ? c.evtData->position : engine::Vector2{};
        });
}

}  // namespace Tavrin

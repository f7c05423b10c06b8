/*
 * Builds the gun and bullet paths from two name fields, by default "Weapons/Demo 1/Model/Gun" for
 * the gun, and launches a bullet copy per shot.
 */
#include "aiming/legacy/tavrin_player.h"

#include "aiming/legacy/tavrin_bullet.h"
#include "platform/core/world.h"

namespace Tavrin {

void Player::Start() {
    loadGun();
    loadBullet();
}

void Player::loadGun() {
    spawnGun("Weapons/" + loadingGunName + "/Model/Gun");
}

void Player::loadBullet() {
    takeBullet("Weapons/" + loadingGunName + "/Bullets/" + loadingBulletName, lineMaterial);
}

void Player::Fire() {
    engine::GameObject& copy = spawnBulletCopy();
    auto* bullet = copy.GetComponent<Bullet>();
    if (!bullet) {
        // The copy has already been spawned, so it is destroyed before the throw.
        world().Destroy(copy);
        throw engine::NullReference("bullet '" + copy.name() + "' has no Tavrin.Bullet");
    }
    bullet->Fire(lerpDir.normalized());
    FireFx();
}

}  // namespace Tavrin

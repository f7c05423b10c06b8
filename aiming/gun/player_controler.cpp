/*
 * Adds placement, weapon choice and launching to the shared gun base. The store's selected weapon
 * name builds the template paths for both gun and bullet. Fire needs loadGun first for a muzzle
 * and loadBullet for a template; the base throws if either is absent.
 */
#include "aiming/gun/player_controler.h"

#include "aiming/gun/bullet.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "store/game_store.h"

using engine::Vector3;

void PlayerControler::resetPlayer() {
    world().Destroy(gameObject());
}

void PlayerControler::setPlayer(const engine::GameObject& pos, const std::string& face) {
    Vector3 spot = pos.transform().localPosition();
    Vector3 size = pos.transform().localScale();
    // Depth is fixed at 0 and the z scale at 1, whatever the marker holds.
    transform().setPosition({spot.x, spot.y, 0.0f});
    transform().setLocalScale({size.x, size.y, 1.0f});
    // The match is exact: any other text, even "right", counts as facing left and makes the arm
    // point away from the finger.
    revertAngle = face != "Right";
}

void PlayerControler::setPlayerAt(const std::string& markerPath, std::string face) {
    engine::GameObject* marker = world().findPath(markerPath);
    if (!marker) throw engine::NullReference("no marker at '" + markerPath + "'");
    setPlayer(*marker, face);
}

std::string PlayerControler::selectedWeaponName() const {
    StoreManagement::GameStore* store = StoreManagement::GameStore::Instance(world());
    if (!store) throw engine::NullReference("no GameStore in the scene");
    return store->getSelectedWeaponName();
}

void PlayerControler::loadGun() {
    spawnGun("Weapons/" + selectedWeaponName() + "/Model/Gun");
}

void PlayerControler::loadBullet(StoreManagement::TargetType type) {
    const std::string name(StoreManagement::targetTypeName(type));
    const std::string path = "Weapons/" + selectedWeaponName() + "/Bullets/" + name;
    // No planet is called so today; the looks stay for bullet kinds that may be.
    if (name == "Orange")
        lineMaterial = OrangeMaterial;
    else if (name == "Purple")
        lineMaterial = PurpleMaterial;
    else if (name == "Green")
        lineMaterial = GreenMaterial;
    // When no name above matches, lineMaterial keeps its earlier value, so the line's look carries
    // over.
    takeBullet(path, lineMaterial);
}

void PlayerControler::Fire() {
    engine::GameObject& copy = spawnBulletCopy();
    auto* bullet = copy.GetComponent<Bullet>();
    if (!bullet) {
        // The copy is already in the world by now, so it is removed before the throw.
        world().Destroy(copy);
        throw engine::NullReference("bullet '" + copy.name() + "' has no Bullet");
    }
    // The shot follows the smoothed aim the line showed, not the raw finger direction.
    bullet->Fire(lerpDir.normalized());
    // Reached after the launch, so a failed spawn makes no shot sound.
    FireFx();
}

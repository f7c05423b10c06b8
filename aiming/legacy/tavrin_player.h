#pragma once
// The standalone gun character of the legacy shooter: the gun folder and bullet name are fixed
// in its fields, it arms itself at start, and it aims and fires exactly like the gun character
// of the game (the same arm turn and reflecting aim line).

#include <string>

#include "aiming/gun/gun_shooter.h"

namespace Tavrin {

/// A gun character that loads "Weapons/<loadingGunName>" by itself.
class Player : public orbitkick::GunShooter {
  public:
    /// Folder of the gun under "Weapons/".
    std::string loadingGunName = "Demo 1";
    /// Name of the bullet template in the gun's "/Bullets/" folder.
    std::string loadingBulletName = "Bullet 1";

    /// Spawns "Weapons/<loadingGunName>/Model/Gun" under the weapon point and finds its muzzle.
    void loadGun();
    /// Loads "Weapons/<loadingGunName>/Bullets/<loadingBulletName>" and applies `lineMaterial`.
    void loadBullet();
    /// Spawns a bullet at the muzzle and launches it along the smoothed aim; plays the shot.
    void Fire();

    /// Arms itself: `loadGun`, then `loadBullet`.
    void Start() override;
};

}  // namespace Tavrin

#pragma once
// The gun-shooter character: a gun on a turning arm instead of a ball at the foot. It is placed
// like the kicking player, armed with the selected weapon's gun and a bullet type, shows the
// same reflecting aim line (bouncing at full length, without warning colours) and fires Bullets
// along the smoothed aim. Nothing in the level flow drives it; a scene's driver does.

#include <cstdint>
#include <string>

#include "aiming/gun/gun_shooter.h"
#include "level/target_type.h"

/// A player character that shoots planet-typed bullets.
class PlayerControler : public orbitkick::GunShooter {
  public:
    /// Returned by `getPlayerID`; nothing else reads it.
    std::int32_t PlayerID = 0;
    /// Not read.
    std::string nextBulletType;
    /// Alternative line looks for the bullet type names "Orange", "Purple" and "Green".
    engine::MaterialRef OrangeMaterial;
    engine::MaterialRef PurpleMaterial;
    engine::MaterialRef GreenMaterial;
    /// Not used.
    engine::AudioClipRef ReloadSound;

    /// `PlayerID`.
    std::int32_t getPlayerID() const { return PlayerID; }
    /// Destroys the character's own object.
    void resetPlayer();
    /// Places the character on `pos` (its local position and scale), facing `face`.
    void setPlayer(const engine::GameObject& pos, const std::string& face);
    /// The same with the marker named by its object path, for calls by name.
    void setPlayerAt(const std::string& markerPath, std::string face);
    /// Spawns the selected weapon's gun model under `weaponPoint` and finds its muzzle. A second
    /// call adds another model and moves the muzzle to it.
    void loadGun();
    /// Loads the selected weapon's bullet template of type `type` and sets the line's material.
    void loadBullet(StoreManagement::TargetType type);
    /// Spawns a bullet at the muzzle and launches it along the smoothed aim; plays the shot.
    void Fire();

  private:
    /// The selected weapon's name, from the store.
    std::string selectedWeaponName() const;
};

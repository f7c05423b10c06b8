#pragma once
// Registration of the gun shooter: the character, its bullet and the range's driver.

/// Registers GunShooter, the base both gun characters share their fields and operations from
/// (idempotent); no scene places it on its own.
void registerGunShooterType();

/// Registers PlayerControler, Bullet and GunRangeDriver (idempotent).
void registerGunTypes();

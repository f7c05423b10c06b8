#pragma once
// Registration of the gun shooter: the character, its bullet and the range's driver.

/// Registers PlayerControler, Bullet and GunRangeDriver (idempotent).
void registerGunTypes();

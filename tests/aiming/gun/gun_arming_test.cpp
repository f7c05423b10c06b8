// Arming and firing the gun character: the selected weapon's gun model and muzzle, the bullet
// templates of every weapon and planet, the line's material, and the shot.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "aiming/gun/bullet.h"
#include "gun_fixture.h"
#include "level/target_type.h"
#include "platform/audio/components/audio_source.h"
#include "platform/core/transform.h"
#include "platform/physics/components/rigidbody2d.h"
#include "store/game_store.h"

namespace guntest {
namespace {

using engine::Vector2;
using StoreManagement::TargetType;

// The order is that of the store's weapons, since the position in this array is passed to
// setSelectedWeapon. The names are also folder names, spaces included, as in "Weapons/Ray
// Gun/Bullets/Venus".
constexpr std::array<const char*, 4> kWeapons = {"Blaster", "Ray Gun", "Plasma Cannon",
                                                 "Star Launcher"};
constexpr std::array<TargetType, 7> kPlanets = {
    TargetType::Mercury, TargetType::Venus,   TargetType::Earth, TargetType::Mars,
    TargetType::Jubiter, TargetType::Neptune, TargetType::Pluto};

// Adds access to the store, the weapon point and the live bullets to the bare gunner scene. Tests
// select a weapon, then call loadGun, loadBullet and Fire in that order, setting lerpDir by hand
// instead of aiming.
class GunArming : public GunTest {
  protected:
    StoreManagement::GameStore& store() {
        return *StoreManagement::GameStore::Instance(play.world);
    }
    engine::GameObject& weaponPoint() { return *play.world.findPath("Gunner/Arm/WeaponPoint"); }
    /// The live bullets of the world.
    std::vector<Bullet*> bullets() {
        // Bullets marked for destruction are left out, so a count taken before and after Fire
        // differs by the new shot alone.
        std::vector<Bullet*> out;
        for (Bullet* b : play.world.FindObjectsOfType<Bullet>())
            if (!b->isBeingDestroyed()) out.push_back(b);
        return out;
    }
};

TEST_F(GunArming, EveryWeaponHasAGunWithAMuzzleAndABulletOfEveryPlanet) {
    for (std::size_t w = 0; w < kWeapons.size(); ++w) {
        SCOPED_TRACE(kWeapons[w]);
        store().setSelectedWeapon(static_cast<int>(w));
        ASSERT_EQ(store().getSelectedWeaponName(), kWeapons[w]);
        // The weapon has to be selected first. The guns of earlier rounds stay under the weapon
        // point, so the checks go through currentSelectedWeapon and not through the child count.
        gunner->loadGun();
        engine::GameObject* gun = gunner->currentSelectedWeapon.get();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->transform().parent(), &weaponPoint().transform());
        ASSERT_TRUE(gunner->gunMuzzle);
        // The muzzle is the second child of the gun model, so the order of the children in each
        // weapon's template matters.
        EXPECT_EQ(gunner->gunMuzzle.get(), &gun->transform().GetChild(1)->gameObject());
        EXPECT_TRUE(near(gunner->startPoint, gunner->gunMuzzle->transform().position().xy()));
        // The muzzle is ahead of the hand, where the barrel ends.
        EXPECT_GT(gunner->startPoint.x, weaponPoint().transform().position().x);

        // Stands in for aiming: Fire takes the shot's direction from lerpDir.
        gunner->lerpDir = {1.0f, 0.0f};
        for (TargetType planet : kPlanets) {
            const std::string name(StoreManagement::targetTypeName(planet));
            SCOPED_TRACE(name);
            gunner->loadBullet(planet);
            EXPECT_EQ(gunner->currentSelectedBullet.path,
                      "Weapons/" + std::string(kWeapons[w]) + "/Bullets/" + name);
            const std::size_t before = bullets().size();
            gunner->Fire();
            auto live = bullets();
            ASSERT_EQ(live.size(), before + 1);
            // Each round destroys its bullet and runs a frame, so this is the sole live bullet and
            // its place in the list does not matter.
            Bullet& shot = *live.back();
            EXPECT_EQ(shot.typeOfBullet, planet);
            EXPECT_TRUE(near(shot.transform().position().xy(), gunner->startPoint));
            ASSERT_TRUE(shot.rb);
            EXPECT_EQ(shot.rb->gravityScale(), 0.0f);
            EXPECT_TRUE(near(shot.myDirection, {1.0f, 0.0f}));
            // Frames must pass before the velocity is read, as the launch takes effect when the
            // physics runs.
            play.frames(2);
            EXPECT_GT(shot.rb->velocity().x, 1.0f) << "launched along the aim";
            EXPECT_NEAR(shot.rb->velocity().y, 0.0f, 1e-3f);
            EXPECT_NE(shot.rb->angularVelocity(), 0.0f) << "and spinning";
            // Out of the way of the next one.
            play.world.Destroy(shot.gameObject());
            play.frames(1);
        }
    }
}

TEST_F(GunArming, ASecondLoadGunAddsAModelAndMovesTheMuzzleToIt) {
    gunner->loadGun();
    engine::GameObject* first = gunner->currentSelectedWeapon.get();
    gunner->loadGun();
    engine::GameObject* second = gunner->currentSelectedWeapon.get();
    // Also rules out that both are null, so the checks that follow have a real second gun to look
    // at.
    ASSERT_NE(first, second);
    EXPECT_EQ(weaponPoint().transform().childCount(), 2u) << "the earlier gun stays";
    EXPECT_EQ(gunner->gunMuzzle.get(), &second->transform().GetChild(1)->gameObject());
}

TEST_F(GunArming, TheGunKeepsItsTemplatePlacementUnderTheWeaponPoint) {
    gunner->transform().setPosition({3.0f, -1.0f, 0.0f});
    gunner->loadGun();
    engine::Transform& gun = gunner->currentSelectedWeapon->transform();
    // Weapons/Blaster/Model/Gun sits with its grip at the hand, at 0.8 of its picture's size.
    EXPECT_NEAR(gun.localPosition().x, 0.104f, 1e-4f);
    EXPECT_NEAR(gun.localPosition().y, 0.112f, 1e-4f);
    EXPECT_NEAR(gun.localScale().x, 0.8f, 1e-6f);
    // The position adds up along the hierarchy: x is 3 for the character, 0.4 for the weapon point
    // and 0.104 for the gun, 3.504 in all; y is -1 + 0.112 = -0.888.
    EXPECT_TRUE(near(gun.position().xy(), {3.0f + 0.4f + 0.104f, -1.0f + 0.112f}));
}

TEST_F(GunArming, LoadBulletPutsTheLineMaterialFirstOnTheLine) {
    gunner->loadGun();
    gunner->loadBullet(TargetType::Neptune);
    ASSERT_FALSE(gunner->mats.empty());
    // Position 0 is checked in both the gunner's own list and the renderer's, because a change to
    // `mats` shows on the line only once it is handed over.
    EXPECT_EQ(gunner->mats[0], gunner->lineMaterial);
    ASSERT_FALSE(line->sharedMaterials().empty());
    EXPECT_EQ(line->sharedMaterials()[0], gunner->lineMaterial);
}

TEST_F(GunArming, FiringPlaysTheShotAndTheBulletEndsAfterItsLifetime) {
    gunner->loadGun();
    gunner->loadBullet(TargetType::Mars);
    // An aim of length 3, so that a direction passed on without normalising would show up as (0,
    // 3).
    gunner->lerpDir = {0.0f, 3.0f};
    gunner->Fire();
    ASSERT_EQ(bullets().size(), 1u);
    engine::Ref<Bullet> shot(bullets()[0]);
    EXPECT_TRUE(near(shot->myDirection, {0.0f, 1.0f})) << "the aim, normalised";
    EXPECT_TRUE(gunner->audioSource->isPlaying());
    // The two waits end 0.1 s before and 0.1 s after destroyTime, which pins the end of the bullet
    // to that span.
    play.seconds(shot->destroyTime - 0.1f);
    EXPECT_TRUE(shot);
    play.seconds(0.2f);
    EXPECT_FALSE(shot);
}

TEST_F(GunArming, FiringBeforeArmingIsRefusedAndSpawnsNothing) {
    EXPECT_THROW(gunner->Fire(), engine::NullReference);
    // Arming takes two steps. After loadGun the muzzle exists and the bullet template is still
    // missing, so the second refusal covers a different gap from the first.
    gunner->loadGun();
    EXPECT_THROW(gunner->Fire(), engine::NullReference) << "a gun but no bullet";
    EXPECT_TRUE(bullets().empty());
}

TEST_F(GunArming, AGunWithoutASelectedWeaponFolderIsAClearError) {
    // The weapon's name in the store is what the template path is built from, so renaming the item
    // leads loadGun to a folder that does not exist.
    store().storeData.totalCategories.at(1).totalItems.at(0).Name = "No Such Gun";
    store().setSelectedWeapon(0);
    try {
        gunner->loadGun();
        FAIL() << "expected an error";
    } catch (const engine::NullReference& e) {
        // The message has to name the full path that was looked for, so that a wrong item name can
        // be found from the error alone.
        EXPECT_NE(std::string(e.what()).find("Weapons/No Such Gun/Model/Gun"), std::string::npos);
    }
    EXPECT_FALSE(gunner->gunMuzzle);
}

TEST_F(GunArming, ResetPlayerRemovesTheCharacterWithItsGun) {
    gunner->loadGun();
    // Both references are taken before the reset. Afterwards `gunner` points to a destroyed
    // component and must not be used, while a Ref can still be asked.
    engine::Ref<engine::GameObject> gun = gunner->currentSelectedWeapon;
    engine::Ref<PlayerControler> self(gunner);
    gunner->resetPlayer();
    play.frames(1);
    EXPECT_FALSE(self);
    EXPECT_FALSE(gun);
}

}  // namespace
}  // namespace guntest

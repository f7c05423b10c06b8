// The gun-level scene as a person plays it: the driver arms the character with the selected
// weapon, the mouse aims and fires, the keys change the bullet type, and the range's targets
// react to the right and the wrong planet.

#include <gtest/gtest.h>

#include <string>

#include "aiming/gun/bullet.h"
#include "aiming/gun/gun_range_driver.h"
#include "aiming/gun/player_controler.h"
#include "gun_fixture.h"
#include "level/enemy.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

namespace guntest {
namespace {

using engine::Vector2;

// Works on the scene file itself rather than on the bare gunner, and drives it through the pointer
// and the keys. Checks read the character, the driver and the targets directly.
class GunLevelScene : public ::testing::Test {
  protected:
    GunLevelScene()
        : play((registerGunTestTypes(),
                std::string("GunLevel-") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        play.loadScene("scenes/gun-level.scene.json");
        // These frames come before the lookups, and the first test checks the placed and armed
        // character without running any more of them.
        play.frames(2);
        gunner = play.world.FindObjectOfType<PlayerControler>();
        driver = play.world.FindObjectOfType<GunRangeDriver>();
    }

    Enemy& target(const std::string& planet) {
        return *play.world.findPath("Range/Targets/" + planet)->GetComponent<Enemy>();
    }
    Vector2 at(const std::string& planet) { return target(planet).transform().position().xy(); }
    // Press and release get a frame each, so two calls with the same key count as two separate
    // presses.
    void key(engine::Key k) {
        play.input->keyDown(k);
        play.frames(1);
        play.input->keyUp(k);
        play.frames(1);
    }
    /// Holds the pointer on `worldPoint` for `holdSec`, then releases it there.
    void shootAt(Vector2 worldPoint, float holdSec = 2.0f) {
        play.press(play.screenOf(worldPoint));
        // The aim eases towards the pointer, so the hold gives the arm time to come round before
        // the release fires. A shorter hold will do when the arm already points the right way.
        play.seconds(holdSec);
        play.release(play.screenOf(worldPoint));
    }
    int liveBullets() {
        int n = 0;
        for (Bullet* b : play.world.FindObjectsOfType<Bullet>()) n += b->isBeingDestroyed() ? 0 : 1;
        return n;
    }
    bool exceptionLogged() const {
        // rfind with position 0 can match only at the start of the line, so this finds lines that
        // begin with "Exception", not those that mention it.
        for (const std::string& line : play.logLines)
            if (line.rfind("Exception", 0) == 0) return true;
        return false;
    }

    playtest::PlayWorld play;
    PlayerControler* gunner = nullptr;
    GunRangeDriver* driver = nullptr;
};

TEST_F(GunLevelScene, TheDriverPlacesAndArmsTheCharacterWithTheSelectedWeapon) {
    ASSERT_NE(gunner, nullptr);
    ASSERT_NE(driver, nullptr);
    EXPECT_FALSE(exceptionLogged()) << play.logLines.back();
    EXPECT_TRUE(near(gunner->transform().position().xy(), {-6.0f, -1.15f}));
    ASSERT_TRUE(gunner->gunMuzzle);
    EXPECT_EQ(gunner->currentSelectedWeapon->transform().parent()->gameObject().name(),
              "WeaponPoint");
    EXPECT_EQ(gunner->currentSelectedBullet.path, "Weapons/Blaster/Bullets/Mars");
    EXPECT_EQ(driver->bulletLabel->text, "Bullet: Mars");
    EXPECT_FALSE(driver->crosshair->activeSelf());
}

TEST_F(GunLevelScene, KeysCycleTheBulletTypeBothWaysAndWrapRound) {
    // The type starts at Mars. Right leads to Venus, Space goes on to Earth, and three times Left
    // passes Venus and Mars and wraps round to Pluto.
    key(engine::Key::Right);
    EXPECT_EQ(gunner->currentSelectedBullet.path, "Weapons/Blaster/Bullets/Venus");
    key(engine::Key::Space);
    EXPECT_EQ(driver->loadedBulletName(), "Earth");
    key(engine::Key::Left);
    key(engine::Key::Left);
    key(engine::Key::Left);
    EXPECT_EQ(driver->loadedBulletName(), "Pluto") << "wrapped back past the first";
    EXPECT_EQ(driver->bulletLabel->text, "Bullet: Pluto");
}

TEST_F(GunLevelScene, TheRightPlanetDefeatsATargetAndTheWrongOneMakesItLaugh) {
    // Jubiter stands in open view above the ledge: first a Mars bullet, then a Jubiter one.
    shootAt(at("Jubiter"));
    EXPECT_EQ(liveBullets(), 1);
    EXPECT_FALSE(driver->crosshair->activeSelf());
    // Waits at most 90 frames, 1.5 s, for the bullet to end, and the next check makes sure that it
    // did and the wait did not simply run out.
    for (int i = 0; i < 90 && liveBullets() > 0; ++i) play.frames(1);
    EXPECT_EQ(liveBullets(), 0);
    EXPECT_TRUE(play.logged("Laughed"));
    EXPECT_FALSE(target("Jubiter").isDead);

    // Four steps on from Mars, by way of Venus and Earth, reach Jubiter; the assertion guards the
    // shot below against a change in the order.
    for (int i = 0; i < 4; ++i) key(engine::Key::Right);
    ASSERT_EQ(driver->loadedBulletName(), "Jubiter");
    // The target has not moved out of aim since the first shot, so half a second of holding is
    // enough.
    shootAt(at("Jubiter"), 0.5f);
    for (int i = 0; i < 90 && liveBullets() > 0; ++i) play.frames(1);
    EXPECT_TRUE(target("Jubiter").isDead);
    EXPECT_FALSE(exceptionLogged());
}

TEST_F(GunLevelScene, WhileHeldTheLineAndCrosshairFollowThePointerAndTheReleaseHidesThem) {
    play.press(play.screenOf({0.0f, 2.0f}));
    EXPECT_TRUE(driver->crosshair->activeSelf());
    play.seconds(1.0f);
    EXPECT_TRUE(gunner->lr->enabled());
    EXPECT_GE(gunner->Points.size(), 2u);
    EXPECT_TRUE(near(driver->crosshair->transform().position().xy(), {0.0f, 2.0f}, 0.02f));
    EXPECT_GT(gunner->armPlayer->transform().rotation().zDegrees(), 0.0f) << "turned up";
    play.release(play.screenOf({0.0f, 2.0f}));
    // Taken after the release, so the comparison below covers only what happens while nothing is
    // held.
    const float armAngle = gunner->armPlayer->transform().rotation().zDegrees();
    // Moves the pointer far below the old aim without pressing. An arm that still followed it
    // would turn visibly within the five frames.
    play.move(play.screenOf({0.0f, -4.0f}));
    play.frames(5);
    EXPECT_FALSE(gunner->lr->enabled());
    EXPECT_EQ(gunner->armPlayer->transform().rotation().zDegrees(), armAngle);
}

TEST_F(GunLevelScene, WhenEveryTargetIsDownTheyAllComeBack) {
    for (const char* planet : {"Mars", "Venus", "Earth", "Neptune", "Jubiter"}) {
        // Calls the hit reaction directly, so the test needs no shots and no matching bullets. All
        // five are hit, since the return is expected once the whole range is down.
        target(planet).OnHitted();
    }
    // Long enough for the hit targets to hide and for the range to bring them back, after which
    // each must be active again.
    play.seconds(3.1f);
    for (const char* planet : {"Mars", "Venus", "Earth", "Neptune", "Jubiter"})
        EXPECT_TRUE(target(planet).gameObject().activeSelf()) << planet;
}

}  // namespace
}  // namespace guntest

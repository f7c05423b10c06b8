/*
 * Builds a small world from a scene held as text and gives tests the handles to drive the gun
 * character in it without a loaded gun or real input. The constructor registers the component
 * types, loads the scene, looks up the character, its arm and its line, and runs one frame. A line
 * test then typically sets a muzzle with bareMuzzle, fixes the aim with holdAim, calls trace for a
 * frame and reads the result through points or armAngle.
 */
#include "gun_fixture.h"

#include <cmath>

#include "aiming/gun/gun_types.h"
#include "aiming/legacy/legacy_types.h"
#include "platform/core/transform.h"
#include "platform/physics/components/box_collider2d.h"
#include "platform/physics/layers.h"

namespace guntest {

namespace {
// The constructor finds objects by the paths "Gunner" and "Gunner/Arm", and the component's fields
// refer to the same names, so a rename has to be made in all of these places. The line starts
// disabled.
const char* kGunnerScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera"}]},
  {"name": "GameStore", "components": [{"type": "GameStore"}]},
  {"name": "Gunner",
   "components": [
     {"type": "PlayerControler", "fields": {
        "armPlayer": "Gunner/Arm", "weaponPoint": "Gunner/Arm/WeaponPoint",
        "CollideLayer": ["Default", "Target", "Enemy", "Hurdle"],
        "lineMaterial": {"name": "GunLine"}, "FireSound": "sound/whoosh", "audioSource": "Gunner"}},
     {"type": "AudioSource"}],
   "children": [
     {"name": "Arm", "components": [{"type": "LineRenderer", "enabled": false}],
      "children": [{"name": "WeaponPoint", "position": [0.4, 0, 0]}]}]}
]})";
}  // namespace

void registerGunTestTypes() {
    playtest::registerPlayTypes();
    registerGunTypes();
    Tavrin::registerLegacyTypes();
}

// The comma operator runs the registration before `play` is constructed and then yields its name,
// made of suite and test, for example "GunArming-FiringBeforeArmingIsRefusedAndSpawnsNothing".
GunTest::GunTest()
    : play(
          (registerGunTestTypes(),
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    play.loadSceneText(kGunnerScene);
    gunner = play.world.findPath("Gunner")->GetComponent<PlayerControler>();
    arm = play.world.findPath("Gunner/Arm");
    line = arm->GetComponent<engine::LineRenderer>();
    // One frame so that the frame time is the game's 1/60 s and the store has started.
    play.frames(1);
}

engine::GameObject& GunTest::box(const std::string& name, engine::Vector2 centre,
                                 engine::Vector2 size, const std::string& layer) {
    return play.box(name, centre, size, layer);
}

void GunTest::bareMuzzle() {
    gunner->gunMuzzle.reset(arm);
}

void GunTest::holdAim(engine::Vector2 aim) {
    gunner->sensitivity = 0.0f;
    gunner->lerpDir = aim;
}

void GunTest::trace(engine::Vector2 finger, bool visible) {
    // DrawLineAt takes screen coordinates, so the world point is converted first and tests can
    // think in world units.
    engine::Vector2 screen = play.screenOf(finger);
    gunner->DrawLineAt(visible, screen.x, screen.y);
}

std::vector<engine::Vector2> GunTest::points() const {
    return playtest::linePoints(*line);
}

float GunTest::armAngle() const {
    return arm->transform().rotation().zDegrees();
}

::testing::AssertionResult near(engine::Vector2 actual, engine::Vector2 expected, float tolerance) {
    // The tolerance holds for each axis, not for the distance: with 0.001, an offset of 0.0009 on
    // both axes passes although the points are about 0.0013 apart. A NaN fails, since its
    // comparison is false.
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
           << expected.y << ") within " << tolerance;
}

}  // namespace guntest

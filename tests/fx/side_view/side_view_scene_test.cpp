// The side-view demo scene as the game loads it: every decorative, camera and runner component
// is in it and does its job when played with the keys and a tap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fx/camera/camera_registration.h"
#include "fx/decor/decor_registration.h"
#include "fx/decor/splatter.h"
#include "fx/side_view/side_view_registration.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/components/rigidbody2d.h"
#include "platform/ui/image.h"
#include "play/play_world.h"

namespace {

// Each test gets its own fixture, so the scene is loaded afresh and nothing carries over between
// tests. The type registration stands before loadScene because the scene names its components by
// type.
class SideViewScene : public ::testing::Test {
  protected:
    // The fixture is constructed while its test is current, so current_test_info() is not null
    // here and can supply the name.
    SideViewScene() : play(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        registerFxCameraTypes();
        registerFxDecorTypes();
        registerFxSideViewTypes();
        play.loadScene("scenes/side-view.scene.json");
        play.frames(1);
    }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* go = play.world.findPath(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    std::vector<Splatter*> decals() const { return play.world.FindObjectsOfType<Splatter>(); }

    playtest::PlayWorld play;
};

TEST_F(SideViewScene, HoldsEveryComponentOfTheDemo) {
    // The check does not stop at the first failure, so one run lists all the missing types.
    for (const char* type :
         {"CameraMovement", "SpaceManager", "Blinker", "PingPongScale", "RandomColor",
          "RotateAroundObject", "ScrollBackground", "VisualEffect", "destroyThisObject",
          "PEDestoryTimed", "FlagChanger", "SplashOnTap", "PlayerController"})
        EXPECT_FALSE(play.world.findWithComponent(type).empty()) << type;
}

TEST_F(SideViewScene, RunningRightSplatsThePadsItCrosses) {
    // The key is not released, so the runner keeps going for the whole two seconds.
    play.input->keyDown(engine::Key::Right);
    play.seconds(2.0f);
    engine::GameObject& runner = object("Runner");
    EXPECT_GT(runner.transform().position().x, 3.0f);
    auto found = decals();
    // This must stop the test when it fails: with no decals the loop below would pass without
    // checking anything.
    ASSERT_GE(found.size(), 2u);
    // Each decal sits on a pad (at its position, not where the runner touched it).
    for (Splatter* s : found) {
        // One pad within the tolerance is enough; the flag gathers the answer over all children of
        // Surfaces.
        bool onPad = false;
        for (engine::Transform* pad : object("Surfaces").transform().children())
            onPad = onPad || (pad->position() - s->transform().position()).magnitude() < 1e-4f;
        EXPECT_TRUE(onPad);
    }
}

TEST_F(SideViewScene, SpaceJumpsAndATapOnTheFloorSplatsIt) {
    // The runner gets a second to settle, so that groundY is its resting height.
    play.seconds(1.0f);
    engine::GameObject& runner = object("Runner");
    float groundY = runner.transform().position().y;
    play.input->keyDown(engine::Key::Space);
    // The key stays down for one frame so that the press is seen before it is let go.
    play.frames(1);
    play.input->keyUp(engine::Key::Space);
    play.seconds(0.3f);
    EXPECT_GT(runner.transform().position().y, groundY + 1.0f);

    engine::Vector2 floorPoint{0.0f, -4.0f};
    play.press(play.screenOf(floorPoint));
    auto found = decals();
    // Exactly one decal also shows that the jump left none of its own.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0]->transform().position().x, floorPoint.x, 0.05f);
}

TEST_F(SideViewScene, TheCameraScrollsTheHintBlinksAndTheEffectsEnd) {
    engine::GameObject& camera = object("Main Camera");
    float x0 = camera.transform().position().x;
    // The colour is copied, so c0 keeps the old value while the image changes.
    engine::Color c0 = object("Canvas/Hint").GetComponent<engine::UiImage>()->color;
    play.seconds(1.0f);
    EXPECT_NE(object("Canvas/Hint").GetComponent<engine::UiImage>()->color, c0);
    play.seconds(2.0f);
    EXPECT_GT(camera.transform().position().x, x0 + 0.5f);
    EXPECT_EQ(play.world.findPath("Welcome Burst"), nullptr);
    EXPECT_NE(play.world.findPath("Start Marker"), nullptr);
    // This brings the total to 13 seconds; the hint was still needed for the colour check after
    // the first.
    play.seconds(10.0f);
    EXPECT_EQ(play.world.findPath("Canvas/Hint"), nullptr);
}

}  // namespace

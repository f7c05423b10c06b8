// Keyboard and gamepad play of a level through the touch area's pointer: turning, winning level 1
// by keys alone and by an injected pad, retrying under the finger, and the menus' focus keys
// staying out of a level.

#include <gtest/gtest.h>

#include <cmath>

#include "game_scene_fixture.h"
#include "level_replay.h"
#include "platform/core/named_component.h"
#include "platform/core/type_registry.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/render/camera2d.h"
#include "platform/ui/ui_system.h"
#include "play/key_controls.h"

namespace playtest {
namespace {

using engine::Key;
using engine::PadAxis;
using engine::PadButton;

// Fixture that plays levels through injected key and pad events. A typical test waits for a loaded
// ball, starts aiming, turns the aim, lets the character settle, then kicks and waits for the
// result. State is read back from three places: KeyControls for the aim, the touch area for the
// virtual press, and the level record for the shots.
class KeyControlsTest : public GameSceneTest {
  protected:
    KeyControls& keys() const {
        auto* found =
            dynamic_cast<KeyControls*>(engine::findComponentByType(play.world, "KeyControls"));
        EXPECT_NE(found, nullptr) << "the game scene has no KeyControls";
        return *found;
    }
    // The press and the release each get a frame of their own. Sent within one frame, they could
    // cancel out before the game's update saw the key down.
    void tapKey(Key key) {
        play.input->keyDown(key);
        play.frames(1);
        play.input->keyUp(key);
        play.frames(1);
    }
    void tapPad(PadButton button) {
        play.input->padButtonDown(button);
        play.frames(1);
        play.input->padButtonUp(button);
        play.frames(1);
    }
    /// Level `number` opened and waited on until its first ball is loaded.
    void readyLevel(int number) {
        playLevel(number);
        // Waits up to 600 frames, 10 s at 60 frames a second, so a ball that never loads fails the
        // test instead of hanging it.
        for (int i = 0; i < 600 && !gc().isWeaponLoaded(); ++i) play.frames(1);
        ASSERT_TRUE(gc().isWeaponLoaded());
    }
    bool won() const { return gc().gameStatus == GameController::GameState::Completed; }
    /// The recorded first aim of level `number`, degrees counter-clockwise from the right.
    static float recordedAngleDeg(int number) {
        // The direction runs from the recorded pivot to the finger of the first shot. atan2 gives
        // radians, and dividing by the degree factor turns them into degrees from -180 to 180; a
        // finger straight above the pivot gives 90.
        for (const LevelSolution& s : readSolutions(solutionsFile())) {
            if (s.level != number) continue;
            const engine::Vector2 d = s.shots.front().finger - s.pivot;
            return std::atan2(d.y, d.x) / engine::kDegToRad;
        }
        // Marks the test as failed but still has to return an angle, so the caller carries on with
        // 0.
        ADD_FAILURE() << "no recorded aim for level " << number;
        return 0.0f;
    }
    /// Turns the aim from where it is to `targetDeg` with coarse presses, then Shift presses.
    void turnTo(float targetDeg) {
        KeyControls& k = keys();
        // The remainder brings the difference into -180 to 180, so the turn takes the shorter way.
        // From 10 to 350 the plain difference is 340, which becomes -20: ten presses of Right at 2
        // degrees each.
        float delta = std::remainder(targetDeg - k.aimAngleDeg, 360.0f);
        const Key way = delta > 0.0f ? Key::Left : Key::Right;
        // Cutting off the fraction keeps the coarse turn from passing the target. For 20.6 degrees
        // at a step of 2 it gives 10 presses and leaves 0.6 for the fine ones.
        const int coarse = int(std::abs(delta) / k.turnStepDeg);
        for (int i = 0; i < coarse; ++i) tapKey(way);
        // Measured again from the real aim, so the fine turn corrects whatever the coarse presses
        // left.
        delta = std::remainder(targetDeg - k.aimAngleDeg, 360.0f);
        // Rounds to the nearest count: 0.6 degrees at a step of 0.25 gives 2 presses and leaves
        // 0.1. The remaining error is at most half a fine step.
        const int fine = int(std::lround(std::abs(delta) / k.fineStepDeg));
        // Shift stays down across all the fine presses and is released afterwards, or later turns
        // would be fine ones too.
        play.input->keyDown(Key::Shift);
        for (int i = 0; i < fine; ++i) tapKey(delta > 0.0f ? Key::Left : Key::Right);
        play.input->keyUp(Key::Shift);
    }
};

// One way of turning the aim: which key, with or without Shift, held for how long, and the change
// it must cause. The name becomes the suffix of the test's own name.
struct TurnCase {
    const char* name;
    bool shift;
    Key key;
    // One sixtieth of a second is a single frame, hence a single step. Held for 0.5 s, the key
    // gives its first step plus six repeats between 0.3 s and 0.5 s: 7 steps of 2 degrees, 14 in
    // all.
    float holdSec;
    // Signed: positive is counter-clockwise, the way Left and A turn.
    float expectedDeg;
};

class KeyTurns : public KeyControlsTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(KeyTurns, TurnTheAimByStepsAndRepeatWhenHeld) {
    const TurnCase& c = GetParam();
    readyLevel(1);
    tapKey(Key::Space);
    ASSERT_TRUE(keys().aiming);
    ASSERT_TRUE(touch().canFollow) << "the virtual press did not reach the touch area";
    // The change is measured from here, so the case does not depend on the angle at which aiming
    // starts.
    const float before = keys().aimAngleDeg;
    if (c.shift) play.input->keyDown(Key::Shift);
    play.input->keyDown(c.key);
    play.seconds(c.holdSec);
    play.input->keyUp(c.key);
    play.input->keyUp(Key::Shift);
    play.frames(1);
    EXPECT_NEAR(keys().aimAngleDeg - before, c.expectedDeg, 1e-3f);
    // The finger goes round the foot at the set distance, where the touch area reads it.
    const engine::Vector2 foot = player().ballPlace->transform().position().xy();
    // The pointer is kept in screen pixels; converting it back to world units makes it comparable
    // with the foot and the aim radius.
    const engine::Vector2 finger = play.camera->screenToWorld(touch().evtData->position);
    EXPECT_NEAR((finger - foot).magnitude(), keys().aimRadius, 1e-2f);
    const float fingerDeg = std::atan2(finger.y - foot.y, finger.x - foot.x) / engine::kDegToRad;
    // The remainder compares directions and not numbers: 359.98 against 0 counts as 0.02 degrees
    // apart, not nearly a full turn.
    EXPECT_NEAR(std::remainder(fingerDeg - keys().aimAngleDeg, 360.0f), 0.0f, 0.05f);
}

// One frame held is one press; 0.3 s held starts the repeat at 30 steps a second.
INSTANTIATE_TEST_SUITE_P(
    Steps, KeyTurns,
    ::testing::Values(TurnCase{"LeftPress", false, Key::Left, 1.0f / 60.0f, 2.0f},
                      TurnCase{"APress", false, Key::A, 1.0f / 60.0f, 2.0f},
                      TurnCase{"RightPress", false, Key::Right, 1.0f / 60.0f, -2.0f},
                      TurnCase{"DPress", false, Key::D, 1.0f / 60.0f, -2.0f},
                      TurnCase{"FineLeft", true, Key::Left, 1.0f / 60.0f, 0.25f},
                      TurnCase{"FineRight", true, Key::Right, 1.0f / 60.0f, -0.25f},
                      TurnCase{"HeldLeftRepeats", false, Key::Left, 0.5f, 2.0f * 7.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyControlsTest, LevelOneIsWonWithTheKeyboardAlone) {
    readyLevel(1);
    tapKey(Key::Space);
    ASSERT_TRUE(touch().canFollow);
    turnTo(recordedAngleDeg(1));
    // Hold still while the character's aim eases onto the finger, as a player would.
    play.seconds(3.0f);
    // Enter ends the aim by letting go of the virtual press, which kicks. The shot is counted at
    // once, while the win needs the settling time below.
    tapKey(Key::Enter);
    EXPECT_FALSE(keys().aiming);
    EXPECT_EQ(record().playerShots, 1);
    play.seconds(kSettleSec);
    EXPECT_TRUE(won());
}

TEST_F(KeyControlsTest, LevelOneIsWonWithAnInjectedGamepad) {
    readyLevel(1);
    const float a = recordedAngleDeg(1) * engine::kDegToRad;
    // The stick alone starts aiming; its y axis points down.
    play.input->padAxis(PadAxis::LeftX, std::cos(a));
    play.input->padAxis(PadAxis::LeftY, -std::sin(a));
    play.frames(2);
    ASSERT_TRUE(keys().aiming);
    ASSERT_TRUE(touch().canFollow);
    // Centring the stick must neither kick nor drop the aim. The single shot counted after A shows
    // that the button alone released it.
    play.input->padAxis(PadAxis::LeftX, 0.0f);
    play.input->padAxis(PadAxis::LeftY, 0.0f);
    play.seconds(3.0f);
    tapPad(PadButton::A);
    EXPECT_EQ(record().playerShots, 1);
    play.seconds(kSettleSec);
    EXPECT_TRUE(won());
}

TEST_F(KeyControlsTest, AStickBelowTheDeadZoneDoesNotAim) {
    readyLevel(1);
    // Both axes at 0.3 make a tilt of about 0.42, which still has to count as rest.
    play.input->padAxis(PadAxis::LeftX, 0.3f);
    play.input->padAxis(PadAxis::LeftY, 0.3f);
    play.frames(3);
    EXPECT_FALSE(keys().aiming);
    EXPECT_FALSE(touch().canFollow);
}

TEST_F(KeyControlsTest, RetryUnderTheFingerKicksNothingAndStartsAFreshAttempt) {
    readyLevel(1);
    tapKey(Key::Space);
    ASSERT_TRUE(keys().aiming);
    // Retry arrives while the virtual finger is down. The press has to end without being taken for
    // a kick, so the checks below look for a released pointer, no ball and no counted shot.
    tapKey(Key::R);
    play.frames(2);
    EXPECT_FALSE(keys().aiming);
    EXPECT_FALSE(play.input->GetMouseButton());
    EXPECT_TRUE(balls().empty()) << "the retry's release kicked a ball";
    EXPECT_EQ(gc().gameStatus, GameController::GameState::GamePlay);
    EXPECT_EQ(record().playerShots, 0);
    EXPECT_TRUE(touch().currentPlayer) << "the fresh attempt has its player";
}

TEST_F(KeyControlsTest, RetryWhileNotAimingIsTheHudsReplay) {
    readyLevel(1);
    tapKey(Key::Space);
    // The second Space kicks, which leaves the aim before R is pressed.
    tapKey(Key::Space);
    // Required up front: without a counted shot, the 0 after the retry would prove nothing.
    ASSERT_EQ(record().playerShots, 1);
    tapKey(Key::R);
    EXPECT_EQ(record().playerShots, 0);
    EXPECT_EQ(gc().gameStatus, GameController::GameState::GamePlay);
}

TEST_F(KeyControlsTest, KeysInALevelAimAndNeverMoveTheMenusFocus) {
    readyLevel(1);
    // Tab and Down move the focus ring in the menus, so a hidden ring shows that the level kept
    // them from it.
    tapKey(Key::Tab);
    tapKey(Key::Down);
    EXPECT_FALSE(play.ui->focus().ringShown()) << "the HUD's buttons took the level's keys";
}

TEST_F(KeyControlsTest, KeysOutsideALevelDoNotAim) {
    play.frames(2);  // the menu
    tapKey(Key::Space);
    EXPECT_FALSE(keys().aiming);
    EXPECT_FALSE(play.input->GetMouseButton());
}

TEST_F(KeyControlsTest, StartPausesThroughThePauseMenu) {
    engine::Component* menu = engine::findComponentByType(play.world, "PauseMenu");
    // This test and the next one look for the same component and skip on opposite answers, so one
    // of the two runs whichever way the scene is built.
    if (!menu) GTEST_SKIP() << "the game scene has no PauseMenu to pause with";
    readyLevel(1);
    tapPad(PadButton::Start);
    // The flag is found by name through the type registry and read as a generic value, so the test
    // needs no PauseMenu type of its own.
    const engine::FieldInfo* paused = menu->typeInfo()->findField("isPaused");
    ASSERT_NE(paused, nullptr);
    engine::WorldPathWriter paths;
    EXPECT_EQ(paused->write(*menu, paths), true);
}

TEST_F(KeyControlsTest, StartWithoutAPauseMenuLeavesTheLevelAsItIs) {
    if (engine::findComponentByType(play.world, "PauseMenu"))
        GTEST_SKIP() << "the game scene has a PauseMenu";
    readyLevel(1);
    tapPad(PadButton::Start);
    // With nothing to pause, Start must not end the level, and it must not begin an aim either.
    EXPECT_EQ(gc().gameStatus, GameController::GameState::GamePlay);
    EXPECT_FALSE(keys().aiming);
}

}  // namespace
}  // namespace playtest

// The gamepad in the engine's input: buttons that stand for keys, axes clamped and centred on
// nonsense, a pad going away, and the script names of keys, buttons and axes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/input/input.h"

namespace {

using engine::Input;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;

// Feeds pad events straight into an Input and reads them back through its key, button and axis
// queries, with no device needed. Presses and releases set a held state and a one-frame edge;
// endFrame drops the edge and keeps the held state, so the place of that call decides what a query
// sees. The last test covers the lookups from script names to enum values.
TEST(PadInput, ButtonsCountAsTheKeysTheyStandFor) {
    struct Case {
        PadButton button;
        Key key;
    };
    const Case cases[] = {{PadButton::A, Key::Enter},       {PadButton::B, Key::Escape},
                          {PadButton::DPadUp, Key::Up},     {PadButton::DPadDown, Key::Down},
                          {PadButton::DPadLeft, Key::Left}, {PadButton::DPadRight, Key::Right}};
    for (const Case& c : cases) {
        Input input;
        input.padButtonDown(c.button);
        EXPECT_TRUE(input.GetKeyDown(c.key));
        EXPECT_TRUE(input.GetKey(c.key));
        input.endFrame();
        EXPECT_FALSE(input.GetKeyDown(c.key)) << "down lasts one frame";
        EXPECT_TRUE(input.GetKey(c.key));
        // The release is read in the same frame it arrives in, with no endFrame between, since the
        // edge would be gone after it.
        input.padButtonUp(c.button);
        EXPECT_TRUE(input.GetKeyUp(c.key));
        EXPECT_FALSE(input.GetKey(c.key));
    }
}

TEST(PadInput, StartAndTheShouldersStandForNoKey) {
    Input input;
    input.padButtonDown(PadButton::Start);
    input.padButtonDown(PadButton::LeftShoulder);
    EXPECT_TRUE(input.GetPadButtonDown(PadButton::Start));
    // Escape and Enter are in the list because other pad buttons, B and A, do press them.
    for (Key key : {Key::Escape, Key::Enter, Key::Space, Key::Left, Key::Right})
        EXPECT_FALSE(input.GetKey(key));
}

TEST(PadInput, TheDPadDrivesTheHorizontalAxis) {
    Input input;
    input.padButtonDown(PadButton::DPadLeft);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
}

TEST(PadInput, AxesAreClampedAndNonsenseCountsAsCentred) {
    Input input;
    input.padAxis(PadAxis::LeftX, 1.7f);
    input.padAxis(PadAxis::LeftY, -3.0f);
    // NaN compares false with both bounds, so a plain clamp would let it through; it has to be
    // turned into 0 separately.
    input.padAxis(PadAxis::RightX, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(input.GetPadAxis(PadAxis::LeftX), 1.0f);
    EXPECT_EQ(input.GetPadAxis(PadAxis::LeftY), -1.0f);
    EXPECT_EQ(input.GetPadAxis(PadAxis::RightX), 0.0f);
}

TEST(PadInput, APadGoingAwayLeavesNothingHeld) {
    Input input;
    input.padButtonDown(PadButton::A);
    input.padAxis(PadAxis::LeftX, 0.9f);
    // Closes the frame of the press, so the pad goes away while the button is merely held and the
    // key-up below comes from padReleaseAll.
    input.endFrame();
    input.padReleaseAll();
    EXPECT_FALSE(input.GetPadButton(PadButton::A));
    EXPECT_TRUE(input.GetKeyUp(Key::Enter)) << "the release is seen like any other";
    EXPECT_EQ(input.GetPadAxis(PadAxis::LeftX), 0.0f);
}

TEST(PadInput, ScriptNamesOfKeysButtonsAndAxes) {
    // Left unset on purpose of the && below: the value is read only after the lookup has returned
    // true.
    Key key;
    EXPECT_TRUE(engine::keyFromName("Shift", key) && key == Key::Shift);
    EXPECT_TRUE(engine::keyFromName("Tab", key) && key == Key::Tab);
    EXPECT_TRUE(engine::keyFromName("R", key) && key == Key::R);
    EXPECT_FALSE(engine::keyFromName("shift", key));
    PadButton button;
    EXPECT_TRUE(engine::padButtonFromName("start", button) && button == PadButton::Start);
    EXPECT_TRUE(engine::padButtonFromName("dpleft", button) && button == PadButton::DPadLeft);
    EXPECT_FALSE(engine::padButtonFromName("A", button)) << "pad names are lower case";
    PadAxis axis;
    EXPECT_TRUE(engine::padAxisFromName("lefty", axis) && axis == PadAxis::LeftY);
    // A name must match whole: "left" begins "lefty" but is no axis itself.
    EXPECT_FALSE(engine::padAxisFromName("left", axis));
}

}  // namespace

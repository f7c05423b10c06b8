// Keyboard focus over menus: where the ring starts, Tab in reading order and arrows by direction,
// Enter working a widget as a tap does, only the widgets a tap can reach, the pointer hiding the
// ring, a frame whose keys belong to a level, and the ring on screen.

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using namespace engine;

/// Takes the keys every frame it is enabled, as a level aimed by keys does.
class KeyTaker : public Component {
  public:
    void Update() override { world().service<UiSystem>()->focus().yieldKeysThisFrame(); }
};

/// A menu of two rows: three buttons on top (the middle one a little lower, still the same row),
/// a toggle and a slider below.
class FocusMenu : public UiTest {
  protected:
    FocusMenu() {
        GameObject& root = canvas();
        left = &button(root, "Left", {300, 200});
        middle = &button(root, "Middle", {640, 215});
        right = &button(root, "Right", {980, 200});
        toggleObject = &box("Sound", root, {400, 500}, {160, 80});
        toggleObject->AddComponent<UiImage>();
        toggle = &toggleObject->AddComponent<Toggle>();
        sliderObject = &box("Volume", root, {900, 500}, {300, 60});
        sliderObject->AddComponent<UiImage>();
        slider = &sliderObject->AddComponent<Slider>();
        slider->SetValueWithoutNotify(0.5f);
        frame();
    }
    GameObject& button(GameObject& parent, const std::string& name, Vector2 centre) {
        GameObject& go = box(name, parent, centre, {200, 80});
        go.AddComponent<UiImage>();
        go.AddComponent<Button>().onClick.AddListener([this, name] { clicks.push_back(name); });
        return go;
    }
    void key(Key k) {
        input->keyDown(k);
        frame();
        input->keyUp(k);
        frame();
    }
    GameObject* focused() const { return ui->focus().focused(); }

    std::vector<std::string> clicks;
    GameObject *left, *middle, *right, *toggleObject, *sliderObject;
    Toggle* toggle;
    Slider* slider;
};

TEST_F(FocusMenu, TheFirstKeyShowsTheRingOnTheFirstWidgetAndDoesNothingElse) {
    EXPECT_FALSE(ui->focus().ringShown());
    key(Key::Enter);
    EXPECT_TRUE(ui->focus().ringShown());
    EXPECT_EQ(focused(), left);
    EXPECT_TRUE(clicks.empty()) << "the first Enter clicked";
}

TEST_F(FocusMenu, CandidatesComeInReadingOrder) {
    EXPECT_EQ(ui->focus().candidates(),
              (std::vector<GameObject*>{left, middle, right, toggleObject, sliderObject}));
}

TEST_F(FocusMenu, TabWalksTheReadingOrderAndShiftTabWalksBackWrapping) {
    key(Key::Tab);
    const std::vector<GameObject*> forward{middle, right, toggleObject, sliderObject, left};
    for (GameObject* expected : forward) {
        key(Key::Tab);
        EXPECT_EQ(focused(), expected) << expected->name();
    }
    input->keyDown(Key::Shift);
    key(Key::Tab);
    EXPECT_EQ(focused(), sliderObject);
    input->keyUp(Key::Shift);
}

TEST_F(FocusMenu, ArrowsGoToTheNearestWidgetThatWay) {
    key(Key::Down);  // shows the ring on Left
    // A focused slider takes Left and Right itself; Up leaves it.
    const std::vector<std::pair<Key, GameObject*>> steps = {
        {Key::Right, middle},      {Key::Right, right},       {Key::Down, sliderObject},
        {Key::Left, sliderObject}, {Key::Up, right},          {Key::Left, middle},
        {Key::Down, toggleObject}, {Key::Down, toggleObject},  // nothing below: it stays
        {Key::Up, left},           {Key::Up, left},
    };
    for (const auto& [k, expected] : steps) {
        key(k);
        EXPECT_EQ(focused(), expected) << expected->name();
    }
}

TEST_F(FocusMenu, EnterWorksTheWidgetAsATapDoes) {
    key(Key::Tab);
    key(Key::Tab);
    key(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Middle"}));
    key(Key::Tab);
    key(Key::Tab);
    const bool before = toggle->isOn();
    key(Key::Enter);
    EXPECT_NE(toggle->isOn(), before);
}

TEST_F(FocusMenu, LeftAndRightMoveAFocusedSlider) {
    key(Key::Tab);
    while (focused() != sliderObject) key(Key::Tab);
    key(Key::Right);
    EXPECT_NEAR(slider->normalizedValue(), 0.6f, 1e-5f);
    key(Key::Left);
    key(Key::Left);
    EXPECT_NEAR(slider->normalizedValue(), 0.4f, 1e-5f);
}

TEST_F(FocusMenu, OnlyWhatATapReachesTakesTheFocus) {
    middle->GetComponent<Button>()->interactable = false;
    toggleObject->SetActive(false);
    // A panel over the right half, with a button of its own.
    GameObject& panel = box("Panel", *world.findPath("Canvas"), {960, 360}, {640, 720});
    panel.AddComponent<UiImage>();
    GameObject& ok = button(panel, "Ok", {320, 600});
    frame();
    EXPECT_EQ(ui->focus().candidates(), (std::vector<GameObject*>{left, &ok}));
}

TEST_F(FocusMenu, WhenThePanelChangesTheRingMovesToTheNewOne) {
    key(Key::Tab);
    ASSERT_EQ(focused(), left);
    left->SetActive(false);
    frame();
    EXPECT_EQ(focused(), middle);
    EXPECT_TRUE(ui->focus().ringShown());
}

TEST_F(FocusMenu, APointerPressHidesTheRingUntilTheNextKey) {
    key(Key::Tab);
    key(Key::Tab);
    tapCanvas({640, 650});  // empty space
    EXPECT_FALSE(ui->focus().ringShown());
    key(Key::Tab);  // shows it again where it was
    EXPECT_EQ(focused(), middle);
    EXPECT_TRUE(ui->focus().ringShown());
}

TEST_F(FocusMenu, KeysYieldedToALevelNeitherMoveNorActivate) {
    key(Key::Tab);
    KeyTaker& taker = world.findPath("Canvas")->AddComponent<KeyTaker>();
    key(Key::Enter);
    key(Key::Tab);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(focused(), left);
    EXPECT_FALSE(ui->focus().ringShown()) << "the ring shows over a level aimed by keys";
    taker.setEnabled(false);
    frame();
    EXPECT_TRUE(ui->focus().ringShown()) << "the ring comes back with the menu's keys";
}

TEST_F(FocusMenu, AGamepadsDPadAndAWorkTheFocus) {
    auto pad = [&](PadButton b) {
        input->padButtonDown(b);
        frame();
        input->padButtonUp(b);
        frame();
    };
    pad(PadButton::DPadRight);  // shows the ring
    pad(PadButton::DPadRight);
    pad(PadButton::A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Middle"}));
}

}  // namespace
}  // namespace uitest

// Buttons, toggles and sliders: handlers added and removed, scene-bound calls, change events,
// interactable, and the state tints.

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using namespace engine;

// A canvas with one button, plus a probe on a separate object. Since the probe isn't on the
// button, taps add no pointer calls to it and its list holds just the named operations.
class Widgets : public UiTest {
  protected:
    Widgets() {
        root = &canvas();
        // Covers x 120 to 280 and y 160 to 240 in canvas pixels; clickButton taps its centre, so
        // moving the box means changing both.
        buttonObject = &box("Select", *root, {200, 200}, {160, 80});
        buttonImage = &buttonObject->AddComponent<UiImage>();
        button = &buttonObject->AddComponent<Button>();
        receiver = &world.CreateGameObject("Receiver").AddComponent<UiProbe>();
    }
    void clickButton() { tapCanvas({200, 200}); }

    GameObject* root;
    GameObject* buttonObject;
    UiImage* buttonImage;
    Button* button;
    UiProbe* receiver;
};

TEST_F(Widgets, SettingUpATileTwiceReplacesItsHandlerInsteadOfStackingIt) {
    std::vector<std::string> selected;
    auto setTile = [&](std::string name) {
        button->onClick.RemoveAllListeners();
        // The name is captured by value because the parameter is gone once setTile returns, long
        // before the click.
        button->onClick.AddListener([&selected, name] { selected.push_back(name); });
    };
    setTile("Astro");
    setTile("Robo");
    clickButton();
    EXPECT_EQ(selected, (std::vector<std::string>{"Robo"}));
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
}

TEST_F(Widgets, HandlersRunInOrderAndMayReplaceThemselvesDuringARaise) {
    std::vector<int> order;
    button->onClick.AddListener([&] {
        order.push_back(1);
        // The handler removes itself while it is still running and then goes on using its
        // captures, so the event has to keep it alive until it returns.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&] { order.push_back(3); });
    });
    button->onClick.AddListener([&] { order.push_back(2); });
    clickButton();
    // The raise works through the handlers present when it began: 2 still runs although it was
    // removed, and 3 waits for the next click.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    clickButton();
    // The list carries over from the first click; the second one adds just 3.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(Widgets, RemoveListenerTakesOutOnlyThatHandler) {
    int a = 0, b = 0;
    // The returned id is the handle for removal, as two lambdas can't be compared.
    ListenerId first = button->onClick.AddListener([&] { ++a; });
    button->onClick.AddListener([&] { ++b; });
    button->onClick.RemoveListener(first);
    button->Click();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(Widgets, SceneBoundCallsRunFirstAndStayThroughRemoveAllListeners) {
    button->onClick.persistentCalls.push_back(
        {Ref<GameObject>(receiver->gameObject()), "UiTest.UiProbe.OpenGame", std::nullopt});
    // The argument is stored as text and converted to the int that Count takes.
    button->onClick.persistentCalls.push_back(
        {Ref<GameObject>(receiver->gameObject()), "Count", std::string("4")});
    button->onClick.AddListener([&] { receiver->calls.push_back("code"); });
    clickButton();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OpenGame", "Count(4)", "code"}));
    button->onClick.RemoveAllListeners();
    // Cleared so that the next comparison shows the second click alone.
    receiver->calls.clear();
    clickButton();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OpenGame", "Count(4)"}));
}

TEST_F(Widgets, ABrokenSceneBoundCallIsLoggedAndTheRestGoOn) {
    // Three calls that fail in different ways: an unknown operation, an empty target, and a
    // missing argument that a button click has no value to fill.
    button->onClick.persistentCalls.push_back(
        {Ref<GameObject>(receiver->gameObject()), "NoSuchOperation", std::nullopt});
    button->onClick.persistentCalls.push_back({Ref<GameObject>(), "OpenGame", std::nullopt});
    button->onClick.persistentCalls.push_back(
        {Ref<GameObject>(receiver->gameObject()), "Count", std::nullopt});
    int code = 0;
    button->onClick.AddListener([&] { ++code; });
    clickButton();
    EXPECT_TRUE(
        logged("Button.onClick: 'Receiver' has no component with operation "
               "'NoSuchOperation'"));
    EXPECT_TRUE(logged("the target of 'OpenGame' is missing"));
    EXPECT_TRUE(logged("operation 'Count' takes 1 argument(s)"));
    // The handler added in code still runs once after all three failures.
    EXPECT_EQ(code, 1);
}

TEST_F(Widgets, ANonInteractableButtonDoesNotClickAndShowsDisabled) {
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->interactable = false;
    clickButton();
    // Both routes are tried, the pointer and the direct call, since either could raise the event.
    button->Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    EXPECT_EQ(buttonImage->tint(), button->colors.disabledColor);
    EXPECT_EQ(ui->whyNotTappable(*buttonObject), "is not interactable");
    button->interactable = true;
    clickButton();
    // Exactly one: the earlier attempts were dropped, not held back until the button was enabled.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, TintFollowsHoverAndPress) {
    input->pointerMove(screenAt({200, 200}));
    frame();
    EXPECT_EQ(button->currentState(), SelectionState::Highlighted);
    EXPECT_EQ(buttonImage->tint(), button->colors.highlightedColor);
    press(screenAt({200, 200}));
    EXPECT_EQ(buttonImage->tint(), button->colors.pressedColor);
    // Held but moved off: no longer shown pressed.
    move(screenAt({600, 600}));
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
    release(screenAt({600, 600}));
    EXPECT_EQ(buttonImage->tint(), Color::white());
    // The tint multiplies the image's own colour when it draws.
    buttonImage->color = {1, 0, 0, 1};
    buttonImage->setTint({0.5f, 0.5f, 0.5f, 0.5f});
    UiNode node = nodeOf(*buttonObject, {1280, 720});
    node.groupAlpha = 0.5f;
    // Red is 1 x 0.5 from the tint. Alpha is 1 x 0.5 from the tint x 0.5 from the group, giving
    // 0.25.
    EXPECT_EQ(buttonImage->drawColor(node), (Color{0.5f, 0, 0, 0.25f}));
}

// Adds a toggle centred at (600, 200), well clear of the button, and records each state it raises.
class Toggles : public Widgets {
  protected:
    Toggles() {
        toggleObject = &box("Sound", *root, {600, 200}, {80, 80});
        toggleObject->AddComponent<UiImage>();
        toggle = &toggleObject->AddComponent<Toggle>();
        GameObject& mark = box("Check", *toggleObject, {40, 40}, {60, 60});
        checkmark = &mark.AddComponent<UiImage>();
        // The mark covers the middle of the toggle, where the taps land, so it is kept out of hit
        // tests and the toggle's own image takes them.
        checkmark->raycastTarget = false;
        toggle->graphic = checkmark;
        toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    }
    Toggle* toggle;
    GameObject* toggleObject;
    UiImage* checkmark;
    std::vector<bool> changes;
};

TEST_F(Toggles, EachClickFlipsItAndRaisesTheNewState) {
    ASSERT_TRUE(toggle->isOn());
    tapCanvas({600, 200});
    tapCanvas({600, 200});
    tapCanvas({600, 200});
    // Starting from on, three taps give off, on, off.
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(checkmark->tint().a, 0.0f);
}

TEST_F(Toggles, SettingTheStateRaisesOnlyOnAChange) {
    // The toggle is already on, so this changes nothing and must stay silent.
    toggle->setIsOn(true);
    EXPECT_TRUE(changes.empty());
    toggle->setIsOn(false);
    toggle->setIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    EXPECT_TRUE(toggle->isOn());
    // The quiet setter skips the event but still has to update the mark.
    EXPECT_EQ(checkmark->tint().a, 1.0f);
}

TEST_F(Toggles, ASceneBoundChangeHandlerReceivesTheState) {
    // No argument is stored, so OnMute receives the event's own new state.
    toggle->onValueChanged.persistentCalls.push_back(
        {Ref<GameObject>(receiver->gameObject()), "OnMute", std::nullopt});
    tapCanvas({600, 200});
    toggle->setIsOn(true);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnMute(false)", "OnMute(true)"}));
}

TEST_F(Toggles, ANonInteractableToggleKeepsItsState) {
    toggle->interactable = false;
    tapCanvas({600, 200});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(changes.empty());
}

// Adds a bar from x 440 to 840, 400 pixels wide, so a press at x stands for (x - 440) / 400 in the
// default range of 0 to 1.
class Sliders : public Widgets {
  protected:
    Sliders() {
        GameObject& bar = box("XpBar", *root, {640, 500}, {400, 40});
        bar.AddComponent<UiImage>();
        slider = &bar.AddComponent<Slider>();
        // Stretched over the whole bar with no extra size, so its width follows from the anchors
        // alone.
        GameObject& fill = element("Fill", bar, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        fill.AddComponent<UiImage>().raycastTarget = false;
        slider->fillRect = fill.GetComponent<RectTransform>();
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        fillRect = fill.GetComponent<RectTransform>();
    }
    Slider* slider;
    RectTransform* fillRect;
    std::vector<float> values;
};

TEST_F(Sliders, ValueStaysInRangeAndTheFillFollows) {
    slider->setValue(1.7f);
    EXPECT_EQ(slider->value(), 1.0f);
    slider->setValue(0.25f);
    slider->setValue(0.25f);
    // 1.7 is clamped to 1 before it is raised, and the repeated 0.25 raises nothing.
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.25f}));
    frame();
    Rect r = fillRect->canvasRect();
    EXPECT_NEAR(r.x, 440.0f, 0.01f);
    // A quarter of the 400 pixel bar, starting at its left edge.
    EXPECT_NEAR(r.width, 100.0f, 0.01f);
    slider->SetValueWithoutNotify(-3.0f);
    EXPECT_EQ(slider->value(), 0.0f);
    // The quiet setter clamps -3 to 0 as well but adds no entry.
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(Sliders, PressingAndDraggingSetTheValue) {
    press(screenAt({540, 500}));
    // (540 - 440) / 400 = 0.25; the move to 740 gives 300 / 400 = 0.75.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    move(screenAt({740, 500}));
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // Far past the right edge at 840: the drag goes on outside the bar and the value stops at its
    // maximum.
    move(screenAt({2000, 500}));
    EXPECT_EQ(slider->value(), 1.0f);
    release(screenAt({2000, 500}));
    slider->interactable = false;
    press(screenAt({540, 500}));
    // The press would have given 0.25, so staying at 1 shows that it was ignored.
    EXPECT_EQ(slider->value(), 1.0f);
}

TEST_F(Sliders, WholeNumbersAndAnotherRange) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->setValue(3.4f);
    // 3.4 is rounded to 3, which is 3 / 10 = 0.3 of the range.
    EXPECT_EQ(slider->value(), 3.0f);
    EXPECT_NEAR(slider->normalizedValue(), 0.3f, 1e-6f);
}

}  // namespace
}  // namespace uitest

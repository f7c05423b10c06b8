// Pointer routing: what a press hits through nested canvas groups, draw order and sorting, where
// the release goes, and the live pointer record of a touch area.

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/touch_area.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using namespace engine;

/// A button beneath an overlay panel (a dialog) that holds a button of its own, both in the
/// middle of the screen; the overlay sits in two nested groups.
class LayeredScreen : public UiTest {
  protected:
    // Later siblings are drawn over earlier ones, so creation order stacks the scene: Back, then
    // Outer with Dialog and Ok inside it. All are centred on canvas point (640, 360), since Ok's
    // (300, 200) is the middle of the 600x400 Dialog.
    LayeredScreen() {
        GameObject& root = canvas();
        back = &box("Back", root, {640, 360}, {300, 120});
        back->AddComponent<UiImage>();
        backButton = &back->AddComponent<Button>();
        backButton->onClick.AddListener([this] { clicks.push_back("Back"); });

        // Outer covers the whole canvas but has no graphic, so a raycast can't return it; it only
        // carries the group that its descendants inherit.
        outer = &box("Outer", root, {640, 360}, {1280, 720});
        outerGroup = &outer->AddComponent<CanvasGroup>();
        dialog = &box("Dialog", *outer, {640, 360}, {600, 400});
        dialog->AddComponent<UiImage>();
        innerGroup = &dialog->AddComponent<CanvasGroup>();
        ok = &box("Ok", *dialog, {300, 200}, {200, 80});
        ok->AddComponent<UiImage>();
        okButton = &ok->AddComponent<Button>();
        okButton->onClick.AddListener([this] { clicks.push_back("Ok"); });
    }
    // Asks for the hit directly, without running a frame, so a test sees the effect of a group or
    // graphic change at once.
    GameObject* hitAtCentre() { return ui->raycast(screenAt({640, 360})); }

    // Names of the buttons whose click listeners ran, in call order; a press that reaches no
    // button leaves it empty.
    std::vector<std::string> clicks;
    GameObject *back, *outer, *dialog, *ok;
    Button *backButton, *okButton;
    CanvasGroup *outerGroup, *innerGroup;
};

TEST_F(LayeredScreen, TheLaterElementIsOnTop) {
    EXPECT_EQ(hitAtCentre(), ok);
    tapCanvas({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

// Hiding the outer group takes Dialog and Ok out of the hit test together, though neither is
// changed itself.
TEST_F(LayeredScreen, AHiddenGroupPassesTouchesThrough) {
    outerGroup->setShown(false);
    EXPECT_EQ(hitAtCentre(), back);
    tapCanvas({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
    EXPECT_EQ(ui->whyNotTappable(*ok), "is hidden");
    EXPECT_EQ(ui->whyNotTappable(*back), "");
}

// The inner group sits on Dialog, so both Dialog and Ok let the press through and Back is next in
// line. The reason reported for Ok has the same wording as for a group that is not interactable.
TEST_F(LayeredScreen, AnInnerGroupThatPassesTouchesLetsThemReachBeneath) {
    innerGroup->setBlocksRaycasts(false);
    EXPECT_EQ(hitAtCentre(), back);
    EXPECT_EQ(ui->whyNotTappable(*ok), "is not interactable");
}

// Blocking combines down the tree as a logical and: false outside with true inside gives false, so
// the inner group can't switch it back on by itself.
TEST_F(LayeredScreen, AnOuterGroupThatPassesTouchesOverridesAnInnerOneThatBlocks) {
    outerGroup->setBlocksRaycasts(false);
    innerGroup->setBlocksRaycasts(true);
    EXPECT_EQ(hitAtCentre(), back);
    // Unless the inner group starts afresh.
    innerGroup->setIgnoreParentGroups(true);
    EXPECT_EQ(hitAtCentre(), ok);
}

// Interactable and blocksRaycasts are separate: the press still stops at Ok and does not fall
// through to Back, but no click follows. The button is disabled through its group, without its own
// setting being touched.
TEST_F(LayeredScreen, ANonInteractableGroupStillCatchesButClicksNothing) {
    outerGroup->setInteractable(false);
    EXPECT_EQ(hitAtCentre(), ok);
    tapCanvas({640, 360});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(okButton->IsInteractable());
    EXPECT_EQ(okButton->currentState(), SelectionState::Disabled);
    EXPECT_EQ(ui->whyNotTappable(*ok), "is not interactable");
}

TEST_F(LayeredScreen, AlphasMultiplyThroughNestedGroups) {
    outerGroup->setAlpha(0.5f);
    innerGroup->setAlpha(0.5f);
    // Ok has no group of its own and takes Dialog's product, 0.5 x 0.5 = 0.25. Outer has only its
    // own 0.5, and Back lies outside both groups and stays at 1.
    EXPECT_FLOAT_EQ(nodeOf(*ok, {1280, 720}).groupAlpha, 0.25f);
    EXPECT_FLOAT_EQ(nodeOf(*dialog, {1280, 720}).groupAlpha, 0.25f);
    EXPECT_FLOAT_EQ(nodeOf(*outer, {1280, 720}).groupAlpha, 0.5f);
    EXPECT_FLOAT_EQ(nodeOf(*back, {1280, 720}).groupAlpha, 1.0f);
    // Transparent is not hidden from touches: only blocksRaycasts decides that.
    outerGroup->setAlpha(0.0f);
    EXPECT_EQ(hitAtCentre(), ok);
    // The raycast and whyNotTappable can disagree: with a group alpha of 0 x 0.5 = 0 Ok is still
    // hit, yet it is reported as hidden.
    EXPECT_EQ(ui->whyNotTappable(*ok), "is hidden");
}

TEST_F(LayeredScreen, GraphicsThatDoNotCatchTouchesAreSkipped) {
    ok->GetComponent<UiImage>()->raycastTarget = false;
    // The dialog's own picture catches the press: a panel blocks what lies beneath it.
    EXPECT_EQ(hitAtCentre(), dialog);
    // Neither Dialog nor its ancestors have a button, so the caught press ends there without a
    // click.
    tapCanvas({640, 360});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ui->whyNotTappable(*back), "is covered by Canvas/Outer/Dialog");
}

// Peels the stack one layer at a time: deactivating Ok exposes Dialog, and disabling just Dialog's
// image, with the object still active, exposes Back.
TEST_F(LayeredScreen, InactiveAndDisabledElementsAreSkipped) {
    ok->SetActive(false);
    EXPECT_EQ(hitAtCentre(), dialog);
    dialog->GetComponent<UiImage>()->setEnabled(false);
    EXPECT_EQ(hitAtCentre(), back);
    EXPECT_EQ(ui->whyNotTappable(*ok), "is hidden");
}

TEST_F(LayeredScreen, AHigherSortingOrderCanvasIsOnTopWhateverItsPlace) {
    GameObject& front = canvas("Front", 5);
    box("Cover", front, {640, 360}, {100, 100}).AddComponent<UiImage>();
    EXPECT_EQ(hitAtCentre()->name(), "Cover");
    // Moving the canvas from 5 to -5 puts it below the first canvas, although it was created
    // later.
    front.GetComponent<Canvas>()->setSortingOrder(-5);
    EXPECT_EQ(hitAtCentre(), ok);
}

// The label has the button's size and is centred on it, so it covers Ok completely. The raycast
// returns the label, and the press then climbs to the nearest ancestor that handles it. A child
// covering its own button does not count as an obstacle for either of them.
TEST_F(LayeredScreen, ALabelPassesItsPressUpToTheButton) {
    GameObject& label = box("Label", *ok, {100, 40}, {200, 80});
    label.AddComponent<UiImage>();
    EXPECT_EQ(hitAtCentre(), &label);
    tapCanvas({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(ui->whyNotTappable(label), "");
    EXPECT_EQ(ui->whyNotTappable(*ok), "");
}

TEST_F(LayeredScreen, AClickNeedsTheReleaseOverThePressedButton) {
    press(screenAt({640, 360}));
    EXPECT_EQ(okButton->currentState(), SelectionState::Pressed);
    // No graphic lies at (10, 10), so the button returns to Normal.
    release(screenAt({10, 10}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(okButton->currentState(), SelectionState::Normal);
    // Pressed on the dialog's button, released over the button beneath: neither clicks.
    outerGroup->setShown(true);
    press(screenAt({640, 360}));
    // Hiding the group during the hold makes the release land on Back, which never received the
    // press.
    outerGroup->setShown(false);
    release(screenAt({640, 360}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(LayeredScreen, AButtonDestroyedWhileHeldGetsNothing) {
    press(screenAt({640, 360}));
    world.Destroy(*ok);
    // The frame between destruction and release lets the UI run with its pressed object gone; the
    // release then falls on Dialog, and the pointer record must no longer lead to the destroyed
    // button.
    frame();
    release(screenAt({640, 360}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ui->pointer().pointerPress.get(), nullptr);
}

/// A touch area stretched over the whole canvas, with a control component beside it.
class TouchScreen : public UiTest {
  protected:
    TouchScreen() {
        GameObject& root = canvas();
        // Anchors from 0 to 1 with zero size delta fill the canvas. The object gets no image, yet
        // raycasts find it.
        areaObject = &element("Touch", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        area = &areaObject->AddComponent<TouchArea>();
        control = &areaObject->AddComponent<UiProbe>();
        // A button drawn over the area, at the top left.
        GameObject& pause = box("Pause", root, {60, 60}, {80, 80});
        pause.AddComponent<UiImage>();
        pause.AddComponent<Button>().onClick.AddListener([this] { ++pauseClicks; });
    }
    GameObject* areaObject;
    TouchArea* area;
    UiProbe* control;
    int pauseClicks = 0;
};

TEST_F(TouchScreen, PressDragAndReleaseWithALiveRecord) {
    std::vector<Vector2> seenAtUp;
    // Copies the position during the call, because the record itself keeps changing with the
    // pointer.
    area->onPointerUp.AddListener([&](PointerEventData& e) { seenAtUp.push_back(e.position); });

    press(screenAt({400, 300}));
    ASSERT_EQ(control->calls, (std::vector<std::string>{"down"}));
    ASSERT_TRUE(control->held);
    EXPECT_TRUE(area->isPressed());
    EXPECT_EQ(control->held->pressPosition, screenAt({400, 300}));
    EXPECT_EQ(control->held->pointerPress.get(), areaObject);

    // The record kept from the press follows the finger while it is held.
    move(screenAt({500, 320}));
    EXPECT_EQ(control->held->position, screenAt({500, 320}));
    EXPECT_TRUE(control->held->dragging);
    move(screenAt({700, 100}));
    EXPECT_EQ(control->held->position, screenAt({700, 100}));
    // The delta spans only the latest move, 200 px right and 220 px up on the canvas, not the
    // whole way from the press at (400, 300).
    EXPECT_EQ(control->held->delta, screenAt({700, 100}) - screenAt({500, 320}));
    EXPECT_EQ(control->held->pressPosition, screenAt({400, 300}));
    // The probe and the area share one record object, which is why a reference kept at the press
    // stays current.
    EXPECT_EQ(control->held.get(), area->eventData().get());

    // Released over the pause button: the release still goes to the area that got the press.
    release(screenAt({60, 60}));
    EXPECT_EQ(control->calls, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(seenAtUp, (std::vector<Vector2>{screenAt({60, 60})}));
    EXPECT_FALSE(area->isPressed());
    EXPECT_EQ(pauseClicks, 0);
}

TEST_F(TouchScreen, APressOnAButtonOverTheAreaDoesNotReachTheArea) {
    tapCanvas({60, 60});
    EXPECT_EQ(pauseClicks, 1);
    EXPECT_TRUE(control->calls.empty());
    // A button over one corner does not make the area count as covered.
    EXPECT_EQ(ui->whyNotTappable(*areaObject), "");
}

TEST_F(TouchScreen, AQuickTapWithinOneFrameIsAPressAndARelease) {
    // Both events are queued before the single frame. Comparing the pointer's state between frames
    // would show it up both times and lose the tap, so each event has to be delivered in order.
    input->pointerDown(screenAt({300, 300}));
    input->pointerUp(screenAt({300, 300}));
    frame();
    EXPECT_EQ(control->calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(TouchScreen, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    // The throwing listener is added first, so the second one running proves that the exception
    // did not end the round. The probe on the same object must still get its call too.
    area->onPointerDown.AddListener([](PointerEventData&) { throw std::runtime_error("boom"); });
    bool second = false;
    area->onPointerDown.AddListener([&](PointerEventData&) { second = true; });
    press(screenAt({300, 300}));
    EXPECT_TRUE(second);
    EXPECT_TRUE(logged("TouchArea.onPointerDown: boom"));
    EXPECT_EQ(control->calls, (std::vector<std::string>{"down"}));
}

TEST_F(TouchScreen, OutsideTheLetterboxedCanvasNothingIsHit) {
    // The 1280x720 canvas keeps scale 1 in a 1280x1000 window, leaving bars of (1000 - 720) / 2 =
    // 140 px above and below. In raw screen pixels, y = 20 is in the top bar and y = 500 is within
    // 140 to 860.
    camera->setOutputSize({1280, 1000});
    EXPECT_EQ(ui->raycast({640, 20}), nullptr);
    EXPECT_EQ(ui->raycast({640, 500}), areaObject);
}

}  // namespace
}  // namespace uitest

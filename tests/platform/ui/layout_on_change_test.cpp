// The UI lays out only when something changed, and then in the same frame as before: after a
// change made in any of the ways game code, scene data, scripts and animation make one, a frame's
// elements (places, groups, draw order) equal those of a layout worked out from scratch, and the
// pointer hits what it would hit then. Frames without a change do not lay out at all.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/anim/anim_types.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/tween.h"
#include "platform/core/named_component.h"
#include "platform/core/type_registry.h"
#include "platform/data/data_error.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_scale.h"
#include "platform/ui/ui_types.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using namespace engine;

/// Every element as a line: its object, rect, groups and turn, in draw order.
std::vector<std::string> describe(const std::vector<UiElement>& elements) {
    std::vector<std::string> out;
    for (const UiElement& e : elements) {
        const Rect r = e.node.canvasRect();
        std::ostringstream line;
        line.precision(9);
        line << e.graphic->gameObject().path() << " " << e.graphic->typeName() << " rect " << r.x
             << "," << r.y << " " << r.width << "x" << r.height << " alpha " << e.node.groupAlpha
             << " blocks " << e.node.blocksRaycasts << " interactable " << e.node.interactable
             << " turn " << e.node.rotationDeg;
        out.push_back(line.str());
    }
    return out;
}

/// A menu with a row laid out by a group, a slider, a button, a title, a second canvas over it,
/// and a ball outside the UI.
class LayoutOnChange : public UiTest {
  public:
    // The change cases reach into the scene.
    using UiTest::box;
    using UiTest::camera;
    using UiTest::world;

    LayoutOnChange() {
        registerUiTypes();
        registerAnimTypes();
        installAnimation(world);
        uiScale = &world.emplaceService<UiScale>();

        GameObject& root = canvas("Menu");
        root.GetComponent<Canvas>()->setFollowsUiScale(true);
        panel = &element("Panel", root, {0, 0}, {1, 1}, {}, {-40, -40});
        panelGroup = &panel->AddComponent<CanvasGroup>();
        panel->AddComponent<UiImage>();

        row = &box("Row", *panel, {400, 200}, {600, 80});
        row->GetComponent<RectTransform>()->setPivot({0, 1});
        rowGroup = &row->AddComponent<HorizontalLayoutGroup>();
        rowGroup->setSpacing(10);
        for (const char* name : {"A", "B", "C"}) {
            GameObject& cell = box(name, *row, {0, 0}, {100, 50});
            cell.AddComponent<UiImage>();
            cells.push_back(&cell);
        }

        title = &box("Title", *panel, {640, 80}, {400, 60});
        titleText = &title->AddComponent<Text>();
        titleText->text = "Orbit";

        GameObject& track = box("Slider", *panel, {640, 400}, {300, 30});
        track.AddComponent<UiImage>();
        GameObject& fill = element("Fill", track, {0, 0}, {1, 1}, {}, {});
        fill.AddComponent<UiImage>();
        slider = &track.AddComponent<Slider>();
        slider->fillRect.reset(fill.GetComponent<RectTransform>());

        button = &box("Button", *panel, {640, 560}, {200, 80});
        button->AddComponent<UiImage>();
        button->AddComponent<Button>();

        GameObject& over = canvas("Over", 5);
        overlay = &over;
        box("Badge", over, {650, 570}, {60, 60}).AddComponent<UiImage>();

        ball = &world.CreateGameObject("Ball");
        frame();
    }

    /// The layout worked out from scratch by a UI system that never laid out before.
    std::vector<std::string> fromScratch() {
        UiSystem fresh(world);
        fresh.updateLayout();
        return describe(fresh.elements());
    }

    /// What the pointer hits on a grid over the canvas, by this frame's UI system and by one
    /// looking at the elements as they are now.
    std::vector<std::string> hits(const UiSystem& system) {
        std::vector<std::string> out;
        for (float y = 5; y < 720; y += 30)
            for (float x = 5; x < 1280; x += 30) {
                GameObject* hit = system.raycast(screenAt({x, y}));
                out.push_back(hit ? hit->path() : "-");
            }
        return out;
    }

    UiScale* uiScale = nullptr;
    GameObject* panel = nullptr;
    CanvasGroup* panelGroup = nullptr;
    GameObject* row = nullptr;
    HorizontalLayoutGroup* rowGroup = nullptr;
    std::vector<GameObject*> cells;
    GameObject* title = nullptr;
    Text* titleText = nullptr;
    Slider* slider = nullptr;
    GameObject* button = nullptr;
    GameObject* overlay = nullptr;
    GameObject* ball = nullptr;
};

std::shared_ptr<const AnimatorController> slideInController() {
    auto noFiles = [](const std::string& path,
                      const std::string&) -> std::shared_ptr<const AnimationClip> {
        throw DataError("unexpected clip " + path);
    };
    return std::make_shared<AnimatorController>(parseAnimatorController(
        Json::parse(R"({"states": [{"name": "Show", "clip": {"duration": 0.5, "curves": [
            {"property": "CanvasGroup.alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
            {"property": "RectTransform.anchoredPosition.y",
             "keys": [{"time": 0, "value": -200}, {"time": 0.5, "value": 0}]}]}}]})"),
        "panel.controller.json", noFiles));
}

/// Writes `value` into `component`'s field `name` through its type's table, as scene data, the
/// inspector and a script's `set` do.
void writeField(Component& component, const std::string& name, const Json& value) {
    const FieldInfo* field = component.typeInfo()->findField(name);
    ASSERT_TRUE(field && field->read) << name;
    struct NoRefs final : ReadContext {
        explicit NoRefs(World& w) : w_(w) {}
        World& world() override { return w_; }
        void deferObject(std::string, std::function<void(GameObject*)>) override {}
        World& w_;
    } context(component.world());
    field->read(component, value, context);
}

struct ChangeCase {
    const char* name;
    void (*change)(LayoutOnChange& t);
};

class EveryChange : public LayoutOnChange, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EveryChange, LaysOutInTheFrameOfTheChangeAsFromScratch) {
    const std::vector<std::string> before = describe(ui->elements());
    GetParam().change(*this);
    // Before the frame (a click handler changed the UI) the pointer finds what is there now.
    {
        UiSystem fresh(world);
        EXPECT_EQ(hits(*ui), hits(fresh)) << "between the change and the frame";
    }
    frame();
    const std::vector<std::string> laidOut = describe(ui->elements());
    EXPECT_EQ(laidOut, fromScratch());
    UiSystem fresh(world);
    fresh.updateLayout();
    EXPECT_EQ(hits(*ui), hits(fresh));
    // A case that changes nothing the layout shows says so below; all others must show.
    if (std::string(GetParam().name).find("Unseen") == std::string::npos) {
        EXPECT_NE(laidOut, before) << "the change should show in the layout";
    }
}

const ChangeCase kChanges[] = {
    {"RectSetter",
     [](LayoutOnChange& t) {
         t.cells[0]->GetComponent<RectTransform>()->setSizeDelta({160, 50});
     }},
    {"FieldWrittenByTable",
     [](LayoutOnChange& t) {
         writeField(*t.title->GetComponent<RectTransform>(), "anchoredPosition",
                    Json::array({300, -120}));
     }},
    {"RecordFieldPartlyWritten",
     [](LayoutOnChange& t) {
         writeField(*t.rowGroup, "padding", Json{{"left", 35}});
     }},
    {"LayoutGroupSetting", [](LayoutOnChange& t) { t.rowGroup->setSpacing(40); }},
    {"OperationCalledByName",
     [](LayoutOnChange& t) { callByName(t.slider, "setValue", {"0.75"}); }},
    {"AnimationCurves",
     [](LayoutOnChange& t) {
         auto& animator = t.panel->AddComponent<Animator>();
         animator.setController(slideInController());
     }},
    {"TweenedScale",
     [](LayoutOnChange& t) {
         tweenLocalScale(t.button->transform(), {1.5f, 1.5f, 1.0f}, {.durationSec = 0.0f});
     }},
    {"RotatedByCode",
     [](LayoutOnChange& t) {
         t.title->transform().setLocalRotation(Quaternion::euler(0.0f, 0.0f, 30.0f));
     }},
    {"Reparented",
     [](LayoutOnChange& t) { t.cells[2]->transform().SetParent(&t.panel->transform(), false); }},
    {"SiblingOrder", [](LayoutOnChange& t) { t.cells[2]->transform().SetSiblingIndex(0); }},
    {"Hidden", [](LayoutOnChange& t) { t.cells[1]->SetActive(false); }},
    {"GraphicDisabled",
     [](LayoutOnChange& t) { t.cells[0]->GetComponent<UiImage>()->setEnabled(false); }},
    // Made with the rect's defaults: no setting changes, only the structure.
    {"SpawnedIntoTheRow",
     [](LayoutOnChange& t) {
         GameObject& spawned = t.world.CreateGameObject("D", &t.row->transform());
         spawned.AddComponent<RectTransform>();
         spawned.AddComponent<UiImage>();
     }},
    {"GraphicAttached", [](LayoutOnChange& t) { t.title->AddComponent<UiImage>(); }},
    {"GroupAttached", [](LayoutOnChange& t) { t.row->AddComponent<CanvasGroup>().setAlpha(0.5f); }},
    {"Destroyed", [](LayoutOnChange& t) { t.world.Destroy(*t.cells[0]); }},
    {"GroupHides", [](LayoutOnChange& t) { t.panelGroup->setShown(false); }},
    {"GroupFades", [](LayoutOnChange& t) { t.panelGroup->setAlpha(0.25f); }},
    {"CanvasOrder",
     [](LayoutOnChange& t) { t.overlay->GetComponent<Canvas>()->setSortingOrder(-1); }},
    {"UiScale", [](LayoutOnChange& t) { t.uiScale->factor = 1.25f; }},
    {"LogicalCanvasSize",
     [](LayoutOnChange& t) {
         t.camera->setLogicalSize({1600, 720});
     }},
    // The canvas keeps its logical size in a new window (black bars): the layout is unseen,
    // only the pointer's mapping changes.
    {"WindowResizedUnseen",
     [](LayoutOnChange& t) {
         t.camera->setOutputSize({1920, 1200});
     }},
    // Text is drawn from the component as it is; the layout does not depend on it.
    {"TextChangedUnseen", [](LayoutOnChange& t) { t.titleText->text = "Orbit Kick, longer"; }},
    {"BallMovedUnseen",
     [](LayoutOnChange& t) {
         t.ball->transform().setLocalPosition({3.0f, 1.0f, 0.0f});
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, EveryChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutOnChange, FramesWithoutAChangeDoNotLayOut) {
    const std::uint64_t passes = ui->layoutPasses();
    for (int i = 0; i < 5; ++i) {
        ball->transform().setLocalPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
        move(screenAt({560, 560}));  // the pointer over the button: its look follows
    }
    EXPECT_EQ(ui->layoutPasses(), passes) << "the ball and the pointer do not move the UI";
    EXPECT_EQ(button->GetComponent<Button>()->currentState(), SelectionState::Highlighted);

    cells[0]->GetComponent<RectTransform>()->setSizeDelta({120, 50});
    frame();
    const std::uint64_t afterChange = ui->layoutPasses();
    EXPECT_GT(afterChange, passes);
    // The group moving B and C is itself a change; one more pass confirms it, then none.
    EXPECT_LE(afterChange - passes, 2u);
    frame();
    frame();
    EXPECT_EQ(ui->layoutPasses(), afterChange);
}

TEST_F(LayoutOnChange, AnAnimatedScaleMovesThePlacesBelowItWithoutALayout) {
    const std::uint64_t passes = ui->layoutPasses();
    tweenLocalScale(panel->transform(), {0.5f, 0.5f, 1.0f}, {.durationSec = 0.5f});
    for (int i = 0; i < 10; ++i) {
        frame();
        ASSERT_EQ(describe(ui->elements()), fromScratch()) << "frame " << i;
    }
    EXPECT_EQ(ui->layoutPasses(), passes);
}

TEST_F(LayoutOnChange, MoreMovedTransformsThanTheRecordHoldsLayOutAgain) {
    // Every element is watched: turn each of them, many times over, within one frame.
    for (int round = 0; round < 30; ++round)
        for (GameObject* cell : cells)
            cell->transform().setLocalRotation(
                Quaternion::euler(0.0f, 0.0f, static_cast<float>(round + 1)));
    const std::uint64_t passes = ui->layoutPasses();
    frame();
    EXPECT_GT(ui->layoutPasses(), passes);
    EXPECT_EQ(describe(ui->elements()), fromScratch());
}

TEST_F(LayoutOnChange, AWidgetNotInteractableShowsItWithoutALayout) {
    const std::uint64_t passes = ui->layoutPasses();
    button->GetComponent<Button>()->interactable = false;
    frame();
    EXPECT_EQ(button->GetComponent<Button>()->currentState(), SelectionState::Disabled);
    EXPECT_EQ(ui->layoutPasses(), passes);
}

TEST_F(LayoutOnChange, SettingAnEqualValueIsNoChange) {
    const std::uint64_t stamp = uiSettingsStamp();
    auto* rect = title->GetComponent<RectTransform>();
    rect->setSizeDelta(rect->sizeDelta());
    panelGroup->setAlpha(panelGroup->alpha());
    rowGroup->setPadding(rowGroup->padding());
    EXPECT_EQ(uiSettingsStamp(), stamp);
    rect->setSizeDelta({1, 2});
    EXPECT_GT(uiSettingsStamp(), stamp);
}

TEST_F(LayoutOnChange, ARecordFieldKeepsTheKeysDataLeavesOut) {
    rowGroup->setPadding({1, 2, 3, 4});
    writeField(*rowGroup, "padding", Json{{"top", 30}});
    const RectOffset p = rowGroup->padding();
    EXPECT_EQ(p.left, 1);
    EXPECT_EQ(p.right, 2);
    EXPECT_EQ(p.top, 30);
    EXPECT_EQ(p.bottom, 4);
    // A bad value changes nothing.
    EXPECT_THROW(writeField(*rowGroup, "padding", Json{{"left", 9}, {"middle", 1}}), FieldError);
    EXPECT_EQ(rowGroup->padding().left, 1);
}

}  // namespace
}  // namespace uitest

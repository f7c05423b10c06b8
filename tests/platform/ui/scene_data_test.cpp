// UI components from scene data: field names, sprites, enumerations, buttons bound to operations
// by name, copies keeping their bindings, and errors that name the place.

#include <gtest/gtest.h>

#include "platform/data/data_error.h"
#include "platform/data/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using namespace engine;

// Two root objects: a probe on Manager, and a Canvas tree whose Play button targets both. The
// three onClick entries cover a bare method name, a name qualified by component type with an
// argument, and a "./" path, which starts at the Canvas root and so leads back to Play itself.
// Tests below rely on this order, on the object paths and on Sound starting off.
const char* kMenu = R"({"objects": [
  {"name": "Manager", "components": [{"type": "UiTest.UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}}],
   "children": [
    {"name": "Menu", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                            "sizeDelta": [0, 0]}},
       {"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": false}}],
     "children": [
      {"name": "Play", "components": [
         {"type": "RectTransform", "fields": {"anchoredPosition": [0, -100],
                                              "sizeDelta": [240, 80]}},
         {"type": "Image", "fields": {"sprite": {"texture": "art/ui/button.png",
                                                 "border": [12, 12, 12, 12]},
                                      "color": "#3355ffcc", "fillMethod": "Radial360",
                                      "fillAmount": 0.5, "pixelsPerUnitMultiplier": 2}},
         {"type": "Button", "fields": {"onClick": [
            {"target": "Manager", "method": "OpenGame"},
            {"target": "Manager", "method": "UiTest.UiProbe.Count", "argument": 3},
            {"target": "./Menu/Play", "method": "UiTest.UiProbe.OpenGame"}]}},
         {"type": "UiTest.UiProbe"}],
       "children": [
        {"name": "Label", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                "sizeDelta": [0, 0]}},
           {"type": "Text", "fields": {"text": "Play", "fontSize": 40,
                                       "alignment": "MiddleCenter", "bold": true}}]}]},
      {"name": "Sound", "components": [
         {"type": "Toggle", "fields": {"isOn": false,
            "onValueChanged": [{"target": "Manager", "method": "OnMute"}]}}]},
      {"name": "Tiles", "components": [
         {"type": "GridLayoutGroup", "fields": {"cellSize": [120, 120], "spacing": [8, 8],
            "padding": {"left": 4, "top": 6}, "constraint": "FixedColumnCount",
            "constraintCount": 3, "childAlignment": "UpperCenter"}}]}]}]}]})";

TEST_F(UiTest, AMenuLoadsFromSceneDataWithEveryFieldByName) {
    auto roots = loadSceneObjects(world, Json::parse(kMenu), "menu.scene.json");
    // Just the top-level objects are returned, Manager and Canvas; nested children are reached by
    // path through the world.
    ASSERT_EQ(roots.size(), 2u);
    GameObject* play = world.findPath("Canvas/Menu/Play");
    ASSERT_TRUE(play);
    auto* image = play->GetComponent<UiImage>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->sprite.texture, "art/ui/button.png");
    EXPECT_EQ(image->sprite.border, (SpriteBorder{12, 12, 12, 12}));
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->color.b, 1.0f);
    // In "#3355ffcc" the blue byte ff gives 1.0 and the alpha byte cc gives 204 / 255 = 0.8.
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    auto* label = world.findPath("Canvas/Menu/Play/Label")->GetComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(label->bold);
    auto* group = world.findPath("Canvas/Menu")->GetComponent<CanvasGroup>();
    EXPECT_FALSE(group->blocksRaycasts());
    auto* grid = world.findPath("Canvas/Menu/Tiles")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->constraint(), GridConstraint::FixedColumnCount);
    EXPECT_EQ(grid->padding().top, 6.0f);
    // A toggle built in code starts on, so reading false here proves that the scene field was
    // applied.
    EXPECT_FALSE(world.findPath("Canvas/Menu/Sound")->GetComponent<Toggle>()->isOn());

    auto* button = play->GetComponent<Button>();
    // Asserted rather than expected, because the next lines index into the list.
    ASSERT_EQ(button->onClick.GetPersistentEventCount(), 3u);
    EXPECT_EQ(button->onClick.persistentCalls[0].target.get(), world.findPath("Manager"));
    // The JSON number 3 is held as the text "3" and becomes an int only when Count is called.
    EXPECT_EQ(button->onClick.persistentCalls[1].argument, std::optional<std::string>("3"));
}

TEST_F(UiTest, SceneBoundHandlersCallTheNamedOperations) {
    loadSceneObjects(world, Json::parse(kMenu), "menu.scene.json");
    auto* manager = world.findPath("Manager")->GetComponent<UiProbe>();
    auto* button = world.findPath("Canvas/Menu/Play")->GetComponent<Button>();
    // Click() raises the event without a pointer. Play's own probe also handles pointer presses,
    // so a real tap could add "down" and "up" to the calls compared below.
    button->Click();
    // The first two entries go to Manager in list order, and the third reaches the probe on Play,
    // so neither probe sees the other's call.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"OpenGame", "Count(3)"}));
    EXPECT_EQ(button->GetComponent<UiProbe>()->calls, (std::vector<std::string>{"OpenGame"}));
    // Sound loads as off, so setting it on is a real change and raises the event. The bound entry
    // has no argument of its own, and OnMute receives the new state.
    world.findPath("Canvas/Menu/Sound")->GetComponent<Toggle>()->setIsOn(true);
    EXPECT_EQ(manager->calls.back(), "OnMute(true)");
}

TEST_F(UiTest, ACopyKeepsItsBindingsAndPointsItsOwnReferencesIntoTheCopy) {
    loadSceneObjects(world, Json::parse(kMenu), "menu.scene.json");
    GameObject* play = world.findPath("Canvas/Menu/Play");
    SpawnOptions into;
    // The copy lands at Canvas/Menu/Tiles/Play while the original stays at Canvas/Menu/Play.
    // Looking up the stored path again would therefore find the original, not the copy.
    into.parent = &world.findPath("Canvas/Menu/Tiles")->transform();
    GameObject& copy = Instantiate(*play, into);
    auto* button = copy.GetComponent<Button>();
    ASSERT_EQ(button->onClick.GetPersistentEventCount(), 3u);
    // Manager lies outside the copied subtree, so this reference must stay as it was.
    EXPECT_EQ(button->onClick.persistentCalls[0].target.get(), world.findPath("Manager"));
    // The third call pointed at Play, the root of what was copied, so it has to be redirected to
    // the copy. Left alone, a click on the copy would act on the original.
    EXPECT_EQ(button->onClick.persistentCalls[2].target.get(), &copy);
    EXPECT_EQ(copy.GetComponent<UiImage>()->sprite, play->GetComponent<UiImage>()->sprite);
    EXPECT_EQ(copy.transform().Find("Label")->gameObject().GetComponent<Text>()->text, "Play");
}

// One faulty component: its JSON text, and a piece of the error message that must appear.
struct BadField {
    const char* component;
    const char* where;
};

// Each case gets a fresh fixture and world, so objects from one load can't affect the check on C
// in another.
class BadUiData : public UiTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadUiData, IsRejectedNamingTheFileAndPlace) {
    // The faulty component becomes the first one on the second root object, which is why its place
    // in the message starts with /objects/1/components/0.
    std::string doc =
        std::string(R"({"objects": [{"name": "Manager"}, {"name": "C", "components": [)") +
        GetParam().component + "]}]}";
    try {
        loadSceneObjects(world, Json::parse(doc), "bad.scene.json");
        // Reached only if the load accepts the bad data; FAIL then leaves the test at once.
        FAIL() << "loaded";
    } catch (const DataError& e) {
        // A substring match lets a case pin down the whole place or just the part that matters to
        // it.
        EXPECT_NE(std::string(e.what()).find(GetParam().where), std::string::npos) << e.what();
    }
    // A failed load must not leave the object with the bad component in the world.
    EXPECT_EQ(world.findPath("C"), nullptr);
}

// The first case checks the full prefix of file name and place, down to entry [0] of the onClick
// list. The rest cover a target that doesn't exist, a wrong JSON shape, a border with 2 numbers
// instead of 4, and unknown enumeration names.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadUiData,
    ::testing::Values(
        BadField{R"({"type": "Button", "fields": {"onClick": [{"target": "Manager"}]}})",
                 "bad.scene.json: /objects/1/components/0/fields/onClick: [0]: method"},
        BadField{
            R"({"type": "Button", "fields": {"onClick": [{"target": "Nobody", "method": "X"}]}})",
            "no object at 'Nobody'"},
        BadField{R"({"type": "Button", "fields": {"onClick": {"method": "X"}}})",
                 "/fields/onClick: expected an array"},
        BadField{
            R"({"type": "Image", "fields": {"sprite": {"texture": "a.png", "border": [1, 2]}}})",
            "/fields/sprite: border: expected an array of 4 numbers"},
        BadField{R"({"type": "Image", "fields": {"fillMethod": "Diagonal"}})",
                 "'Diagonal' is not a member"},
        BadField{R"({"type": "Text", "fields": {"alignment": "Middle"}})", "/fields/alignment"}));

}  // namespace
}  // namespace uitest

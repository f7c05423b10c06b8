// The dialog manager from its shipped prefab: message boxes and their button, the loading
// screen's text and filler through a real asynchronous load of a registered scene, and the
// single instance across scenes.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/data/resources.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/render/camera2d.h"
#include "platform/render/image.h"
#include "platform/render/renderer2d.h"
#include "platform/render/video.h"
#include "platform/services/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "screens/dialogs/dialog_registration.h"
#include "screens/dialogs/dialogue_box.h"
#include "screens/dialogs/dialogue_manager.h"
#include "screens/dialogs/loading.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Brindle::Dialueges::DialogueBox;
using Brindle::Dialueges::DialogueManager;
using Brindle::Dialueges::Loading;
using Brindle::Dialueges::loadingPercentageText;

// A pure check of the percentage text comes first; the other tests share a fixture that builds a
// fresh world with the shipped dialog prefabs and two one-object scenes written to a temporary
// folder. SetUp makes the manager and then loads Menu, so each test starts with a manager that has
// already been through a scene load. Time moves only through step(), and both asynchronous loading
// and the removal of destroyed objects need it, so the tests step before they check what is gone.
// Buttons are pressed either by tap(), which goes through pointer input and the laid-out rect, or
// by Click(), which skips both.
constexpr float kFrame = 1.0f / 60.0f;

// The text is the remaining share, padded to two whole digits and rounded to one decimal. A
// progress of 0.955 leaves 4.5 and gives "04.5". Rounding decides the ends: 0.0004 leaves 99.96,
// which still reads "100.0", while 0.0006 leaves 99.94 and reads "99.9".
TEST(LoadingPercentage, CountsDownTheShareStillToLoadWithOneDecimal) {
    struct Case {
        float progress;
        const char* text;
    };
    for (Case c :
         {Case{0.0f, "100.0"}, Case{0.25f, "75.0"}, Case{0.955f, "04.5"}, Case{0.5f, "50.0"},
          Case{0.9f, "10.0"}, Case{0.999f, "00.1"}, Case{0.9999f, "00.0"}, Case{1.0f, "00.0"},
          Case{0.123f, "87.7"}, Case{0.0004f, "100.0"}, Case{0.0006f, "99.9"}})
        EXPECT_EQ(loadingPercentageText(c.progress), c.text) << "progress " << c.progress;
}

// The world owns the services and objects that the raw pointers here refer to, so they are good
// only until TearDown empties it.
class DialogScene : public ::testing::Test {
  protected:
    // The order matters: types are registered before a prefab names them, and the resource roots
    // are in place before a prefab or scene is read.
    void SetUp() override {
        Brindle::Dialueges::registerDialogTypes();
        dir = temp.path();
        fs::create_directories(dir / "scenes");
        // Each scene holds a single object named after it, so findPath tells which scene's content
        // is in the world.
        std::ofstream(dir / "scenes" / "menu.scene.json") << R"({"objects": [{"name": "Menu"}]})";
        std::ofstream(dir / "scenes" / "next.scene.json") << R"({"objects": [{"name": "Next"}]})";

        world.log().setStderrEnabled(false);
        world.log().addListener([this](std::string_view line) { lines.emplace_back(line); });
        input = &world.emplaceService<engine::Input>();
        world.emplaceService<engine::Camera2D>().setOutputSize({1280.0f, 720.0f});
        ui = &engine::installUi(world);
        // The shipped prefabs, the generated art when the build made it, and the test's scenes.
        std::vector<fs::path> roots = {fs::path(ORBITKICK_SOURCE_DIR) / "assets"};
        // The variable is optional. Without it the roots are just the source assets and the
        // temporary folder.
        if (const char* env = std::getenv("ORBITKICK_ASSETS"))
            for (auto& root : engine::Resources::rootsFromList(env)) roots.push_back(root);
        roots.push_back(dir);
        world.emplaceService<engine::Resources>(std::move(roots));
        scenes = &world.emplaceService<engine::SceneManager>(world);
        // As a system of the world the scene manager advances with each tick, which is what lets
        // step() carry an asynchronous load forward.
        world.addSystem(*scenes, 100);
        scenes->registerScene("Menu", "scenes/menu.scene.json");
        scenes->registerScene("Next", "scenes/next.scene.json");

        // Made before Menu is loaded on purpose: the manager has to outlive that load for any test
        // to find it.
        manager = makeManager();
        scenes->loadNow("Menu");
        step();
    }
    // Objects go while all members still exist. `lines` is declared after `world` and so is
    // destroyed before it, yet the log listener writes to it.
    void TearDown() override { world.clear(); }

    // Gives null when the prefab cannot be instantiated or its root has no manager.
    DialogueManager* makeManager() {
        engine::GameObject* root = engine::instantiatePrefab(world, "Dialogs/DialogueManager");
        return root ? root->GetComponent<DialogueManager>() : nullptr;
    }
    // The tick runs before endFrame(), so input given just before step() is seen by that tick.
    void step() {
        world.tick(kFrame);
        input->endFrame();
    }
    /// A tap at the centre of `object`'s rect, as a player's finger.
    void tap(const engine::GameObject& object) {
        auto rect = ui->screenRectOf(object);
        // A failed ASSERT returns from tap() only; the calling test goes on and fails at its own
        // next check.
        ASSERT_TRUE(rect.has_value());
        engine::Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
        // Press and release fall in separate frames, so the UI sees the finger down for one tick
        // before it lifts.
        input->pointerDown(centre);
        step();
        input->pointerUp(centre);
        step();
    }
    static std::string text(const engine::Ref<engine::Text>& label) { return label->text; }
    // Hidden templates are not counted, since the search is not asked for inactive objects. The
    // result is therefore the boxes a player could see.
    std::vector<DialogueBox*> openBoxes() const { return world.FindObjectsOfType<DialogueBox>(); }

    // Declared before `world`, so it is destroyed after it and the folder outlasts everything that
    // reads from it.
    test_support::TempFolder temp{"orbitkick-dialogs"};
    fs::path dir;
    /// The UI drawn headless at 1280 x 720 over a blue clear colour, saved as `file` in the build
    /// folder for a person to look at.
    engine::Image picture(const std::string& file) {
        // The size equals the camera's output size set in SetUp, so UI positions and picture
        // pixels agree.
        engine::VideoDef def;
        def.backend = engine::VideoBackend::Headless;
        def.width = 1280;
        def.height = 720;
        auto video = engine::Video::create(def);
        // ASSERT cannot be used in a function that returns a value. A failure is recorded and an
        // empty image returned, which callers catch by checking the width.
        EXPECT_TRUE(video) << video.error().message;
        if (!video) return {};
        auto& camera = world.requireService<engine::Camera2D>();
        engine::Renderer2D renderer(**video);
        renderer.beginFrame(camera, engine::Color::hex(0x3060c0));
        ui->draw(renderer, camera);
        renderer.endFrame();
        auto image = (*video)->readPixels();
        EXPECT_TRUE(image) << image.error();
        if (!image) return {};
        EXPECT_TRUE(engine::savePng(*image, std::string(ORBITKICK_BINARY_DIR) + "/" + file));
        return *image;
    }

    engine::World world;
    std::vector<std::string> lines;
    engine::Input* input = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::SceneManager* scenes = nullptr;
    DialogueManager* manager = nullptr;
};

TEST_F(DialogScene, TheManagerFromItsPrefabIsTheInstanceAndSurvivesTheSceneChange) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(DialogueManager::Instance(), manager);
    EXPECT_NE(world.findPath("Menu"), nullptr);
    EXPECT_NE(world.findPath("DialogueManager"), nullptr) << "kept across the load of Menu";
    EXPECT_TRUE(openBoxes().empty()) << "templates are hidden";
}

TEST_F(DialogScene, TheOneArgumentBoxIsAnAlertWithACloseButtonThatRemovesIt) {
    DialogueBox* box = manager->ShowDialogueBox("No video is ready yet");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().parent(), &manager->canvasObj->transform());
    EXPECT_EQ(text(box->TitleTxt), "Alert");
    EXPECT_EQ(text(box->DesciptionTxt), "No video is ready yet");
    EXPECT_EQ(text(box->btnTxt), "Close");
    step();
    tap(box->dialogueBtn->gameObject());
    EXPECT_TRUE(openBoxes().empty());
}

// The manager's version ignores its last two arguments: "Later" and "Decline" still give an "OK"
// button that closes. The box's own method, tested next, does use them.
TEST_F(DialogScene, TheFourArgumentBoxAlwaysGetsAnOkButtonThatCloses) {
    DialogueBox* box =
        manager->ShowDialogueBox("Saved", "Your progress is safe.", "Later", "Decline");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text(box->TitleTxt), "Saved");
    EXPECT_EQ(text(box->DesciptionTxt), "Your progress is safe.");
    EXPECT_EQ(text(box->btnTxt), "OK");
    box->dialogueBtn->Click();
    step();
    EXPECT_TRUE(openBoxes().empty());
}

// The comparison is exact, so another case or a trailing space already counts as a different
// action and leaves the button without effect.
TEST_F(DialogScene, OnlyTheExactActionAcceptGivesTheButtonAClose) {
    struct Case {
        const char* action;
        bool closes;
    };
    for (Case c : {Case{"Accept", true}, Case{"accept", false}, Case{"ACCEPT", false},
                   Case{"Accept ", false}, Case{"Decline", false}, Case{"", false}}) {
        DialogueBox* box = manager->ShowDialogueBox("first");
        ASSERT_NE(box, nullptr);
        // Called on the box, not the manager, because the manager would replace the button text
        // and action.
        box->ShowDialogueBox("Title", "Text", "Button", c.action);
        EXPECT_EQ(text(box->btnTxt), "Button");
        // The box came from the one-argument call and already had a close listener. A count of 1
        // for "Accept" shows that the old listener was replaced, not joined by a second; 0 shows
        // that it was removed.
        EXPECT_EQ(box->dialogueBtn->onClick.listenerCount(), c.closes ? 1u : 0u) << c.action;
        box->dialogueBtn->Click();
        step();
        EXPECT_EQ(openBoxes().size(), c.closes ? 0u : 1u) << "action '" << c.action << "'";
        // Boxes that did not close are removed by hand, or they would add to the next case's
        // count.
        for (DialogueBox* left : openBoxes()) world.Destroy(left->gameObject());
        step();
    }
}

TEST_F(DialogScene, BoxesAreIndependentAndEachClosesByItself) {
    DialogueBox* first = manager->ShowDialogueBox("one");
    DialogueBox* second = manager->ShowDialogueBox("two");
    ASSERT_TRUE(first && second);
    EXPECT_GT(second->transform().GetSiblingIndex(), first->transform().GetSiblingIndex())
        << "the newer box lies on top";
    step();
    tap(second->dialogueBtn->gameObject());
    auto left = openBoxes();
    ASSERT_EQ(left.size(), 1u);
    // The remaining text tells which box went: the tap must close the upper one and leave the
    // older one alone.
    EXPECT_EQ(text(left[0]->DesciptionTxt), "one");
}

TEST_F(DialogScene, TheLoadingScreenCountsDownAsTheSceneLoadsThenGoes) {
    Loading* loading = manager->ShowLoading("Next");
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->isLoading());
    // References are kept to the parts because the screen is destroyed during the loop. They turn
    // false then, where a plain pointer would dangle.
    engine::Ref<engine::UiImage> filler = loading->LoadingFiller;
    engine::Ref<engine::Text> percentage = loading->LoadingPercentage;
    EXPECT_EQ(percentage->text, "100.0") << "the template's look before the first frame";
    // Below any real fill, so a first value of 0 passes the check that the fill never goes back.
    float last = -1.0f;
    bool sawPartial = false;
    // At most 120 frames, two seconds of game time. A load that never ends leaves the filler alive
    // and fails below instead of hanging.
    for (int i = 0; i < 120 && filler; ++i) {
        step();
        // The step itself may have removed the screen, so the reference is tested again before it
        // is read.
        if (!filler) break;
        const float fill = filler->fillAmount;
        EXPECT_GE(fill, last);
        // Bar and text must come from the same progress: a fill of 0.25 goes with "75.0".
        EXPECT_EQ(percentage->text, loadingPercentageText(fill));
        // Without this a bar that jumped straight from 0 to 1 would pass every check in the loop.
        sawPartial = sawPartial || (fill > 0.0f && fill < 1.0f);
        last = fill;
    }
    EXPECT_TRUE(sawPartial);
    EXPECT_EQ(scenes->activeScene(), "Next");
    EXPECT_NE(world.findPath("Next"), nullptr);
    EXPECT_EQ(world.findPath("Menu"), nullptr);
    EXPECT_FALSE(filler) << "the loading screen is removed once the new scene is active";
    EXPECT_EQ(DialogueManager::Instance(), manager);
}

TEST_F(DialogScene, AnUnregisteredNameLoadsNothingAndTheScreenKeepsItsLook) {
    // Two of these lead to the real file of Next, yet only the registered name may start a load; a
    // path is refused even when the file exists.
    for (const char* name : {"Nope", "../scenes/next.scene.json", "scenes/next.scene.json", ""}) {
        Loading* loading = manager->ShowLoading(name);
        ASSERT_NE(loading, nullptr);
        EXPECT_FALSE(loading->isLoading()) << name;
        for (int i = 0; i < 60; ++i) step();
        EXPECT_EQ(loading->LoadingPercentage->text, "100.0");
        EXPECT_EQ(loading->LoadingFiller->fillAmount, 0.0f);
        EXPECT_EQ(scenes->activeScene(), "Menu");
        // With no load to finish, the screen does not go by itself and has to be removed before
        // the next name.
        world.Destroy(loading->gameObject());
        step();
    }
}

TEST_F(DialogScene, TheBoxAndTheLoadingScreenAsAPlayerSeesThem) {
    manager->ShowDialogueBox("No video is ready yet. Try again in a moment.");
    step();
    engine::Image box = picture("dialog_box.png");
    ASSERT_GT(box.width(), 0);
    // The dim layer darkens the screen around the panel.
    auto corner = box.at(40, 40);
    // The clear colour has a blue of 0xc0, or 192, so the dimmed corner has to fall below 96.
    EXPECT_LT(corner.b, 0xc0 / 2) << "the clear colour is 0x3060c0";

    Loading* loading = manager->ShowLoading("Next");
    // Twelve frames are 0.2 s, enough for the screen to be drawn while the load still runs; the
    // next check confirms that it is still there.
    for (int i = 0; i < 12; ++i) step();
    ASSERT_TRUE(loading->LoadingFiller);
    engine::Image screen = picture("loading_screen.png");
    ASSERT_GT(screen.width(), 0);
    // Opaque: nothing of the scene under it shows.
    auto back = screen.at(40, 40);
    // An exact match is needed, since a backdrop that let some blue or the box still open beneath
    // it through would shift the channels.
    EXPECT_EQ((std::array<int, 3>{back.r, back.g, back.b}), (std::array<int, 3>{0x0b, 0x0f, 0x2a}));
}

TEST_F(DialogScene, ALaterManagerDestroysItsOwnObjectAndTheFirstStays) {
    engine::GameObject* later = engine::instantiatePrefab(world, "Dialogs/DialogueManager");
    ASSERT_NE(later, nullptr);
    // Destruction is only marked at this point, so the pointer may still be read until the next
    // step.
    EXPECT_TRUE(later->isBeingDestroyed()) << "its Awake sent it away at once";
    step();
    EXPECT_EQ(DialogueManager::Instance(), manager);
    // Passing true counts inactive objects too, so a second manager that was merely hidden would
    // be found.
    EXPECT_EQ(world.FindObjectsOfType<DialogueManager>(true).size(), 1u);
}

TEST_F(DialogScene, WithoutTemplatesOrCanvasNothingOpensAndTheCallerGoesOn) {
    // No step() is taken in this test. A later manager's object is due for removal, as the test
    // above shows, so `bare` has to be used before the next frame.
    auto& bare = world.CreateGameObject("Bare").AddComponent<DialogueManager>();
    EXPECT_EQ(bare.ShowDialogueBox("text"), nullptr);
    EXPECT_EQ(bare.ShowDialogueBox("a", "b", "c", "Accept"), nullptr);
    EXPECT_EQ(bare.ShowLoading("Next"), nullptr);
    // Template and canvas are both required. Each is supplied in turn, and a box opens only after
    // the second.
    bare.dialogueBoxTemplate = manager->dialogueBoxTemplate;
    EXPECT_EQ(bare.ShowDialogueBox("text"), nullptr) << "no canvas yet";
    bare.setCanvas(manager->canvasObj.get());
    EXPECT_NE(bare.ShowDialogueBox("text"), nullptr);
    EXPECT_EQ(scenes->activeScene(), "Menu");
}

TEST_F(DialogScene, InstanceLooksTheManagerUpWhenNoneIsRecorded) {
    DialogueManager::_instance.reset();
    // Without a world there is nowhere to search, so the empty record gives null; the overload
    // that takes the world finds the living manager.
    EXPECT_EQ(DialogueManager::Instance(), nullptr);
    EXPECT_EQ(DialogueManager::Instance(world), manager);
}

TEST_F(DialogScene, OperationsByNameReachTheManager) {
    const engine::TypeInfo* info = engine::TypeRegistry::global().find("DialogueManager");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fullName, "Brindle.Dialueges.DialogueManager");
    std::vector<std::string> args = {"Called by name"};
    // Arguments arrive as strings. setCanvas below takes an object's path this way and resolves it
    // to the object.
    info->findMethod("ShowDialogueBox")->call(*manager, args);
    ASSERT_EQ(openBoxes().size(), 1u);
    EXPECT_EQ(text(openBoxes()[0]->DesciptionTxt), "Called by name");

    engine::GameObject& other = world.CreateGameObject("OtherCanvas");
    std::vector<std::string> path = {"OtherCanvas"};
    info->findMethod("setCanvas")->call(*manager, path);
    EXPECT_EQ(manager->canvasObj.get(), &other);
    for (const char* type : {"DialogueBox", "Loading"})
        EXPECT_NE(engine::TypeRegistry::global().find(type), nullptr) << type;
    // The lookup uses the field's name exactly as spelled, so renaming the field breaks access by
    // name.
    EXPECT_NE(engine::TypeRegistry::global().find("Loading")->findField("_asnycoperation"),
              nullptr);
}

}  // namespace

// Clips animating UI fields through the same tables as scenes: an image's colour, a rect's
// position and a canvas group's opacity (a panel fading and sliding in).

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "platform/data/data_error.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_types.h"

namespace animtest {
namespace {

using namespace engine;

// Given to the controller parser as its clip loader. The JSON in this test holds its clip inline,
// so no file should be asked for. If the parser ever calls this, the throw ends the test and names
// the path.
std::shared_ptr<const AnimationClip> noFiles(const std::string& path, const std::string&) {
    throw DataError("unexpected clip file " + path);
}

TEST_F(AnimTest, ClipsAnimateUiFieldsByTheirSceneNames) {
    registerUiTypes();
    GameObject& panel = world.CreateGameObject("Panel");
    auto& rect = panel.AddComponent<RectTransform>();
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& image = panel.AddComponent<UiImage>();
    image.color = {0.2f, 0.4f, 0.6f, 1.0f};
    // The first two curves are ramps of 0.25 s. The last two have a single key at time 0, so they
    // hold one value for the whole clip.
    auto controller = std::make_shared<AnimatorController>(parseAnimatorController(
        Json::parse(R"({"states": [{"name": "Show", "clip": {"duration": 0.25, "curves": [
            {"property": "CanvasGroup.alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]},
            {"property": "RectTransform.anchoredPosition.y",
             "keys": [{"time": 0, "value": -200}, {"time": 0.25, "value": 0}]},
            {"property": "Image.color.a", "keys": [{"time": 0, "value": 0.5}]},
            {"property": "Image.raycastTarget", "keys": [{"time": 0, "value": false}]}]}}]})"),
        "panel.controller.json", noFiles));
    auto& animator = panel.AddComponent<Animator>();
    animator.setController(controller);
    // No frame has run yet: setting the controller alone must apply the values at time 0, or the
    // panel would show for a moment at its final place.
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(rect.anchoredPosition().y, -200.0f);
    frames(15);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(rect.anchoredPosition().y, 0.0f);
    // Only the alpha channel has a curve, so red, green and blue must keep the values set before
    // the animator was added.
    EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_FALSE(image.raycastTarget);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

}  // namespace
}  // namespace animtest

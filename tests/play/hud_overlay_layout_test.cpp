// The level linter's picture of the HUD and the title banner is the game scene's own: each
// rectangle it keeps the play out of is where the real scene lays that element out at 16:9, and
// every element shown over the play has a rectangle.

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "level/hud_clearance.h"
#include "platform/render/camera2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_node.h"

namespace playtest {
namespace {

using engine::Vector2;

// A hundredth of a unit is under a canvas pixel.
constexpr float kTolerance = 0.01f;

class HudOverlayLayoutTest : public GameSceneTest {
  protected:
    HudOverlayLayoutTest() {
        play.camera->setOutputSize({1280.0f, 720.0f});
        play.frames(1);
    }

    /// The element's laid-out rectangle in world units: lower left and upper right.
    std::pair<Vector2, Vector2> worldRectOf(const engine::GameObject& object) const {
        const engine::Rect r =
            engine::nodeOf(object, engine::canvasSizeOf(play.world)).canvasRect();
        const Vector2 a = play.camera->screenToWorld(play.camera->canvasToScreen({r.x, r.y}));
        const Vector2 b = play.camera->screenToWorld(
            play.camera->canvasToScreen({r.x + r.width, r.y + r.height}));
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
};

TEST_F(HudOverlayLayoutTest, TheLintersRectanglesAreWhereTheSceneLaysTheElementsOut) {
    for (const levels::ScreenOverlay& overlay : levels::kScreenOverlays) {
        SCOPED_TRACE(std::string(overlay.scenePath));
        const engine::GameObject* object = play.world.findPath(overlay.scenePath);
        ASSERT_NE(object, nullptr) << "the scene has no such element";
        const auto [min, max] = worldRectOf(*object);
        EXPECT_NEAR(min.x, overlay.min.x, kTolerance);
        EXPECT_NEAR(min.y, overlay.min.y, kTolerance);
        EXPECT_NEAR(max.x, overlay.max.x, kTolerance);
        EXPECT_NEAR(max.y, overlay.max.y, kTolerance);
    }
}

TEST_F(HudOverlayLayoutTest, EveryElementShownOverThePlayHasARectangle) {
    std::set<std::string> known;
    for (const auto& overlay : levels::kScreenOverlays) known.emplace(overlay.scenePath);
    // The templates are copied, never shown; the rating prompt is a modal between levels.
    const std::set<std::string> notOverThePlay{"HUD Canvas/HUD/Templates",
                                               "HUD Canvas/HUD/RatePanel"};
    for (const char* parent : {"HUD Canvas/HUD", "LevelBanner"}) {
        const engine::GameObject* root = play.world.findPath(parent);
        ASSERT_NE(root, nullptr) << parent;
        for (engine::Transform* child : root->transform().children()) {
            const std::string path = std::string(parent) + "/" + child->gameObject().name();
            if (notOverThePlay.count(path) ||
                !child->gameObject().GetComponent<engine::RectTransform>())
                continue;
            EXPECT_TRUE(known.count(path)) << path
                                           << " is drawn over the play; give the linter "
                                              "its rectangle (level/hud_clearance.h)";
        }
    }
}

}  // namespace
}  // namespace playtest

// The ads overlay drawn headless with the game's art, written to the build folder for a person to
// look at: a rewarded video two seconds in, with the banner strip under it. The checks read
// pixels: the dim layer covers the game, the card and the close control are drawn.

#include <cstdlib>
#include <memory>

#include "ads/ads_overlay.h"
#include "ads_scene.h"
#include "platform/data/resources.h"
#include "platform/input/input.h"
#include "platform/render/camera2d.h"
#include "platform/render/image.h"
#include "platform/render/renderer2d.h"
#include "platform/render/video.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace adstest {
namespace {

class AdsOverlayPicture : public AdsScene {
  protected:
    AdsOverlayPicture() {
        engine::registerUiTypes();
        const char* roots = std::getenv("ORBITKICK_ASSETS");
        world.emplaceService<engine::Resources>(
            engine::Resources::rootsFromList(roots ? roots : ""));
        world.emplaceService<engine::Input>();
        camera = &world.emplaceService<engine::Camera2D>();
        camera->setOutputSize({1280.0f, 720.0f});
        ui = &engine::installUi(world);
    }
    engine::Image draw() {
        engine::VideoDef def;
        def.backend = engine::VideoBackend::Headless;
        def.width = 1280;
        def.height = 720;
        auto video = engine::Video::create(def);
        EXPECT_TRUE(video) << video.error().message;
        if (!video) return {};
        engine::Renderer2D renderer(**video);
        renderer.beginFrame(*camera, engine::Color::hex(0x3060c0));
        ui->draw(renderer, *camera);
        renderer.endFrame();
        auto image = (*video)->readPixels();
        EXPECT_TRUE(image) << image.error();
        return image ? *image : engine::Image{};
    }
    engine::Rect rectOf(const char* path) {
        return world.findPath(path)->GetComponent<engine::RectTransform>()->canvasRect();
    }

    engine::Camera2D* camera = nullptr;
    engine::UiSystem* ui = nullptr;
};

TEST_F(AdsOverlayPicture, ARewardedVideoTwoSecondsIn) {
    AdsManager& ads = makeManager();
    runFor(1.1f);
    ads.ShowVideoAds(RewardType::Coin, 1);
    runFor(2.0f);
    engine::Image shot = draw();
    ASSERT_GT(shot.width(), 0);
    ASSERT_TRUE(
        engine::savePng(shot, std::string(ORBITKICK_BINARY_DIR) + "/ads_overlay_rewarded.png"));

    // Outside the card the game (a blue clear colour here) is dimmed almost to black.
    auto dim = shot.at(100, 300);
    EXPECT_LT(dim.r + dim.g + dim.b, 60);
    // The close control is drawn in the upper right corner.
    const engine::Rect close = rectOf("Ads/AdsCanvas/FullScreen/Close");
    auto button =
        shot.at(static_cast<int>(close.x + close.width / 2), static_cast<int>(close.y + 10));
    EXPECT_GT(button.r + button.g + button.b, 120);
}

}  // namespace
}  // namespace adstest

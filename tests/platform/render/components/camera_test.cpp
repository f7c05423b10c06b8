// The Camera component: which camera is the main one, conversions that follow its object, and
// the Camera2D service kept in step with it.

#include "platform/render/components/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/components/scene_renderer.h"
#include "scene_test_world.h"

namespace engine {
namespace {

class CameraTest : public SceneTestWorld {
  protected:
    Camera& makeCamera(std::string name, Vector3 position, std::string tag = kMainCameraTag) {
        GameObject& go = world.CreateGameObject(std::move(name));
        go.setTag(std::move(tag));
        go.transform().setPosition(position);
        return go.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, MainIsTheFirstActiveEnabledTaggedCamera) {
    Camera& untagged = makeCamera("Side", {}, "Untagged");
    Camera& off = makeCamera("Off", {});
    Camera& hidden = makeCamera("Hidden", {});
    Camera& main = makeCamera("Main", {});
    Camera& later = makeCamera("Later", {});
    off.setEnabled(false);
    hidden.gameObject().SetActive(false);
    (void)untagged;
    (void)later;
    EXPECT_EQ(Camera::main(world), &main);

    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), &later);
    later.setEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

struct ConversionCase {
    Vector2 output;
    Vector3 cameraPosition;
    float size;
};

class CameraConversions : public CameraTest,
                          public ::testing::WithParamInterface<ConversionCase> {};

// Moving the camera object moves every conversion with it, at once (through the component)
// and after the frame (through the service the automation uses).
TEST_P(CameraConversions, FollowTheCameraObject) {
    const ConversionCase& c = GetParam();
    world.requireService<Camera2D>().setOutputSize(c.output);
    Camera& camera = makeCamera("Main Camera", {0, 0, -10});
    camera.orthographicSize = c.size;

    camera.transform().setPosition(c.cameraPosition);
    installSceneRenderer(world);
    world.tick(1.0f / 60.0f);
    const Camera2D& service = world.requireService<Camera2D>();
    EXPECT_EQ(service.position, c.cameraPosition);
    EXPECT_FLOAT_EQ(service.orthographicSize, c.size);

    // The view's centre is the camera's position, at the centre of the letterboxed view.
    Rect view = service.viewportRect();
    Vector3 centre = camera.WorldToScreenPoint({c.cameraPosition.x, c.cameraPosition.y, 0});
    EXPECT_NEAR(centre.x, view.x + view.width * 0.5f, 0.01f);
    EXPECT_NEAR(centre.y, view.y + view.height * 0.5f, 0.01f);
    EXPECT_NEAR(centre.z, -c.cameraPosition.z, 1e-4f);  // depth in front of the camera

    // The top of the view is orthographicSize above the camera.
    Vector3 top = camera.ViewportToWorldPoint({0.5f, 1.0f, 10.0f});
    EXPECT_NEAR(top.x, c.cameraPosition.x, 1e-4f);
    EXPECT_NEAR(top.y, c.cameraPosition.y + c.size, 1e-4f);

    // Round trips through every space, and the component agrees with the service.
    for (Vector2 p : {Vector2{0, 0}, Vector2{3.25f, -1.5f}, Vector2{-7.9f, 4.4f}}) {
        Vector3 world3{p.x + c.cameraPosition.x, p.y + c.cameraPosition.y, 0};
        Vector3 screen = camera.WorldToScreenPoint(world3);
        Vector2 viaService = service.worldToScreen(world3.xy());
        EXPECT_NEAR(screen.x, viaService.x, 1e-3f);
        EXPECT_NEAR(screen.y, viaService.y, 1e-3f);
        Vector3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world3.x, 1e-3f);
        EXPECT_NEAR(back.y, world3.y, 1e-3f);
        Vector3 viewport = camera.WorldToViewportPoint(world3);
        Vector3 again = camera.ViewportToWorldPoint(viewport);
        EXPECT_NEAR(again.x, world3.x, 1e-3f);
        EXPECT_NEAR(again.y, world3.y, 1e-3f);
        EXPECT_NEAR(camera.ScreenPointToRay(screen.xy()).point().x, world3.x, 1e-3f);
    }

    // Moving the object changes the component's conversions before any frame runs.
    camera.transform().setPosition(c.cameraPosition + Vector3{2, 1, 0});
    Vector3 moved = camera.WorldToScreenPoint({c.cameraPosition.x + 2, c.cameraPosition.y + 1, 0});
    EXPECT_NEAR(moved.x, view.x + view.width * 0.5f, 0.01f);
    EXPECT_NEAR(moved.y, view.y + view.height * 0.5f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CameraConversions,
    ::testing::Values(ConversionCase{{1280, 720}, {0, 0, -10}, 4.5f},
                      ConversionCase{{1280, 720}, {3, -2, -10}, 4.5f},
                      ConversionCase{{1920, 1080}, {-5.5f, 12, -10}, 6.0f},
                      ConversionCase{{800, 800}, {1, 1, -10}, 4.5f},      // bars top and bottom
                      ConversionCase{{2400, 720}, {0, -3, -10}, 3.0f}));  // bars left and right

TEST_F(CameraTest, MainCameraOfALoadedSceneSetsTheServiceAtOnce) {
    load(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [4, 2, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 6,
                                                       "backgroundColor": "#102030"}}]}]})");
    const Camera2D& service = world.requireService<Camera2D>();
    EXPECT_EQ(service.position, (Vector3{4, 2, -10}));
    EXPECT_FLOAT_EQ(service.orthographicSize, 6.0f);
    ASSERT_NE(Camera::main(world), nullptr);
    EXPECT_EQ(Camera::main(world)->backgroundColor, Color::hex(0x102030));
}

TEST_F(CameraTest, UnusableSizesFallBackToTheDefault) {
    Camera& camera = makeCamera("Main Camera", {0, 0, -10});
    for (float bad : {0.0f, -3.0f, NAN, INFINITY}) {
        camera.orthographicSize = bad;
        ASSERT_TRUE(syncMainCamera(world));
        EXPECT_FLOAT_EQ(world.requireService<Camera2D>().orthographicSize,
                        Camera2D::kDefaultOrthographicSize);
        Vector3 screen = camera.WorldToScreenPoint({1, 1, 0});
        EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y)) << bad;
    }
}

TEST_F(CameraTest, WithoutAMainCameraTheServiceStaysAsItIs) {
    Camera2D& service = world.requireService<Camera2D>();
    service.position = {7, 7, -10};
    makeCamera("Side", {1, 1, -10}, "Untagged");
    EXPECT_FALSE(syncMainCamera(world));
    EXPECT_EQ(service.position, (Vector3{7, 7, -10}));
}

}  // namespace
}  // namespace engine

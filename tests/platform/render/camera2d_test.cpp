/*
 * Checks how Camera2D converts points between screen pixels, the 0 to 1 viewport, the 1280 by 720
 * canvas and world units. The parameterised tests set an output size first, which fixes the
 * letterboxed view, and then measure the conversions against that view. The single tests use
 * worked numbers for zoom, position, depth, rays and zero sizes. Screen and canvas y grow
 * downwards while viewport and world y grow upwards, so expected values flip sign between them.
 */
#include "platform/render/camera2d.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct OutputCase {
    Vector2 output;
    Rect viewport;  // expected letterboxed view, screen pixels
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as OutputCase.
void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.output.x << "x" << c.output.y;
}

class CameraAtOutputSize : public ::testing::TestWithParam<OutputCase> {
  protected:
    void SetUp() override { camera.setOutputSize(GetParam().output); }
    Camera2D camera;
};

TEST_P(CameraAtOutputSize, LetterboxesToTheLogicalShape) {
    EXPECT_EQ(camera.viewportRect(), GetParam().viewport);
    // The view keeps 16:9 within a pixel whatever the output.
    Rect v = camera.viewportRect();
    // Rounding the width by one pixel changes the ratio by 1 / height, which is the slack allowed
    // here.
    EXPECT_NEAR(v.width / v.height, 16.0f / 9.0f, 1.0f / v.height + 1e-4f);
}

TEST_P(CameraAtOutputSize, ShowsNineUnitsOfHeightAndSixteenOfWidth) {
    Vector2 size = camera.worldViewSize();
    EXPECT_FLOAT_EQ(size.y, 9.0f);
    EXPECT_NEAR(size.x, 16.0f, 0.03f);
    Rect v = camera.viewportRect();
    Vector2 topLeft = camera.screenToWorld({v.x, v.y});
    Vector2 bottomRight = camera.screenToWorld({v.x + v.width, v.y + v.height});
    EXPECT_NEAR(topLeft.x, -size.x / 2, 1e-4f);
    EXPECT_NEAR(topLeft.y, 4.5f, 1e-4f);
    EXPECT_NEAR(bottomRight.x, size.x / 2, 1e-4f);
    EXPECT_NEAR(bottomRight.y, -4.5f, 1e-4f);
}

TEST_P(CameraAtOutputSize, RoundTripsEveryConversion) {
    camera.position = {3.25f, -1.5f, -10.0f};
    camera.orthographicSize = 6.0f;
    const Vector2 out = GetParam().output;
    // The corners lie in the bars when the output is not 16:9, so these round trips hold only if
    // points outside the view are not clamped.
    const Vector2 screens[] = {{0, 0}, {out.x, out.y}, {out.x * 0.3f, out.y * 0.8f}, {17, 401}};
    for (Vector2 s : screens) {
        Vector2 back = camera.worldToScreen(camera.screenToWorld(s));
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
        Vector2 viaViewport = camera.viewportToScreen(camera.screenToViewport(s));
        EXPECT_NEAR(viaViewport.x, s.x, 1e-2f);
        EXPECT_NEAR(viaViewport.y, s.y, 1e-2f);
        Vector2 viaCanvas = camera.canvasToScreen(camera.screenToCanvas(s));
        EXPECT_NEAR(viaCanvas.x, s.x, 1e-2f);
        EXPECT_NEAR(viaCanvas.y, s.y, 1e-2f);
    }
    // The last point is above the view: with the centre at y -1.5 and a half height of 6, its
    // viewport y is (7.5 + 7.5) / 12 = 1.25.
    const Vector2 worlds[] = {{0, 0}, {3.25f, -1.5f}, {-8.5f, 4.0f}, {12.0f, 7.5f}};
    for (Vector2 w : worlds) {
        Vector2 back = camera.viewportToWorld(camera.worldToViewport(w));
        EXPECT_NEAR(back.x, w.x, 1e-4f);
        EXPECT_NEAR(back.y, w.y, 1e-4f);
        Vector2 viaScreen = camera.screenToWorld(camera.worldToScreen(w));
        EXPECT_NEAR(viaScreen.x, w.x, 1e-4f);
        EXPECT_NEAR(viaScreen.y, w.y, 1e-4f);
    }
}

TEST_P(CameraAtOutputSize, ViewportIsZeroToOneFromTheLowerLeftOfTheView) {
    Rect v = camera.viewportRect();
    // The view's lower edge is at the larger pixel y, hence v.y + v.height for viewport y 0.
    Vector2 lowerLeft = camera.screenToViewport({v.x, v.y + v.height});
    Vector2 upperRight = camera.screenToViewport({v.x + v.width, v.y});
    EXPECT_NEAR(lowerLeft.x, 0.0f, 1e-5f);
    EXPECT_NEAR(lowerLeft.y, 0.0f, 1e-5f);
    EXPECT_NEAR(upperRight.x, 1.0f, 1e-5f);
    EXPECT_NEAR(upperRight.y, 1.0f, 1e-5f);
    // The camera's own position sits at the middle of the viewport.
    Vector2 centre = camera.worldToViewport(camera.position.xy());
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
}

TEST_P(CameraAtOutputSize, CanvasSpansTheViewAt1280By720) {
    Rect v = camera.viewportRect();
    Vector2 end = camera.canvasToScreen({1280, 720});
    EXPECT_NEAR(end.x, v.x + v.width, 1e-3f);
    EXPECT_NEAR(end.y, v.y + v.height, 1e-3f);
    // For the 800 by 450 view the scale is 450 / 720 = 0.625 and a world unit covers 450 / 9 = 50
    // pixels.
    EXPECT_NEAR(camera.canvasScale(), v.height / 720.0f, 1e-6f);
    EXPECT_NEAR(camera.pixelsPerUnit(), v.height / 9.0f, 1e-4f);
}

// At 800 by 800 the full width allows a height of 800 * 9 / 16 = 450, and the 350 spare pixels
// split into bars of 175. At 2560 by 1080 the height is the limit, leaving 320 on each side. At
// 1281 by 720 the single spare column gives an offset of 0, not 0.5.
INSTANTIATE_TEST_SUITE_P(Outputs, CameraAtOutputSize,
                         ::testing::Values(OutputCase{{1280, 720}, {0, 0, 1280, 720}},
                                           OutputCase{{1920, 1080}, {0, 0, 1920, 1080}},
                                           OutputCase{{800, 800}, {0, 175, 800, 450}},
                                           OutputCase{{2560, 1080}, {320, 0, 1920, 1080}},
                                           OutputCase{{640, 480}, {0, 60, 640, 360}},
                                           OutputCase{{1281, 720}, {0, 0, 1280, 720}}));

TEST(Camera2D, MapsTheCentreAndAxesAtTheReferenceSize) {
    Camera2D camera;
    camera.setOutputSize({1280, 720});
    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 80.0f);
    Vector2 centre = camera.worldToScreen({0, 0});
    EXPECT_FLOAT_EQ(centre.x, 640.0f);
    EXPECT_FLOAT_EQ(centre.y, 360.0f);
    // y up in the world is up on screen (smaller pixel y).
    Vector2 up = camera.worldToScreen({1, 1});
    // One unit is 720 / 9 = 80 pixels, so x is 640 + 80 and y is 360 - 80.
    EXPECT_FLOAT_EQ(up.x, 720.0f);
    EXPECT_FLOAT_EQ(up.y, 280.0f);
}

TEST(Camera2D, FollowsPositionAndZoom) {
    Camera2D camera;
    camera.setOutputSize({1280, 720});
    camera.position = {10, 5, -10};
    camera.orthographicSize = 9.0f;
    Vector2 w = camera.screenToWorld({640, 360});
    EXPECT_FLOAT_EQ(w.x, 10.0f);
    EXPECT_FLOAT_EQ(w.y, 5.0f);
    Vector2 top = camera.screenToWorld({640, 0});
    // orthographicSize is half the view's height: the top is 5 + 9 = 14, and 720 pixels over 18
    // units gives 40.
    EXPECT_FLOAT_EQ(top.y, 14.0f);
    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 40.0f);
}

TEST(Camera2D, PointsOutsideTheViewMapOutsideZeroToOne) {
    Camera2D camera;
    camera.setOutputSize({800, 800});
    // A click in the top bar lies above the view.
    Vector2 v = camera.screenToViewport({400, 10});
    // The view spans pixel y 175 to 625, so y 10 maps to (625 - 10) / 450, about 1.37.
    EXPECT_GT(v.y, 1.0f);
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
}

TEST(Camera2D, ScreenPointsCarryDepthLikeTheSceneCamera) {
    Camera2D camera;
    camera.setOutputSize({1280, 720});
    Vector3 w = camera.screenToWorldPoint({720, 280, 0});
    EXPECT_FLOAT_EQ(w.x, 1.0f);
    EXPECT_FLOAT_EQ(w.y, 1.0f);
    // Depth is measured from the camera's z, -10 by default: depth 0 gives z -10, and world z 0
    // and 2 give depths 10 and 12.
    EXPECT_FLOAT_EQ(w.z, -10.0f);
    Vector3 s = camera.worldToScreenPoint({1, 1, 0});
    EXPECT_FLOAT_EQ(s.z, 10.0f);
    Vector3 vp = camera.worldToViewportPoint({8, -4.5f, 2});
    EXPECT_FLOAT_EQ(vp.x, 1.0f);
    EXPECT_FLOAT_EQ(vp.y, 0.0f);
    EXPECT_FLOAT_EQ(vp.z, 12.0f);
}

TEST(Camera2D, RayThroughAScreenPointStartsAtItsWorldPoint) {
    Camera2D camera;
    camera.setOutputSize({2560, 1080});
    camera.position = {-2, 1, -10};
    // This output has side bars, so the 320 pixel offset takes part in both directions of the
    // conversion.
    Vector2 screen = camera.worldToScreen({3.5f, -2.0f});
    CameraRay ray = camera.screenPointToRay(screen);
    EXPECT_NEAR(ray.point().x, 3.5f, 1e-4f);
    EXPECT_NEAR(ray.point().y, -2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ray.origin.z, -10.0f);
    EXPECT_EQ(ray.direction, (Vector3{0, 0, 1}));
}

TEST(Camera2D, DegenerateSizesStayFinite) {
    Camera2D camera;
    camera.setOutputSize({0, 0});
    camera.setLogicalSize({0, 720});
    // A logical size with a zero side does not take effect; 1280 by 720 stays in force.
    EXPECT_EQ(camera.logicalSize(), (Vector2{1280, 720}));
    Vector2 w = camera.screenToWorld({0, 0});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

}  // namespace
}  // namespace engine

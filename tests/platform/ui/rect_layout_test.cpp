// Anchor layout: rects in canvas pixels from anchors, pivots, sizes and scales, and their screen
// rects at several window shapes (the canvas is letterboxed with the camera's view).

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using namespace engine;

void expectRect(Rect actual, Rect expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect canvas;  // expected, canvas pixels, origin top left
};

class AnchorRects : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorRects, PlaceTheRectInsideTheCanvas) {
    const AnchorCase& c = GetParam();
    GameObject& root = canvas();
    GameObject& e = element("E", root, c.anchorMin, c.anchorMax, c.position, c.size);
    e.GetComponent<RectTransform>()->setPivot(c.pivot);
    expectRect(e.GetComponent<RectTransform>()->canvasRect(), c.canvas);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, AnchorRects,
    ::testing::Values(
        AnchorCase{"Centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {200, 100},
                   {540, 310, 200, 100}},
        // Top-right corner, 20 px in from both edges (y up: a negative y moves down).
        AnchorCase{
            "TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {128, 64}, {1132, 20, 128, 64}},
        AnchorCase{
            "BottomLeftPivot", {0, 0}, {0, 0}, {0, 0}, {10, 30}, {50, 40}, {10, 650, 50, 40}},
        // Stretched over the canvas with a 40 px margin everywhere.
        AnchorCase{"StretchedWithMargins",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-80, -80},
                   {40, 40, 1200, 640}},
        // A bar along the top edge: stretched across, fixed height.
        AnchorCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 90}, {0, 0, 1280, 90}},
        // A point anchor at 50 % across and 60 % up (a floating reward effect).
        AnchorCase{"PinnedToViewportPoint",
                   {0.5f, 0.6f},
                   {0.5f, 0.6f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 40},
                   {590, 268, 100, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ChildrenAreLaidOutInTheirParentsRect) {
    GameObject& root = canvas();
    GameObject& panel = element("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 300});
    GameObject& close = element("Close", panel, {1, 1}, {1, 1}, {-10, -10}, {40, 40});
    close.GetComponent<RectTransform>()->setPivot({1, 1});
    GameObject& fill = element("Fill", panel, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    expectRect(panel.GetComponent<RectTransform>()->canvasRect(), {540, 210, 400, 300});
    expectRect(close.GetComponent<RectTransform>()->canvasRect(), {890, 220, 40, 40});
    expectRect(fill.GetComponent<RectTransform>()->canvasRect(), {550, 220, 380, 280});
    EXPECT_EQ(fill.GetComponent<RectTransform>()->rectSize(), (Vector2{380, 280}));
}

TEST_F(UiTest, ScaleGrowsAnElementAndItsChildrenAboutThePivot) {
    GameObject& root = canvas();
    GameObject& star = element("Star", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    GameObject& shine = element("Shine", star, {1, 1}, {1, 1}, {0, 0}, {20, 20});
    star.transform().setLocalScale({2, 2, 1});
    expectRect(star.GetComponent<RectTransform>()->canvasRect(), {540, 260, 200, 200});
    // The child keeps its place on the scaled parent: centred on the parent's top-right corner.
    expectRect(shine.GetComponent<RectTransform>()->canvasRect(), {720, 240, 40, 40});
    // Pivot at the bottom: the element grows upwards from it.
    star.transform().setLocalScale({1, 1.5f, 1});
    star.GetComponent<RectTransform>()->setPivot({0.5f, 0});
    expectRect(star.GetComponent<RectTransform>()->canvasRect(), {590, 210, 100, 150});
}

TEST_F(UiTest, ObjectsWithoutARectFillTheirParent) {
    GameObject& root = canvas();
    GameObject& panel = element("Panel", root, {0, 0}, {0, 0}, {0, 0}, {300, 200});
    panel.GetComponent<RectTransform>()->setPivot({0, 0});
    GameObject& group = world.CreateGameObject("Group", &panel.transform());
    GameObject& inner = element("Inner", group, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    expectRect(inner.GetComponent<RectTransform>()->canvasRect(), {0, 520, 300, 200});
}

TEST_F(UiTest, StretchToParentAndPlaceHelpers) {
    GameObject& root = canvas();
    GameObject& e = element("E", root, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    auto& rt = *e.GetComponent<RectTransform>();
    rt.setPivot({0.25f, 0.75f});
    rt.stretchToParent({10, 20}, {30, 40});
    expectRect(rt.canvasRect(), {10, 40, 1240, 660});
    rt.place({1, 0}, {-50, 50}, {60, 60});
    expectRect(rt.canvasRect(), {1215, 655, 60, 60});
}

struct ScreenCase {
    const char* name;
    Vector2 output;
    Rect viewport;  // the letterboxed canvas on screen
};

class ScreenSizes : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenSizes, ScreenRectsFollowTheLetterboxedCanvas) {
    const ScreenCase& c = GetParam();
    camera->setOutputSize(c.output);
    const Rect view = camera->viewportRect();
    expectRect(view, c.viewport, 1.0f);
    // The canvas fills the view exactly, whole pixels, so each axis has its own factor.
    const float kx = view.width / 1280.0f, ky = view.height / 720.0f;

    GameObject& root = canvas();
    GameObject& corner = element("Corner", root, {1, 1}, {1, 1}, {-20, -20}, {128, 64});
    corner.GetComponent<RectTransform>()->setPivot({1, 1});
    corner.AddComponent<UiImage>();
    GameObject& bar = element("Bar", root, {0, 0}, {1, 0}, {0, 0}, {0, 100});
    bar.GetComponent<RectTransform>()->setPivot({0.5f, 0});

    auto cornerRect = ui->screenRectOf(corner);
    ASSERT_TRUE(cornerRect);
    expectRect(*cornerRect, {view.x + 1132 * kx, view.y + 20 * ky, 128 * kx, 64 * ky}, 0.01f);
    auto barRect = ui->screenRectOf(bar);
    ASSERT_TRUE(barRect);
    expectRect(*barRect, {view.x, view.y + 620 * ky, 1280 * kx, 100 * ky}, 0.01f);

    // A tap at the centre of that screen rect reaches the element.
    EXPECT_EQ(ui->raycast(cornerRect->center()), &corner);
    EXPECT_EQ(ui->whyNotTappable(corner), "");
}

INSTANTIATE_TEST_SUITE_P(
    Layout, ScreenSizes,
    ::testing::Values(ScreenCase{"Reference", {1280, 720}, {0, 0, 1280, 720}},
                      ScreenCase{"FullHd", {1920, 1080}, {0, 0, 1920, 1080}},
                      ScreenCase{"Small", {640, 360}, {0, 0, 640, 360}},
                      ScreenCase{"SquareLetterbox", {1000, 1000}, {0, 219, 1000, 562}},
                      ScreenCase{"WidePillarbox", {2560, 1080}, {320, 0, 1920, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ObjectsOutsideACanvasAreNotUiElements) {
    GameObject& loose = world.CreateGameObject("Loose");
    loose.AddComponent<RectTransform>();
    EXPECT_FALSE(ui->screenRectOf(loose));
}

}  // namespace
}  // namespace uitest

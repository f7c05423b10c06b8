// The shapes images draw: radial and linear fills, nine-slice pieces, aspect fitting.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image_geometry.h"

namespace uitest {
namespace {

using namespace engine;

// Checks the geometry functions behind images against shapes worked out by hand. Radial fills are
// compared by their end points and by area, which polygonArea computes as half the absolute sum of
// the edge cross products, so the winding direction does not matter. The linear, nine-slice, crop
// and aspect tests compare rectangles directly. Rectangles here have y growing downwards, and
// pieces carry a destination and a matching texture part.
float polygonArea(const std::vector<Vector2>& p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // The modulo joins the last point to the first; without it the closing edge would be left
        // out of the sum.
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

struct RadialCase {
    float amount;
    int origin;
    bool clockwise;
    Vector2 start, end;  // first and last edge points, fractions with the origin top left
};

class RadialFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFill, CoversTheFilledShareStartingAtTheOrigin) {
    const RadialCase& c = GetParam();
    std::vector<Vector2> poly = radialFillPolygon(c.amount, c.origin, c.clockwise);
    // At least three points are needed before indexing: the centre, the start of the sweep and its
    // end. For a quarter from the bottom, clockwise, the outline is (0.5, 0.5), (0.5, 1), the
    // corner (0, 1) and (0, 0.5), with area 0.25.
    ASSERT_GE(poly.size(), 3u);
    EXPECT_EQ(poly.front(), (Vector2{0.5f, 0.5f}));
    EXPECT_NEAR(poly[1].x, c.start.x, 1e-5f);
    EXPECT_NEAR(poly[1].y, c.start.y, 1e-5f);
    EXPECT_NEAR(poly.back().x, c.end.x, 1e-5f);
    EXPECT_NEAR(poly.back().y, c.end.y, 1e-5f);
    // A sweep through the square's centre covers the share of the area only at the quarter
    // marks, where it meets corners or edge middles symmetrically.
    if (std::fmod(c.amount * 8.0f, 1.0f) == 0.0f) {
        EXPECT_NEAR(polygonArea(poly), c.amount, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Image, RadialFill,
    ::testing::Values(
        // From the bottom, clockwise on screen: bottom, left, top, right.
        RadialCase{0.25f, FillOrigin::RadialBottom, true, {0.5f, 1.0f}, {0.0f, 0.5f}},
        RadialCase{0.5f, FillOrigin::RadialBottom, true, {0.5f, 1.0f}, {0.5f, 0.0f}},
        RadialCase{0.75f, FillOrigin::RadialBottom, true, {0.5f, 1.0f}, {1.0f, 0.5f}},
        RadialCase{0.125f, FillOrigin::RadialTop, true, {0.5f, 0.0f}, {1.0f, 0.0f}},
        RadialCase{0.25f, FillOrigin::RadialTop, false, {0.5f, 0.0f}, {0.0f, 0.5f}},
        RadialCase{0.5f, FillOrigin::RadialRight, false, {1.0f, 0.5f}, {0.0f, 0.5f}},
        RadialCase{0.375f, FillOrigin::RadialLeft, true, {0.0f, 0.5f}, {1.0f, 0.0f}}));

// Amounts outside 0 to 1 behave like the nearest end: -1 gives no points, and 3 still covers the
// unit square once.
TEST(RadialFillEnds, NothingAndEverything) {
    EXPECT_TRUE(radialFillPolygon(0.0f, 0, true).empty());
    EXPECT_TRUE(radialFillPolygon(-1.0f, 0, true).empty());
    EXPECT_NEAR(polygonArea(radialFillPolygon(1.0f, 2, false)), 1.0f, 1e-6f);
    EXPECT_NEAR(polygonArea(radialFillPolygon(3.0f, 2, false)), 1.0f, 1e-6f);
}

struct LinearCase {
    FillMethod method;
    int origin;
    float amount;
    Rect expected;
};

class LinearFill : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearFill, KeepsThePartFromTheOrigin) {
    const LinearCase& c = GetParam();
    // The kept part stays against its origin's edge. A quarter from the right is 50 wide and
    // starts at 100 + 200 - 50 = 250; half from the bottom is 20 high and starts at 50 + 40 - 20 =
    // 70.
    EXPECT_EQ(linearFillRect({100, 50, 200, 40}, c.method, c.origin, c.amount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Image, LinearFill,
    ::testing::Values(
        LinearCase{FillMethod::Horizontal, FillOrigin::Left, 0.5f, {100, 50, 100, 40}},
        LinearCase{FillMethod::Horizontal, FillOrigin::Right, 0.25f, {250, 50, 50, 40}},
        LinearCase{FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {100, 70, 200, 20}},
        LinearCase{FillMethod::Vertical, FillOrigin::Top, 0.25f, {100, 50, 200, 10}},
        LinearCase{FillMethod::Horizontal, FillOrigin::Left, 1.5f, {100, 50, 200, 40}}));

TEST(NineSlice, CornersKeepTheirSizeAndTheMiddleStretches) {
    // Margins come in the order left, bottom, right, top, as the corner sizes below show. The
    // centre is then 300 - 10 - 30 = 260 wide and 100 - 40 - 20 = 40 high.
    auto quads =
        slicedQuads({0, 0, 300, 100}, {0, 0, 1, 1}, {10, 20, 30, 40}, {0.1f, 0.2f, 0.3f, 0.4f});
    ASSERT_EQ(quads.size(), 9u);
    // Top-left corner: left margin wide, top margin high; its texture part is the texture's.
    EXPECT_EQ(quads[0].dest, (Rect{0, 0, 10, 40}));
    EXPECT_NEAR(quads[0].uv.width, 0.1f, 1e-6f);
    EXPECT_NEAR(quads[0].uv.height, 0.4f, 1e-6f);
    // Centre piece stretches.
    EXPECT_EQ(quads[4].dest, (Rect{10, 40, 260, 40}));
    // Bottom-right corner.
    EXPECT_EQ(quads[8].dest, (Rect{270, 80, 30, 20}));
    // The last texture part starts at 1 - 0.3 across and 1 - 0.2 down.
    EXPECT_NEAR(quads[8].uv.x, 0.7f, 1e-6f);
    EXPECT_NEAR(quads[8].uv.y, 0.8f, 1e-6f);
}

TEST(NineSlice, MarginsShrinkEvenlyWhenTheRectIsTooSmall) {
    // The side margins need 40 but only 20 is there, so both are halved, to 15 and 5. Nothing
    // remains for the middle, and pieces without area are left out, hence two quads.
    auto quads = slicedQuads({0, 0, 20, 100}, {0, 0, 1, 1}, {30, 0, 10, 0}, {0.3f, 0, 0.1f, 0});
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].dest, (Rect{0, 0, 15, 100}));
    EXPECT_EQ(quads[1].dest, (Rect{15, 0, 5, 100}));
}

TEST(NineSlice, NoBorderIsOnePiece) {
    // The texture part is half of a larger texture and must come back as given, not widened to the
    // whole.
    auto quads = slicedQuads({5, 5, 50, 50}, {0.5f, 0, 0.5f, 1}, {}, {});
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].uv, (Rect{0.5f, 0, 0.5f, 1}));
}

TEST(Crop, CutsPiecesAndTheirTextureParts) {
    // Keeping 25 of 100 units across keeps the same quarter of the texture, so the picture is cut
    // and not squeezed. A piece wholly outside the crop disappears.
    auto cut = cropQuads({{{0, 0, 100, 50}, {0, 0, 1, 1}}}, {0, 0, 25, 50});
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].dest, (Rect{0, 0, 25, 50}));
    EXPECT_EQ(cut[0].uv, (Rect{0, 0, 0.25f, 1}));
    EXPECT_TRUE(cropQuads({{{0, 0, 100, 50}, {0, 0, 1, 1}}}, {200, 0, 10, 10}).empty());
}

TEST(Aspect, FitsInsideAndCentres) {
    // The ratio is width over height. A square in 200 x 100 is limited by the height, leaving (200
    // - 100) / 2 = 50 on each side; 2:1 in 100 x 200 is limited by the width, leaving 75 above and
    // below.
    EXPECT_EQ(fitAspect({0, 0, 200, 100}, 1.0f), (Rect{50, 0, 100, 100}));
    EXPECT_EQ(fitAspect({0, 0, 100, 200}, 2.0f), (Rect{0, 75, 100, 50}));
}

}  // namespace
}  // namespace uitest

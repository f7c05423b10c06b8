// Triangulation, stroking and texture-repeat splitting, checked by area and coverage.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/shapes.h"
#include "platform/render/stroke.h"
#include "platform/render/triangulate.h"
#include "platform/render/wrap_clip.h"

namespace engine {
namespace {

// Checks geometry by measuring it rather than by comparing vertices, so the way a shape is split
// into triangles may change without breaking a test. Outlines and lines go through
// triangulatePolygon, buildStroke or splitByTextureRepeats, and the total area is compared with a
// value worked out by hand. Since area alone cannot show where a shape lies, many tests also check
// positions, colours or texture coordinates. This helper's area is signed, positive for
// counter-clockwise corners with y up, which lets the triangulation test check winding too.
float triangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Adds absolute areas, so triangles of opposite winding do not cancel and overlapping ones count
// twice. Writing `i + 2 < size` avoids the unsigned wrap that `size - 2` would give for an empty
// mesh.
float meshArea(const Mesh& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        area += std::fabs(triangleArea(mesh.vertices[mesh.indices[i]].position,
                                       mesh.vertices[mesh.indices[i + 1]].position,
                                       mesh.vertices[mesh.indices[i + 2]].position));
    }
    return area;
}

// Even-odd rule: each edge crossed to the right of `p` flips the answer. The first condition skips
// horizontal edges, so the division never has a zero divisor. `j` trails `i` and starts at the
// last point, which includes the closing edge.
bool insidePolygon(Vector2 p, const std::vector<Vector2>& poly) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x <
                (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

// `name` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct PolygonCase {
    std::string name;
    std::vector<Vector2> points;
};

class Triangulation : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(Triangulation, CoversThePolygonExactlyInBothWindings) {
    for (bool reversed : {false, true}) {
        std::vector<Vector2> poly = GetParam().points;
        if (reversed) std::reverse(poly.begin(), poly.end());
        std::vector<int> tris = triangulatePolygon(poly);
        // Fatal, because the loop below reads three indices at a time.
        ASSERT_EQ(tris.size() % 3, 0u);
        float sum = 0.0f;
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            Vector2 a = poly[tris[i]], b = poly[tris[i + 1]], c = poly[tris[i + 2]];
            float area = triangleArea(a, b, c);
            // Every triangle keeps one winding and lies inside the outline.
            EXPECT_GT(area, 0.0f) << GetParam().name;
            // The centroid test catches a triangle that bridges a notch, such as the inner corner
            // of the L.
            EXPECT_TRUE(insidePolygon((a + b + c) / 3.0f, poly)) << GetParam().name;
            sum += area;
        }
        // Triangles that lie inside and add up to the outline's area leave no room for gaps or
        // overlaps. The tolerance is relative, 0.1 %, because the shapes range from a few units to
        // hundreds of pixels across.
        EXPECT_NEAR(sum, std::fabs(signedArea(poly)), 1e-3f * std::fabs(signedArea(poly)))
            << GetParam().name << (reversed ? " reversed" : "");
    }
}

// Worked areas: the L is 4 + 3 = 7, and the comb is a 5 x 1 base with three 1 x 2 teeth, 11. The
// collinear case is a 2 x 2 square with extra points, including a last point that repeats the
// first.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Triangulation,
    ::testing::Values(PolygonCase{"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
                      PolygonCase{"lShape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}},
                      PolygonCase{"comb",
                                  {{0, 0},
                                   {5, 0},
                                   {5, 3},
                                   {4, 3},
                                   {4, 1},
                                   {3, 1},
                                   {3, 3},
                                   {2, 3},
                                   {2, 1},
                                   {1, 1},
                                   {1, 3},
                                   {0, 3}}},
                      PolygonCase{"star",
                                  {{0, 3},
                                   {0.7f, 1},
                                   {3, 1},
                                   {1.1f, -0.3f},
                                   {1.8f, -2.5f},
                                   {0, -1.1f},
                                   {-1.8f, -2.5f},
                                   {-1.1f, -0.3f},
                                   {-3, 1},
                                   {-0.7f, 1}}},
                      PolygonCase{"collinearAndRepeated",
                                  {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {0, 0}}},
                      PolygonCase{"pixelScale",
                                  {{100, 100}, {900, 120}, {500, 300}, {880, 620}, {90, 600}}}),
    [](const auto& info) { return info.param.name; });

TEST(Triangulation, DegenerateOutlinesGiveNothing) {
    // Too few points, points on one line and one repeated point enclose no area, and the answer is
    // an empty list rather than an error.
    EXPECT_TRUE(triangulatePolygon(std::vector<Vector2>{{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(triangulatePolygon(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}}).empty());
    EXPECT_TRUE(triangulatePolygon(std::vector<Vector2>{{1, 1}, {1, 1}, {1, 1}, {1, 1}}).empty());
}

TEST(Triangulation, SelfIntersectingOutlineStillFinishes) {
    std::vector<Vector2> bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    std::vector<int> tris = triangulatePolygon(bowtie);
    EXPECT_EQ(tris.size() % 3, 0u);
    // The crossing outline has no single right answer, so only the size is bounded: four points
    // give at most 4 - 2 = 2 triangles, six indices.
    EXPECT_LE(tris.size(), 6u);
}

// `width` is the full width, split evenly between the two sides of the line.
StrokeGeometry plain(float width) {
    StrokeGeometry g;
    g.leftWidth = g.rightWidth = width / 2;
    return g;
}

TEST(Stroke, SolidSegmentCoversLengthTimesWidth) {
    Mesh mesh;
    std::vector<Vector2> line{{0, 0}, {100, 0}};
    buildStroke(line, plain(8), mesh);
    // 100 * 8 leaves nothing for end caps: the stroke stops flush with its end points.
    EXPECT_NEAR(meshArea(mesh), 800.0f, 1e-2f);
}

TEST(Stroke, MitredCornerKeepsTheWidth) {
    Mesh mesh;
    std::vector<Vector2> corner{{0, 0}, {100, 0}, {100, 100}};
    buildStroke(corner, plain(10), mesh);
    // Two 100 x 10 arms meeting in a mitred corner: 2 * 100 * 10 exactly.
    EXPECT_NEAR(meshArea(mesh), 2000.0f, 1.0f);
    // The second arm runs along x = 100 and reaches half a width further, to 105; the mitre must
    // not stick out beyond that.
    for (const MeshVertex& v : mesh.vertices) EXPECT_LE(v.position.x, 105.01f);
}

TEST(Stroke, ClosedOutlineJoinsBackToItsStart) {
    Mesh mesh;
    std::vector<Vector2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    StrokeGeometry g = plain(10);
    // The points do not repeat the start, so closing has to add the edge from (0, 100) back to (0,
    // 0) and join both of its ends.
    g.closed = true;
    buildStroke(square, g, mesh);
    // Ring between squares of side 110 and 90.
    EXPECT_NEAR(meshArea(mesh), 110.0f * 110.0f - 90.0f * 90.0f, 1.0f);
}

TEST(Stroke, SharpReversalIsRoundedAndFinite) {
    Mesh mesh;
    // The line turns back at an angle of about 0.01 radians. A mitre reaches half the width over
    // the sine of half that angle, here 5 / 0.005, or about 1000 units.
    std::vector<Vector2> hairpin{{0, 0}, {100, 0}, {0, 1}};
    buildStroke(hairpin, plain(10), mesh);
    ASSERT_FALSE(mesh.empty());
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        // A mitre would shoot far past the turn; the round join stays within half a width.
        EXPECT_LE(v.position.x, 105.5f);
    }
}

TEST(Stroke, DashesCoverTheirShareOfTheLength) {
    Mesh mesh;
    std::vector<Vector2> line;
    // Points every 10 units make each 30-unit dash span several segments, so the pattern has to
    // carry on across points instead of restarting at them.
    for (int i = 0; i <= 100; ++i) line.push_back({static_cast<float>(i) * 10.0f, 0.0f});
    StrokeGeometry g = plain(4);
    g.dashLength = 30;
    g.gapLength = 20;
    buildStroke(line, g, mesh);
    // 1000 units long: 20 dashes of 30 = 600 units covered.
    EXPECT_NEAR(meshArea(mesh), 600.0f * 4.0f, 1.0f);
    // No dash vertex lies inside a gap.
    for (const MeshVertex& v : mesh.vertices) {
        float inPeriod = std::fmod(v.position.x, 50.0f);
        // The upper bound accepts a dash start that rounding puts just below a multiple of 50.
        EXPECT_TRUE(inPeriod <= 30.01f || inPeriod >= 49.99f) << v.position.x;
    }
}

TEST(Stroke, DashOffsetShiftsThePattern) {
    Mesh mesh;
    std::vector<Vector2> line{{0, 0}, {100, 0}};
    StrokeGeometry g = plain(2);
    g.dashLength = 10;
    g.gapLength = 10;
    // The line enters the pattern 5 units in, with half of the first dash already used up.
    g.dashOffset = 5;
    buildStroke(line, g, mesh);
    // The first dash is cut to [0, 5), then full dashes from 15, 35, 55, 75, and [95, 100).
    EXPECT_NEAR(meshArea(mesh), (5 + 10 * 4 + 5) * 2.0f, 0.1f);
    // The area cannot tell the direction of the shift: moved the other way, five full dashes from
    // 5, 25, 45, 65 and 85 also cover 50 units. Only a dash that begins at 0 does.
    float minX = 1e9f;
    for (const MeshVertex& v : mesh.vertices) minX = std::min(minX, v.position.x);
    EXPECT_NEAR(minX, 0.0f, 1e-3f);
}

TEST(Stroke, ColourBlendsAlongTheWholeLength) {
    Mesh mesh;
    // The blend follows the distance along the whole line, not along a segment or dash: the dash
    // that ends at x = 50 must be half red and half blue there.
    std::vector<Vector2> line{{0, 0}, {50, 0}, {100, 0}};
    StrokeGeometry g = plain(2);
    g.startColor = Color{1, 0, 0, 1};
    g.endColor = Color{0, 0, 1, 1};
    g.dashLength = 10;
    g.gapLength = 10;
    buildStroke(line, g, mesh);
    for (const MeshVertex& v : mesh.vertices) {
        float t = v.position.x / 100.0f;
        EXPECT_NEAR(v.color.r, 1.0f - t, 1e-4f);
        EXPECT_NEAR(v.color.b, t, 1e-4f);
    }
}

TEST(Stroke, OneSidedFadeForInnerGlow) {
    Mesh mesh;
    std::vector<Vector2> line{{0, 0}, {10, 0}};
    StrokeGeometry g;
    // For a line towards +x the left side is +y. The mesh then has vertices at y = 0 with full
    // alpha and at y = 3 with alpha 0, and the threshold of 1 below tells them apart.
    g.leftWidth = 3;
    g.rightWidth = 0;
    g.leftAlpha = 0;
    buildStroke(line, g, mesh);
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_GE(v.position.y, -1e-5f);
        EXPECT_NEAR(v.color.a, v.position.y > 1.0f ? 0.0f : 1.0f, 1e-5f);
    }
}

TEST(Stroke, FewerThanTwoDistinctPointsDrawNothing) {
    Mesh mesh;
    buildStroke(std::vector<Vector2>{{1, 1}}, plain(4), mesh);
    buildStroke(std::vector<Vector2>{{1, 1}, {1, 1}}, plain(4), mesh);
    // Two distinct points this time, but no width to fill.
    buildStroke(std::vector<Vector2>{{0, 0}, {5, 0}}, plain(0), mesh);
    EXPECT_TRUE(mesh.empty());
}

TEST(Shapes, RoundedRectStaysInsideItsRectAndClampsTheRadius) {
    Rect r{10, 20, 100, 40};
    std::vector<Vector2> pts = roundedRectPoints(r, 500.0f, 6);
    for (Vector2 p : pts) {
        EXPECT_GE(p.x, 10.0f - 1e-4f);
        EXPECT_LE(p.x, 110.0f + 1e-4f);
        EXPECT_GE(p.y, 20.0f - 1e-4f);
        EXPECT_LE(p.y, 60.0f + 1e-4f);
    }
    // Radius clamped to 20: a stadium of area 60*40 + pi*20^2.
    EXPECT_NEAR(std::fabs(signedArea(pts)), 60.0f * 40.0f + kPi * 400.0f, 30.0f);
    // With no radius each corner is a single point.
    EXPECT_EQ(roundedRectPoints(r, 0.0f, 6).size(), 4u);
}

TEST(Shapes, CircleSegmentsGrowWithRadiusWithinBounds) {
    EXPECT_EQ(circleSegments(0.0f), 12);
    EXPECT_GE(circleSegments(100.0f), circleSegments(10.0f));
    EXPECT_LE(circleSegments(1e6f), 256);
}

// Measures the pieces in the outline's own coordinates, so the sum must equal the area before
// cutting, however many seams there are.
float piecesArea(const std::vector<WrappedPiece>& pieces) {
    float area = 0.0f;
    for (const WrappedPiece& p : pieces) area += std::fabs(signedArea(p.q));
    return area;
}

TEST(TextureRepeats, UnshiftedQuadIsOnePiece) {
    std::vector<Vector2> quad{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<WrappedPiece> pieces;
    splitByTextureRepeats(quad, {0, 0}, {1, 1}, pieces);
    // The quad ends exactly on the seam at 1, which must not produce an extra, empty piece.
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(piecesArea(pieces), 1.0f, 1e-5f);
}

TEST(TextureRepeats, ShiftSplitsAtTheSeamAndWrapsCoordinates) {
    std::vector<Vector2> quad{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<WrappedPiece> pieces;
    // Across, the texture runs from 0.25 to 1.25 with a seam at q.x = 0.75; upwards from 1.5 to
    // 2.5 with a seam at q.y = 0.5. Two parts each way make four pieces.
    splitByTextureRepeats(quad, {0.25f, 1.5f}, {1, 1}, pieces);
    EXPECT_EQ(pieces.size(), 4u);
    EXPECT_NEAR(piecesArea(pieces), 1.0f, 1e-5f);
    for (const WrappedPiece& p : pieces) {
        for (std::size_t i = 0; i < p.q.size(); ++i) {
            // Texture coordinate = fraction of (offset + q), up to the seam's 0/1.
            float u = std::fmod(0.25f + p.q[i].x, 1.0f);
            // A point on the seam belongs to two pieces: fmod gives 0, right for the piece that
            // starts there, while the piece that ends there needs 1.
            EXPECT_TRUE(std::fabs(p.uv[i].x - u) < 1e-4f || std::fabs(p.uv[i].x - 1.0f) < 1e-4f);
            EXPECT_GE(p.uv[i].y, 0.0f);
            EXPECT_LE(p.uv[i].y, 1.0f);
        }
    }
}

TEST(TextureRepeats, DiscKeepsItsAreaAcrossSeams) {
    std::vector<Vector2> disc = unitEllipsePoints(64);
    std::vector<WrappedPiece> pieces;
    // A curved outline with a negative offset and two repeats across: cutting adds corners at the
    // seams but must neither lose nor double any area.
    splitByTextureRepeats(disc, {-0.3f, 0.7f}, {2, 1}, pieces);
    EXPECT_NEAR(piecesArea(pieces), std::fabs(signedArea(disc)), 1e-4f);
    EXPECT_GE(pieces.size(), 4u);
}

}  // namespace
}  // namespace engine

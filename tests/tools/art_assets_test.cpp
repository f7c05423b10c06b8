// Checks the PNGs the art generator wrote: presence, sizes, transparency and the animation sheets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "expected_assets.h"
#include "png_image.h"

namespace orbitkick::test {
namespace {

PngImage load(const std::string& relative) {
    return PngImage(generatedAssetsDir() + "/" + relative);
}

TEST(ArtAssets, EveryExpectedImageExistsWithItsSize) {
    for (const ExpectedImage& e : expectedImages()) {
        SCOPED_TRACE(e.path);
        const PngImage img = load(e.path);
        ASSERT_TRUE(img.ok()) << img.error();
        EXPECT_EQ(img.width(), e.width);
        EXPECT_EQ(img.height(), e.height);
    }
}

/// The round sprites: corners see through, the middle is solid.
class RoundSprite : public ::testing::TestWithParam<std::string> {};

TEST_P(RoundSprite, CornersAreTransparentAndCentreOpaque) {
    const PngImage img = load(GetParam());
    ASSERT_TRUE(img.ok()) << img.error();
    const int w = img.width() - 1;
    const int h = img.height() - 1;
    for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}, {3, 3}, {w - 3, h - 3}}) {
        EXPECT_EQ(img.alpha(x, y), 0) << "corner " << x << "," << y;
    }
    EXPECT_EQ(img.alpha(img.width() / 2, img.height() / 2), 255);
}

std::vector<std::string> roundSprites() {
    std::vector<std::string> out;
    for (const std::string& p : planetNames()) {
        out.push_back("art/planets/" + p + ".png");
        out.push_back("art/planets/" + p + "_icon.png");
        out.push_back("art/targets/" + p + "_infected.png");
        out.push_back("art/targets/" + p + "_normal.png");
    }
    out.push_back("art/ui/button_round.png");
    return out;
}

INSTANTIATE_TEST_SUITE_P(Generated, RoundSprite, ::testing::ValuesIn(roundSprites()));

/// Sum of per-channel differences between two 256 px frames of a horizontal sheet.
double frameDifference(const PngImage& sheet, int a, int b) {
    double sum = 0.0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const std::uint32_t p = sheet.pixel(a * 256 + x, y);
            const std::uint32_t q = sheet.pixel(b * 256 + x, y);
            for (int s = 0; s < 32; s += 8) {
                sum +=
                    std::abs(static_cast<int>((p >> s) & 0xff) - static_cast<int>((q >> s) & 0xff));
            }
        }
    }
    return sum;
}

class RollSheet : public ::testing::TestWithParam<std::string> {};

TEST_P(RollSheet, EveryFrameDiffersAndTheCycleCloses) {
    const PngImage sheet = load("art/planets/" + GetParam() + "_roll.png");
    ASSERT_TRUE(sheet.ok()) << sheet.error();
    ASSERT_EQ(sheet.width(), 16 * 256);
    const double step = frameDifference(sheet, 0, 1);
    EXPECT_GT(step, 0.0);
    for (int a = 0; a < 16; ++a) {
        for (int b = a + 1; b < 16; ++b) {
            EXPECT_GT(frameDifference(sheet, a, b), 0.0) << "frames " << a << " and " << b;
        }
    }
    // Frame 15 -> frame 0 is one more equal step, so cycling never jumps.
    const double wrap = frameDifference(sheet, 15, 0);
    EXPECT_GT(wrap, step * 0.5);
    EXPECT_LT(wrap, step * 2.0);
}

TEST_P(RollSheet, OutlineAndOutsideStayFixedInEveryFrame) {
    const PngImage sheet = load("art/planets/" + GetParam() + "_roll.png");
    ASSERT_TRUE(sheet.ok()) << sheet.error();
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const double d = std::hypot(x + 0.5 - 128.0, y + 0.5 - 128.0);
            // Outside the ball, and the middle of the 4 px outline ring (radius 122..126).
            const bool fixed = d > 127.5 || (d > 123.0 && d < 125.0);
            if (!fixed) continue;
            for (int f = 1; f < 16; ++f) {
                ASSERT_EQ(sheet.pixel(x, y), sheet.pixel(f * 256 + x, y))
                    << "pixel " << x << "," << y << " of frame " << f;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, RollSheet, ::testing::ValuesIn(planetNames()));

TEST(ArtAssets, ExplosionFramesAllDiffer) {
    const PngImage sheet = load("art/fx/explosion.png");
    ASSERT_TRUE(sheet.ok()) << sheet.error();
    for (int f = 0; f + 1 < 8; ++f) EXPECT_GT(frameDifference(sheet, f, f + 1), 0.0) << f;
}

/// How far a pixel of a face moved from the bare planet (sum over the channels).
int changeFromPlanet(const PngImage& face, const PngImage& planet, int x, int y) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(face.channel(x, y, c) - planet.channel(x, y, c));
    return d;
}

bool isWhite(const PngImage& img, int x, int y) {
    return img.alpha(x, y) == 255 && img.channel(x, y, 0) > 230 && img.channel(x, y, 1) > 230 &&
           img.channel(x, y, 2) > 230;
}

/// The face's dark violet ink and mouth colours (the green sick tint never gets this dark).
bool isInk(const PngImage& img, int x, int y) {
    const int r = img.channel(x, y, 0);
    const int g = img.channel(x, y, 1);
    const int b = img.channel(x, y, 2);
    return g < 45 && r < 110 && b < 110 && (b > g + 10 || r > g + 20);
}

class TargetFace : public ::testing::TestWithParam<std::string> {
  protected:
    PngImage planet() const { return load("art/planets/" + GetParam() + ".png"); }
    PngImage face(const char* look) const { return load("art/targets/" + GetParam() + look); }
};

TEST_P(TargetFace, NormalTargetIsThePlanetWithAFace) {
    const PngImage p = planet();
    const PngImage f = face("_normal.png");
    ASSERT_TRUE(p.ok() && f.ok());
    int changed = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (changeFromPlanet(f, p, x, y) > 30) ++changed;
            // Far from the face (top rim and bottom rim) nothing is drawn over the ball.
            if (y < 40 || y > 215) {
                ASSERT_LE(changeFromPlanet(f, p, x, y), 3) << x << "," << y;
            }
        }
    }
    EXPECT_GT(changed, 3000);
}

TEST_P(TargetFace, BlinkOverlayCoversTheOpenEyes) {
    const PngImage p = planet();
    const PngImage f = face("_normal.png");
    const PngImage lids = load("art/targets/eyes_closed.png");
    ASSERT_TRUE(p.ok() && f.ok() && lids.ok());
    int eyeWhite = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // White that the face added: brighter than the bare planet there.
            const int lift = f.channel(x, y, 0) + f.channel(x, y, 1) + f.channel(x, y, 2) -
                             p.channel(x, y, 0) - p.channel(x, y, 1) - p.channel(x, y, 2);
            if (!isWhite(f, x, y) || lift < 60) continue;
            ++eyeWhite;
            EXPECT_GT(lids.alpha(x, y), 200) << "eye white shows through at " << x << "," << y;
        }
    }
    // The face does have eyes there, or this test would pass on anything.
    EXPECT_GT(eyeWhite, 800);
}

TEST_P(TargetFace, LaughOverlayCoversBothMouths) {
    const PngImage mouth = load("art/targets/mouth_laugh.png");
    const PngImage p = planet();
    ASSERT_TRUE(mouth.ok() && p.ok());
    for (const char* look : {"_normal.png", "_infected.png"}) {
        const bool normal = std::string(look) == "_normal.png";
        const PngImage f = face(look);
        ASSERT_TRUE(f.ok());
        int inked = 0;
        // The face's own mouth lies in the lower middle; every bit of it must be hidden.
        for (int y = 145; y < 210; ++y) {
            for (int x = 90; x < 166; ++x) {
                if (!isInk(f, x, y)) continue;
                // On the healthy face, ink is also what the face added over the bare planet
                // (the planet's own night side can be as dark).
                const int drop = p.channel(x, y, 0) + p.channel(x, y, 1) + p.channel(x, y, 2) -
                                 f.channel(x, y, 0) - f.channel(x, y, 1) - f.channel(x, y, 2);
                if (normal && drop < 60) continue;
                ++inked;
                EXPECT_GT(mouth.alpha(x, y), 200) << look << " mouth shows at " << x << "," << y;
            }
        }
        EXPECT_GT(inked, 150) << look;
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, TargetFace, ::testing::ValuesIn(planetNames()));

/// The mean colour of a target's ball outside its face: what tells one planet from another
/// at a glance.
std::array<double, 3> bodyColour(const PngImage& img) {
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const bool face = x > 70 && x < 186 && y > 80 && y < 190;
            if (face || img.alpha(x, y) != 255) continue;
            for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += img.channel(x, y, c);
            ++count;
        }
    }
    for (double& v : sum) v /= count;
    return sum;
}

TEST(ArtAssets, InfectedTargetsReadApart) {
    // Each planet keeps its own colours under the infection; a heavy green wash once made
    // Mercury, Venus, Jubiter and Pluto the same (their means came within 10 of each other).
    const auto names = planetNames();
    std::vector<std::array<double, 3>> colours;
    for (const std::string& name : names) {
        const PngImage img = load("art/targets/" + name + "_infected.png");
        ASSERT_TRUE(img.ok()) << img.error();
        colours.push_back(bodyColour(img));
    }
    for (std::size_t a = 0; a < names.size(); ++a) {
        for (std::size_t b = a + 1; b < names.size(); ++b) {
            const double d =
                std::hypot(colours[a][0] - colours[b][0], colours[a][1] - colours[b][1],
                           colours[a][2] - colours[b][2]);
            EXPECT_GE(d, 16.0) << names[a] << " and " << names[b] << " look alike when infected";
        }
    }
}

TEST(ArtAssets, OverlaysAreEmptyAwayFromTheFace) {
    const PngImage lids = load("art/targets/eyes_closed.png");
    const PngImage mouth = load("art/targets/mouth_laugh.png");
    ASSERT_TRUE(lids.ok() && mouth.ok());
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (y < 70 || y > 150) {
                EXPECT_EQ(lids.alpha(x, y), 0) << x << "," << y;
            }
            if (y < 140 || y > 210) {
                EXPECT_EQ(mouth.alpha(x, y), 0) << x << "," << y;
            }
        }
    }
}

TEST(ArtAssets, BackdropIsOpaqueAndStarLayersMostlyClear) {
    const PngImage backdrop = load("art/backdrop.png");
    ASSERT_TRUE(backdrop.ok());
    for (int y = 0; y < backdrop.height(); y += 37) {
        for (int x = 0; x < backdrop.width(); x += 41) ASSERT_EQ(backdrop.alpha(x, y), 255);
    }
    // Top-left holds the darker end of the gradient.
    const int topLeft = backdrop.channel(5, 5, 0) + backdrop.channel(5, 5, 2);
    const int right = backdrop.width() - 10;
    const int bottom = backdrop.height() - 10;
    const int bottomRight = backdrop.channel(right, bottom, 0) + backdrop.channel(right, bottom, 2);
    EXPECT_LT(topLeft, bottomRight);
    for (const char* layer : {"art/stars_far.png", "art/stars_near.png"}) {
        const PngImage stars = load(layer);
        ASSERT_TRUE(stars.ok());
        int clear = 0;
        int lit = 0;
        for (int y = 0; y < stars.height(); y += 3) {
            for (int x = 0; x < stars.width(); x += 3) {
                if (stars.alpha(x, y) == 0) ++clear;
                if (stars.alpha(x, y) > 128) ++lit;
            }
        }
        const int total = (stars.height() / 3 + 1) * (stars.width() / 3 + 1);
        EXPECT_GT(clear, total * 9 / 10) << layer;
        EXPECT_GT(lit, 0) << layer;
    }
}

/// Average difference between two columns (or rows) of a fill: small when it tiles.
double edgeStep(const PngImage& img, bool columns, int a, int b) {
    double sum = 0.0;
    for (int i = 0; i < 256; ++i) {
        const int xa = columns ? a : i, ya = columns ? i : a;
        const int xb = columns ? b : i, yb = columns ? i : b;
        for (int c = 0; c < 3; ++c)
            sum += std::abs(img.channel(xa, ya, c) - img.channel(xb, yb, c));
    }
    return sum / 256.0;
}

TEST(ArtAssets, SlabFillsTileWithoutSeams) {
    for (const char* fill : {"art/walls/wall_fill.png", "art/walls/hurdle_fill.png"}) {
        SCOPED_TRACE(fill);
        const PngImage img = load(fill);
        ASSERT_TRUE(img.ok());
        for (bool columns : {true, false}) {
            const double inside =
                (edgeStep(img, columns, 100, 101) + edgeStep(img, columns, 17, 18)) / 2.0;
            const double seam = edgeStep(img, columns, 255, 0);
            EXPECT_LT(seam, inside * 2.0 + 1.0) << (columns ? "left/right" : "top/bottom");
        }
    }
}

TEST(ArtAssets, CrosshairsDifferInShapeNotOnlyColour) {
    const PngImage a = load("art/ui/crosshair_default.png");
    const PngImage b = load("art/ui/crosshair_target.png");
    const PngImage c = load("art/ui/crosshair_enemy.png");
    ASSERT_TRUE(a.ok() && b.ok() && c.ok());
    auto coverageDiff = [](const PngImage& p, const PngImage& q) {
        int diff = 0;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) diff += (p.alpha(x, y) > 128) != (q.alpha(x, y) > 128);
        }
        return diff;
    };
    EXPECT_GT(coverageDiff(a, b), 500);
    EXPECT_GT(coverageDiff(b, c), 500);
    EXPECT_GT(coverageDiff(a, c), 500);
}

}  // namespace
}  // namespace orbitkick::test

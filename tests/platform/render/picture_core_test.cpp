// The part of a kept picture drawn apart: the largest opaque or one-colour rect about its centre.

#include "platform/render/picture_core.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kOpaque = 0xff204080;
constexpr std::uint32_t kGlow = 0xff6080c0;  // opaque too, another colour
constexpr std::uint32_t kSeeThrough = 0x9e0a0f2e;
constexpr std::uint32_t kEdge = 0x400a0f2e;  // the same colour, fainter

/// A picture of `w` x `h` filled with `fill`, with `inset` pixels of `ring` all round.
std::vector<std::uint32_t> framed(int w, int h, std::uint32_t fill, std::uint32_t ring, int inset) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h, fill);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < inset || y < inset || x >= w - inset || y >= h - inset)
                p[static_cast<std::size_t>(y) * w + x] = ring;
    return p;
}

struct CoreCase {
    const char* name;
    int width, height;
    std::uint32_t fill, ring;
    int inset;
    PixelRect expected;  // empty: no core
};

class CoreOfFramedPicture : public ::testing::TestWithParam<CoreCase> {};

TEST_P(CoreOfFramedPicture, IsTheInsideOfItsRing) {
    const CoreCase& c = GetParam();
    const auto pixels = framed(c.width, c.height, c.fill, c.ring, c.inset);
    const PictureCore core = findPictureCore(pixels, c.width, c.height);
    EXPECT_EQ(core.rect, c.expected);
    if (!core.empty()) {
        EXPECT_EQ(core.color.a, c.fill >> 24);
        EXPECT_EQ(core.color.b, c.fill & 0xff);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoreOfFramedPicture,
    ::testing::Values(
        // A wall: opaque inside a clear margin; its glow, another opaque colour, stays in.
        CoreCase{"WallInClearMargin", 200, 60, kOpaque, kClear, 2, {2, 2, 196, 56}},
        CoreCase{"OpaqueWhateverItsColours", 200, 60, kOpaque, kGlow, 3, {0, 0, 200, 60}},
        // A see-through panel: one colour inside a fainter edge.
        CoreCase{"SeeThroughPanel", 300, 100, kSeeThrough, kEdge, 4, {4, 4, 292, 92}},
        // Too small to pay, or a ring so wide the core is less than half the picture.
        CoreCase{"SmallPicture", 40, 40, kOpaque, kClear, 1, {}},
        CoreCase{"ThickRing", 100, 100, kOpaque, kClear, 20, {}},
        // A hollow frame: its clear inside is one colour too, which then costs nothing.
        CoreCase{"ClearCentre", 100, 100, kClear, kOpaque, 2, {2, 2, 96, 96}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureCore, RoundedCornersLeaveTheLargerOfTheBandsBetweenThem) {
    // A rounded panel wider than tall: dropping the corners' columns (a full-height band) keeps
    // more than dropping their rows or narrowing every row.
    const int w = 400, h = 200, radius = 12;
    auto pixels = framed(w, h, kSeeThrough, kClear, 0);
    for (int y = 0; y < radius; ++y)
        for (int x = 0; x < radius - y; ++x)
            for (int yy : {y, h - 1 - y})
                for (int xx : {x, w - 1 - x})
                    pixels[static_cast<std::size_t>(yy) * w + xx] = kClear;
    const PictureCore core = findPictureCore(pixels, w, h);
    EXPECT_EQ(core.rect, (PixelRect{radius, 0, w - 2 * radius, h}));
}

TEST(PictureCore, ABrokenRunEndsTheCoreWhereItBreaks) {
    // A clear dot right of the centre, halfway up: rows through it end their run there.
    const int w = 200, h = 100;
    auto pixels = framed(w, h, kOpaque, kClear, 0);
    pixels[static_cast<std::size_t>(50) * w + 150] = kClear;
    const PictureCore core = findPictureCore(pixels, w, h);
    // Either the band above or below the dot at full width, or every row left of it.
    const int area = core.rect.width * core.rect.height;
    EXPECT_EQ(area, 150 * 100);
    EXPECT_EQ(core.rect, (PixelRect{0, 0, 150, 100}));
}

}  // namespace
}  // namespace engine

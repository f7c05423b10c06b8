// Text through fontconfig and SDL_ttf: finding the font, drawing, aligning, measuring, caching.

#include <gtest/gtest.h>

#include <filesystem>

#include "pixel_test_util.h"
#include "platform/render/font_locator.h"
#include "platform/render/renderer2d.h"

namespace engine {
namespace {

// Finds the font files, then draws and measures text on a headless output and checks the results.
// The fixture gives each test its own video and renderer; a drawing test brackets its draws with
// beginFrame and endFrame, and pixels are read back only after the frame has ended. Placement
// checks compare the bounds drawText returns with the requested rect, which works directly because
// at 1280x720 one canvas unit is one pixel. The caching tests count rasterisations instead of
// looking at pixels.
TEST(FontLocator, FindsDejaVuFilesForBothFaces) {
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        auto file = findFontFile(face);
        ASSERT_TRUE(file) << file.error();
        EXPECT_TRUE(std::filesystem::is_regular_file(*file)) << *file;
        // fontconfig answers with its closest match even when the wanted family is not installed,
        // so an existing file alone would not prove the right font was found.
        EXPECT_NE(file->find("DejaVuSans"), std::string::npos) << *file;
    }
    // Fails if bold falls back to the regular file, which the checks in the loop would let
    // through.
    EXPECT_NE(*findFontFile(FontFace::Regular), *findFontFile(FontFace::Bold));
}

class TextFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        VideoDef def;
        def.backend = VideoBackend::Headless;
        def.width = 1280;
        def.height = 720;
        auto created = Video::create(def);
        // A fatal failure here leaves SetUp and gtest then skips the test body, so nothing goes on
        // to use a null video or renderer.
        ASSERT_TRUE(created) << created.error().message;
        video = std::move(*created);
        renderer = std::make_unique<Renderer2D>(*video);
    }
    Image finish() {
        renderer->endFrame();
        auto image = video->readPixels();
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void. On failure the caller gets an empty image.
        EXPECT_TRUE(image);
        return image ? *image : Image{};
    }
    // Bounding box of pixels brighter than the black background.
    static Rect inkBounds(const Image& image, int* count = nullptr) {
        // The minima start past the far edge and the maxima at -1, so the first bright pixel sets
        // all four, and x1 stays negative when there is none.
        int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1, n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                Rgba8 p = image.at(x, y);
                // The channels are summed, so faint antialiased fringes are left out: (50, 50, 50)
                // gives exactly 150 and does not count.
                if (p.r + p.g + p.b > 150) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                    ++n;
                }
            }
        }
        // Written before the early return, so callers get a count of 0 for a blank image too.
        if (count) *count = n;
        if (x1 < 0) return {};
        // x1 and y1 are inclusive, hence the + 1: ink in columns 10 to 19 is 10 wide.
        return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    }

    // Declared before the renderer so that it is destroyed after it, since the renderer is built
    // on this video.
    std::unique_ptr<Video> video;
    std::unique_ptr<Renderer2D> renderer;
    Camera2D camera;
};

TEST_F(TextFrame, DrawsColouredGlyphsInsideTheReturnedBounds) {
    renderer->beginFrame(camera, Color::black());
    TextDraw text;
    text.text = "Orbit Kick 123";
    text.size = 48;
    text.color = Color{1, 0.8f, 0.2f, 1};
    text.rect = {100, 100, 800, 100};
    auto drawn = renderer->drawText(text);
    ASSERT_TRUE(drawn) << drawn.error();
    Image image = finish();
    int count = 0;
    Rect ink = inkBounds(image, &count);
    EXPECT_GT(count, 500);
    EXPECT_GE(ink.x, drawn->x - 1);
    EXPECT_GE(ink.y, drawn->y - 1);
    EXPECT_LE(ink.x + ink.width, drawn->x + drawn->width + 1);
    EXPECT_LE(ink.y + ink.height, drawn->y + drawn->height + 1);
    // The brightest ink carries the requested colour.
    Rgba8 best{};
    // The requested red is at full strength, so the pixel with the most red is the one a glyph
    // covers most, least blended with the black behind.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.at(x, y).r > best.r) best = image.at(x, y);
        }
    }
    // 0.8 and 0.2 of 255 are 204 and 51. The tolerance is spelled out because default arguments do
    // not apply when the function is passed as a predicate.
    EXPECT_PRED3(nearRgb, best, (Rgba8{255, 204, 51, 255}), 20);
}

struct AlignCase {
    HAlign h;
    VAlign v;
};

class TextAlignment : public TextFrame, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheTextInsideItsRect) {
    const Rect rect{200, 150, 600, 300};
    renderer->beginFrame(camera, Color::black());
    TextDraw text;
    text.text = "Level 12";
    text.size = 40;
    text.rect = rect;
    text.hAlign = GetParam().h;
    text.vAlign = GetParam().v;
    auto drawn = renderer->drawText(text);
    ASSERT_TRUE(drawn) << drawn.error();
    finish();
    // Gaps between the drawn bounds and each side of the rect; a negative one means the text
    // sticks out.
    float left = drawn->x - rect.x;
    float right = rect.x + rect.width - (drawn->x + drawn->width);
    float top = drawn->y - rect.y;
    float bottom = rect.y + rect.height - (drawn->y + drawn->height);
    switch (GetParam().h) {
        case HAlign::Left:
            EXPECT_NEAR(left, 0, 1);
            break;
        case HAlign::Center:
            // Whole-pixel placement can split an odd remainder unevenly: text 181 wide in 600
            // leaves 419, or 209 and 210.
            EXPECT_NEAR(left, right, 1.5);
            break;
        case HAlign::Right:
            EXPECT_NEAR(right, 0, 1);
            break;
    }
    switch (GetParam().v) {
        case VAlign::Top:
            EXPECT_NEAR(top, 0, 1);
            break;
        case VAlign::Middle:
            EXPECT_NEAR(top, bottom, 1.5);
            break;
        case VAlign::Bottom:
            EXPECT_NEAR(bottom, 0, 1);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(All, TextAlignment,
                         ::testing::Values(AlignCase{HAlign::Left, VAlign::Top},
                                           AlignCase{HAlign::Center, VAlign::Middle},
                                           AlignCase{HAlign::Right, VAlign::Bottom},
                                           AlignCase{HAlign::Center, VAlign::Top},
                                           AlignCase{HAlign::Right, VAlign::Middle}));

TEST_F(TextFrame, MeasuresLongerAndBolderTextWider) {
    auto shortText = renderer->measureText("Kick", FontFace::Regular, 32);
    auto longText = renderer->measureText("Kick the planet", FontFace::Regular, 32);
    auto bold = renderer->measureText("Kick the planet", FontFace::Bold, 32);
    auto twoLines = renderer->measureText("Kick\nthe planet", FontFace::Regular, 32);
    ASSERT_TRUE(shortText && longText && bold && twoLines);
    EXPECT_GT(shortText->x, 0);
    EXPECT_GT(longText->x, shortText->x * 2);
    EXPECT_GT(bold->x, longText->x);
    EXPECT_NEAR(longText->y, shortText->y, 1);
    // Slightly under double, as line spacing need not equal the height of a single line.
    EXPECT_GT(twoLines->y, longText->y * 1.8f);
    EXPECT_LT(twoLines->x, longText->x);
    EXPECT_EQ(*renderer->measureText("", FontFace::Regular, 32), (Vector2{0, 0}));
}

TEST_F(TextFrame, TextScalesWithTheOutputInCanvasSpace) {
    auto atReference = renderer->measureText("Score", FontFace::Bold, 36);
    ASSERT_TRUE(atReference);
    VideoDef def;
    def.backend = VideoBackend::Headless;
    def.width = 2560;
    def.height = 1440;
    auto big = Video::create(def);
    ASSERT_TRUE(big);
    Renderer2D bigRenderer(**big);
    Camera2D bigCamera;
    bigRenderer.beginFrame(bigCamera, Color::black());
    // In canvas units the size is the same; the glyphs are drawn at twice the pixels.
    auto inCanvas = bigRenderer.measureText("Score", FontFace::Bold, 36);
    ASSERT_TRUE(inCanvas);
    EXPECT_NEAR(inCanvas->x, atReference->x, atReference->x * 0.05f);
    TextDraw text;
    text.text = "Score";
    text.face = FontFace::Bold;
    text.size = 36;
    text.rect = {0, 0, 1280, 720};
    auto drawn = bigRenderer.drawText(text);
    ASSERT_TRUE(drawn);
    // drawText returns output pixels while measureText returns canvas units, hence the factor of
    // two. A reference width of 100 accepts 190 to 210.
    EXPECT_NEAR(drawn->width, atReference->x * 2, atReference->x * 0.1f);
    bigRenderer.endFrame();
}

TEST_F(TextFrame, RepeatedStringsAreRasterisedOnce) {
    TextDraw text;
    text.text = "Shots: 3";
    text.rect = {0, 0, 400, 100};
    for (int frame = 0; frame < 5; ++frame) {
        renderer->beginFrame(camera, Color::black());
        ASSERT_TRUE(renderer->drawText(text));
        // Takes effect on the next frame, so the five draws use the default colour, then red and
        // white in turn.
        text.color =
            frame % 2 ? Color::white() : Color{1, 0, 0, 1};  // colour is not part of the key
        renderer->endFrame();
    }
    EXPECT_EQ(renderer->fonts().renderCount(), 1u);
    text.text = "Shots: 2";
    renderer->beginFrame(camera, Color::black());
    ASSERT_TRUE(renderer->drawText(text));
    renderer->endFrame();
    EXPECT_EQ(renderer->fonts().renderCount(), 2u);
}

// With room for three, the second "a" is a hit that makes "b" the least recently used, so "d"
// pushes "b" out: four renders for five calls.
TEST_F(TextFrame, CacheDropsTheLeastRecentlyUsedStrings) {
    FontCache cache(*video, 3);
    for (const char* s : {"a", "b", "c", "a", "d"})
        ASSERT_TRUE(cache.render(FontFace::Regular, 20, s));
    EXPECT_EQ(cache.cachedTextCount(), 3u);
    EXPECT_EQ(cache.renderCount(), 4u);
    ASSERT_TRUE(cache.render(FontFace::Regular, 20, "a"));  // still held
    EXPECT_EQ(cache.renderCount(), 4u);
    ASSERT_TRUE(cache.render(FontFace::Regular, 20, "b"));  // was dropped
    EXPECT_EQ(cache.renderCount(), 5u);
}

TEST_F(TextFrame, WrapsLongTextAtTheRectWidth) {
    renderer->beginFrame(camera, Color::black());
    TextDraw text;
    text.text = "A planet rolls along the wall and bounces off every surface it meets";
    text.size = 30;
    text.rect = {100, 100, 300, 400};
    text.wrap = true;
    auto drawn = renderer->drawText(text);
    ASSERT_TRUE(drawn) << drawn.error();
    finish();
    EXPECT_LE(drawn->width, 300.0f + 1);
    EXPECT_GT(drawn->height, 100.0f);  // several lines
}

TEST_F(TextFrame, EmptyTextDrawsNothing) {
    renderer->beginFrame(camera, Color::black());
    TextDraw text;
    text.rect = {10, 10, 100, 100};
    auto drawn = renderer->drawText(text);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->width, 0.0f);
    Image image = finish();
    int count = 0;
    // Only the count matters here; the returned bounds are empty when nothing was drawn.
    inkBounds(image, &count);
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace engine

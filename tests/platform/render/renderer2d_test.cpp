// Drawing into a headless frame and reading the pixels back.

#include "platform/render/renderer2d.h"

#include <gtest/gtest.h>

#include "pixel_test_util.h"
#include "platform/render/debug_draw.h"

namespace engine {
namespace {

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBackdrop{11, 15, 42, 255};

// A headless frame; at 640x360 one world unit is 40 pixels and the origin is at (320, 180).
class RenderFrame : public ::testing::Test {
  protected:
    void open(int w, int h) {
        renderer.reset();
        VideoDef def;
        def.backend = VideoBackend::Headless;
        def.width = w;
        def.height = h;
        auto created = Video::create(def);
        ASSERT_TRUE(created) << created.error().message;
        video = std::move(*created);
        renderer = std::make_unique<Renderer2D>(*video);
    }
    void SetUp() override { open(640, 360); }
    void begin() { renderer->beginFrame(camera, toColor(kBackdrop)); }
    Image finish() {
        renderer->endFrame();
        auto image = video->readPixels();
        EXPECT_TRUE(image);
        return image ? *image : Image{};
    }
    // A 16x16 texture in quadrants: red, green on top; blue, white below. Big enough that
    // linear filtering only blends near the seams.
    TextureHandle quadrants() {
        Image img(16, 16);
        img.fillRect(0, 0, 8, 8, kRed);
        img.fillRect(8, 0, 8, 8, kGreen);
        img.fillRect(0, 8, 8, 8, kBlue);
        img.fillRect(8, 8, 8, 8, kWhite);
        auto texture = renderer->textures().add("quadrants", img);
        EXPECT_TRUE(texture);
        return texture ? *texture : nullptr;
    }

    std::unique_ptr<Video> video;
    std::unique_ptr<Renderer2D> renderer;
    Camera2D camera;
};

struct SpriteCase {
    const char* name;
    bool flipX;
    bool flipY;
    float rotationDeg;
    Rgba8 topLeft, topRight, bottomLeft, bottomRight;
};

class SpriteOrientation : public RenderFrame, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(SpriteOrientation, PutsEachTexelWhereExpected) {
    const SpriteCase& c = GetParam();
    TextureHandle texture = quadrants();
    ASSERT_TRUE(texture);
    begin();
    SpriteDraw sprite;
    sprite.texture = texture.get();
    sprite.center = {0, 0};
    sprite.size = {4, 4};  // 160 x 160 pixels around (320, 180)
    sprite.flipX = c.flipX;
    sprite.flipY = c.flipY;
    sprite.rotationDeg = c.rotationDeg;
    renderer->drawSprite(sprite);
    Image image = finish();
    EXPECT_PIXEL_NEAR(image, 280, 140, c.topLeft);
    EXPECT_PIXEL_NEAR(image, 360, 140, c.topRight);
    EXPECT_PIXEL_NEAR(image, 280, 220, c.bottomLeft);
    EXPECT_PIXEL_NEAR(image, 360, 220, c.bottomRight);
    EXPECT_PIXEL_NEAR(image, 320, 90, kBackdrop);   // above the sprite
    EXPECT_PIXEL_NEAR(image, 230, 180, kBackdrop);  // left of it
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteOrientation,
    ::testing::Values(SpriteCase{"plain", false, false, 0, kRed, kGreen, kBlue, kWhite},
                      SpriteCase{"flipX", true, false, 0, kGreen, kRed, kWhite, kBlue},
                      SpriteCase{"flipY", false, true, 0, kBlue, kWhite, kRed, kGreen},
                      // Counter-clockwise: the top-left texel ends at the bottom left.
                      SpriteCase{"ccw90", false, false, 90, kGreen, kWhite, kRed, kBlue},
                      SpriteCase{"cw90", false, false, -90, kBlue, kRed, kWhite, kGreen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFrame, SpriteSourceRectTintAndAlpha) {
    TextureHandle texture = quadrants();
    ASSERT_TRUE(texture);
    begin();
    SpriteDraw green;
    green.texture = texture.get();
    green.source = {8, 0, 8, 8};
    green.center = {-4, 0};
    green.size = {2, 2};
    renderer->drawSprite(green);
    SpriteDraw tinted;
    tinted.texture = texture.get();
    tinted.source = {8, 8, 8, 8};  // the white quadrant
    tinted.center = {4, 0};
    tinted.size = {2, 2};
    tinted.tint = Color{1, 0.5f, 0, 0.5f};
    renderer->drawSprite(tinted);
    Image image = finish();
    EXPECT_PIXEL_NEAR(image, 160, 180, kGreen);
    // Half of (255, 128, 0) over the backdrop.
    EXPECT_PIXEL_NEAR(image, 480, 180,
                      (Rgba8{static_cast<std::uint8_t>((255 + kBackdrop.r) / 2),
                             static_cast<std::uint8_t>((128 + kBackdrop.g) / 2),
                             static_cast<std::uint8_t>(kBackdrop.b / 2), 255}));
}

TEST_F(RenderFrame, ThickDashedLineHasDashesGapsWidthAndGradient) {
    begin();
    StrokeStyle style;
    style.width = 0.5f;  // 20 px
    style.dashLength = 1.0f;
    style.gapLength = 1.0f;
    style.startColor = Color{1, 0, 0, 1};
    style.endColor = Color{0, 0, 1, 1};
    std::vector<Vector2> line;
    for (int i = 0; i <= 12; ++i) line.push_back({-6.0f + static_cast<float>(i), 0.0f});
    renderer->drawPolyline(line, style);
    Image image = finish();
    // The line runs from x = 80 to 560; dashes of 40 px start at 80, 160, 240, ...
    EXPECT_GT(image.at(100, 180).r, 180);  // first dash, nearly red
    EXPECT_LT(image.at(100, 180).b, 80);
    EXPECT_PIXEL_NEAR(image, 140, 180, kBackdrop);  // first gap
    EXPECT_PIXEL_NEAR(image, 460, 180, kBackdrop);
    EXPECT_GT(image.at(500, 180).b, 150);  // last dash, mostly blue
    EXPECT_LT(image.at(500, 180).r, 100);
    // 20 px wide: inside at +-8, outside at +-13.
    EXPECT_FALSE(nearRgb(image.at(100, 172), kBackdrop));
    EXPECT_FALSE(nearRgb(image.at(100, 188), kBackdrop));
    EXPECT_PIXEL_NEAR(image, 100, 167, kBackdrop);
    EXPECT_PIXEL_NEAR(image, 100, 193, kBackdrop);
}

TEST_F(RenderFrame, CanvasPixelWidthScalesWithTheOutput) {
    for (auto [w, h, expected] : {std::tuple{1280, 720, 8}, std::tuple{640, 360, 4}}) {
        open(w, h);
        begin();
        StrokeStyle style;
        style.width = 8;
        style.unit = StrokeUnit::CanvasPixels;
        renderer->drawLine({-5, 0}, {5, 0}, style);
        Image image = finish();
        int covered = countNear(image, kWhite, w / 2, 0, w / 2 + 1, h, 60);
        EXPECT_NEAR(covered, expected, 1) << w << "x" << h;
    }
}

TEST_F(RenderFrame, LetterboxBarsStayBlackWhateverIsDrawn) {
    open(800, 800);  // view is 800 x 450 from y = 175
    begin();
    renderer->fillRect({-100, -100, 200, 200}, Color{0, 1, 0, 1}, Space::World);
    Image image = finish();
    EXPECT_PIXEL_NEAR(image, 400, 100, kBlack);
    EXPECT_PIXEL_NEAR(image, 400, 174, kBlack);
    EXPECT_PIXEL_NEAR(image, 400, 175, kGreen);
    EXPECT_PIXEL_NEAR(image, 400, 624, kGreen);
    EXPECT_PIXEL_NEAR(image, 400, 625, kBlack);
    EXPECT_PIXEL_NEAR(image, 400, 790, kBlack);
}

TEST_F(RenderFrame, ConcavePolygonLeavesItsNotchEmpty) {
    begin();
    // An L: the notch is the upper right quarter of the 4 x 4 square.
    const Vector2 ell[] = {{-2, -2}, {2, -2}, {2, 0}, {0, 0}, {0, 2}, {-2, 2}};
    renderer->fillPolygon(ell, Color{1, 1, 0, 1});
    Image image = finish();
    const Rgba8 yellow{255, 255, 0, 255};
    EXPECT_PIXEL_NEAR(image, 280, 140, yellow);  // upper left arm
    EXPECT_PIXEL_NEAR(image, 280, 220, yellow);
    EXPECT_PIXEL_NEAR(image, 360, 220, yellow);     // lower right arm
    EXPECT_PIXEL_NEAR(image, 360, 140, kBackdrop);  // the notch
}

TEST_F(RenderFrame, SlabHasFillRimAndInnerGlow) {
    begin();
    const Vector2 wall[] = {{-3, -2}, {3, -2}, {3, 2}, {-3, 2}};  // x 200..440, y 100..260
    SlabStyle style;
    style.fill = Color{0, 0, 0.5f, 1};
    style.rim = Color{0, 1, 1, 1};
    style.glow = Color{0, 1, 1, 0.8f};
    style.rimWidth = 6;    // canvas px: 3 px here
    style.glowWidth = 40;  // 20 px here
    renderer->drawSlab(wall, style);
    Image image = finish();
    EXPECT_PIXEL_NEAR(image, 320, 180, (Rgba8{0, 0, 128, 255}));    // plain fill in the middle
    EXPECT_PIXEL_NEAR(image, 320, 100, (Rgba8{0, 255, 255, 255}));  // rim on the edge
    // The glow fades inward: brighter near the rim than further in, none past its width.
    Rgba8 near = image.at(320, 105);
    Rgba8 far = image.at(320, 115);
    EXPECT_GT(near.g, far.g + 20);
    EXPECT_GT(far.g, 10);
    EXPECT_LT(image.at(320, 125).g, 10);
    EXPECT_PIXEL_NEAR(image, 320, 95, kBackdrop);  // outside the rim
}

TEST_F(RenderFrame, CirclesAndRings) {
    begin();
    renderer->fillCircle({-3, 0}, 1.5f, Color{1, 0, 0, 1});      // centre (200, 180), r 60
    renderer->drawRing({3, 0}, 1.5f, 0.25f, Color{0, 1, 0, 1});  // centre (440, 180), 10 px
    Image image = finish();
    EXPECT_PIXEL_NEAR(image, 200, 180, kRed);
    EXPECT_PIXEL_NEAR(image, 200 + 55, 180, kRed);
    EXPECT_PIXEL_NEAR(image, 200 + 65, 180, kBackdrop);
    EXPECT_PIXEL_NEAR(image, 200 + 40, 180 - 40, kRed);       // r 56.6: inside
    EXPECT_PIXEL_NEAR(image, 200 + 45, 180 - 45, kBackdrop);  // r 63.6: outside
    EXPECT_PIXEL_NEAR(image, 440, 180, kBackdrop);
    EXPECT_PIXEL_NEAR(image, 440 + 60, 180, kGreen);
    EXPECT_PIXEL_NEAR(image, 440, 180 - 60, kGreen);
    EXPECT_PIXEL_NEAR(image, 440 + 48, 180, kBackdrop);
    EXPECT_PIXEL_NEAR(image, 440 + 72, 180, kBackdrop);
}

TEST_F(RenderFrame, RoundedPanelInCanvasSpace) {
    begin();
    // Canvas (200, 100)-(600, 300) is screen (100, 50)-(300, 150); corner radius 40 -> 20 px.
    renderer->fillRoundedRect({200, 100, 400, 200}, 40, Color{1, 1, 1, 1});
    Image image = finish();
    EXPECT_PIXEL_NEAR(image, 200, 100, kWhite);
    EXPECT_PIXEL_NEAR(image, 101, 100, kWhite);    // middle of the left edge
    EXPECT_PIXEL_NEAR(image, 200, 51, kWhite);     // middle of the top edge
    EXPECT_PIXEL_NEAR(image, 102, 52, kBackdrop);  // cut corner
    EXPECT_PIXEL_NEAR(image, 298, 148, kBackdrop);
    EXPECT_PIXEL_NEAR(image, 110, 60, kWhite);  // just inside the arc
}

TEST_F(RenderFrame, ScrolledTextureWrapsAndClipsToADisc) {
    // Red on the left half, green on the right.
    Image img(16, 8);
    img.fillRect(0, 0, 8, 8, kRed);
    img.fillRect(8, 0, 8, 8, kGreen);
    auto texture = renderer->textures().add("halves", img);
    ASSERT_TRUE(texture);
    auto drawAt = [&](float offset, bool round) {
        begin();
        ScrolledTextureDraw d;
        d.texture = texture->get();
        d.size = {4, 4};  // 160 px around (320, 180)
        d.offset = {offset, 0};
        d.round = round;
        renderer->drawScrolledTexture(d);
        return finish();
    };
    Image still = drawAt(0.0f, false);
    EXPECT_PIXEL_NEAR(still, 270, 180, kRed);
    EXPECT_PIXEL_NEAR(still, 370, 180, kGreen);
    Image half = drawAt(0.5f, false);  // scrolled by half: the halves swap
    EXPECT_PIXEL_NEAR(half, 270, 180, kGreen);
    EXPECT_PIXEL_NEAR(half, 370, 180, kRed);
    Image quarter = drawAt(2.25f, false);  // whole turns do not matter
    EXPECT_PIXEL_NEAR(quarter, 250, 180, kRed);
    EXPECT_PIXEL_NEAR(quarter, 300, 180, kGreen);
    EXPECT_PIXEL_NEAR(quarter, 340, 180, kGreen);
    EXPECT_PIXEL_NEAR(quarter, 390, 180, kRed);
    Image planet = drawAt(0.5f, true);
    EXPECT_PIXEL_NEAR(planet, 250, 180, kGreen);
    EXPECT_PIXEL_NEAR(planet, 245, 105, kBackdrop);  // corner of the quad, outside the disc
    EXPECT_PIXEL_NEAR(planet, 395, 255, kBackdrop);
}

TEST_F(RenderFrame, DebugDrawShowsShapesInTheDebugColour) {
    begin();
    RendererDebugDraw debug(*renderer, 4.0f);  // 2 px lines at this size
    debug.segment({-6, 3}, {6, 3});            // y = 60
    const Vector2 box[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    debug.solidPolygon(box);
    debug.circle({-5, -2}, 1.0f);
    Image image = finish();
    const Rgba8 debugColour = toRgba8(kDebugColor);
    // 2 px lines: allow a pixel of rounding either way.
    EXPECT_GE(countNear(image, debugColour, 320, 57, 321, 64), 2);    // the segment at y = 60
    EXPECT_GE(countNear(image, debugColour, 277, 180, 284, 181), 2);  // box outline at x = 280
    EXPECT_GE(countNear(image, debugColour, 157, 260, 164, 261), 2);  // circle outline at x = 160
    EXPECT_EQ(countNear(image, debugColour, 0, 0, 640, 50), 0);
    // The fill is faint: the middle of the box is only tinted.
    Rgba8 middle = image.at(320, 180);
    EXPECT_GT(middle.g, kBackdrop.g + 20);
    EXPECT_LT(middle.g, 200);
}

TEST_F(RenderFrame, AResizedCopyKeepsItsPictureAndAlphaAndBlitsWithItsTint) {
    // Half transparent on the left, opaque red on the right.
    Image img(16, 8);
    img.fillRect(0, 0, 8, 8, {0, 0, 0, 0});
    img.fillRect(8, 0, 8, 8, kRed);
    auto source = renderer->textures().add("half clear", img);
    ASSERT_TRUE(source);
    EXPECT_FALSE((*source)->opaque());
    auto copy = renderer->makeResized(**source, {}, {160, 80}, "half clear at 160x80");
    ASSERT_TRUE(copy) << copy.error();
    EXPECT_EQ((*copy)->width(), 160);
    EXPECT_EQ((*copy)->height(), 80);

    begin();
    renderer->blit(**copy, {100, 100, 160, 80});
    renderer->blit(**copy, {300, 100, 160, 80}, Color{0.0f, 1.0f, 1.0f, 1.0f});
    Image image = finish();
    EXPECT_PIXEL_NEAR(image, 120, 140, kBackdrop);  // the clear half shows what is behind
    EXPECT_PIXEL_NEAR(image, 240, 140, kRed);
    EXPECT_PIXEL_NEAR(image, 440, 140, kBlack);  // red times a tint without red
    EXPECT_PIXEL_NEAR(image, 80, 140, kBackdrop);

    // An opaque texture says so, and its copy too.
    auto opaque = renderer->textures().add("opaque", Image(4, 4, kGreen));
    ASSERT_TRUE(opaque);
    EXPECT_TRUE((*opaque)->opaque());
    auto opaqueCopy = renderer->makeResized(**opaque, {}, {8, 8}, "opaque at 8x8");
    ASSERT_TRUE(opaqueCopy);
    EXPECT_TRUE((*opaqueCopy)->opaque());
}

TEST_F(RenderFrame, KeptPicturesMakeEveryFrameTheSameWhateverWasDrawnBefore) {
    // Walls, panels (opaque and see-through), scaled, mirrored and turned sprites and see-through
    // fills come from pictures kept at their on-screen size. A frame must not depend on what the
    // renderer drew before it: a renderer's first frame and its fifth are the same pixels, and
    // so is the first frame of a fresh renderer (a headless run draws only for screenshots).
    auto draw = [&](Renderer2D& r, const TextureHandle& texture) {
        r.beginFrame(camera, toColor(kBackdrop));
        SlabStyle slab;
        const std::vector<Vector2> wall{{-7, -4}, {-5, -4}, {-5, 3}, {-7, 3}};
        r.drawSlab(wall, slab);
        r.fillRoundedRect({380, 40, 200, 120}, 24, Color::hex(0x3366ff));
        r.fillRoundedRect({400, 200, 180, 100}, 18, Color{0.1f, 0.2f, 0.6f, 0.6f});
        SpriteDraw sprite;
        sprite.texture = texture.get();
        sprite.center = {1, -1};
        sprite.size = {3.3f, 2.1f};  // 132 x 84 px from 16 x 16
        sprite.tint = Color{1.0f, 1.0f, 1.0f, 0.75f};
        r.drawSprite(sprite);
        sprite.center = {-2, 2};
        sprite.flipX = true;
        sprite.rotationDeg = 30.0f;
        sprite.tint = Color::white();
        r.drawSprite(sprite);
        r.fillRect({0, 0, 640, 60}, Color{0.0f, 0.0f, 0.0f, 0.5f}, Space::Screen);
        r.endFrame();
        auto image = video->readPixels();
        EXPECT_TRUE(image);
        return image ? *image : Image{};
    };
    TextureHandle texture = quadrants();
    ASSERT_TRUE(texture);
    const Image first = draw(*renderer, texture);
    for (int frame = 2; frame <= 5; ++frame) {
        EXPECT_TRUE(draw(*renderer, texture).bytes() == first.bytes()) << "frame " << frame;
    }
    Renderer2D fresh(*video);
    EXPECT_TRUE(draw(fresh, texture).bytes() == first.bytes()) << "a fresh renderer";
    // The sprite is really there, part see-through over the backdrop; the mirrored, turned one
    // is drawn too.
    EXPECT_FALSE(nearRgb(first.at(340, 200), kBackdrop));
    EXPECT_FALSE(nearRgb(first.at(240, 120), kBackdrop));
    // The see-through bar halves the backdrop.
    const Rgba8 dimmed = first.at(320, 30);
    EXPECT_NEAR(dimmed.b, kBackdrop.b / 2, 2);
}

TEST_F(RenderFrame, ASpriteFarLargerThanTheOutputStillShowsItsTexels) {
    // 4000 x 4000 pixels: drawn without a copy of its shown size, its quadrants meet at the
    // centre.
    TextureHandle texture = quadrants();
    ASSERT_TRUE(texture);
    begin();
    SpriteDraw sprite;
    sprite.texture = texture.get();
    sprite.size = {100, 100};
    renderer->drawSprite(sprite);
    const Image image = finish();
    // Each texel spans 250 pixels; filtering blends them only near the seams.
    EXPECT_TRUE(nearRgb(image.at(200, 60), kRed, 16));
    EXPECT_TRUE(nearRgb(image.at(440, 60), kGreen, 16));
    EXPECT_TRUE(nearRgb(image.at(200, 300), kBlue, 16));
    EXPECT_TRUE(nearRgb(image.at(440, 300), kWhite, 16));
}

TEST_F(RenderFrame, CountsDrawCallsPerFrame) {
    begin();
    renderer->fillCircle({0, 0}, 1, Color::white());
    renderer->drawLine({0, 0}, {1, 1}, StrokeStyle{});
    EXPECT_EQ(renderer->stats().drawCalls, 2u);
    EXPECT_GT(renderer->stats().triangles, 10u);
    finish();
    begin();
    EXPECT_EQ(renderer->stats().drawCalls, 0u);
    finish();
}

TEST_F(RenderFrame, NullAndEmptyInputsDrawNothing) {
    begin();
    renderer->drawSprite(SpriteDraw{});
    renderer->drawScrolledTexture(ScrolledTextureDraw{});
    renderer->fillPolygon(std::vector<Vector2>{}, Color::white());
    renderer->drawPolyline(std::vector<Vector2>{{1, 1}}, StrokeStyle{});
    EXPECT_EQ(renderer->stats().drawCalls, 0u);
    Image image = finish();
    EXPECT_PIXEL_NEAR(image, 320, 180, kBackdrop);
}

}  // namespace
}  // namespace engine

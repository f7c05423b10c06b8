// Whole frames drawn headless: camera colour, backdrop and star parallax, sprites (sheet rects,
// sorting, missing files), thick lines tinted by their material, the rolling planet's frame, and
// the F3 physics overlay with the frame's debug lines, checked pixel by pixel on the frame and on
// its screenshot.

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/render/components/backdrop.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/debug_lines.h"
#include "platform/render/components/line_renderer.h"
#include "platform/render/components/planet_renderer.h"
#include "platform/render/components/scene_renderer.h"
#include "platform/render/components/sprite_renderer.h"
#include "platform/render/debug_draw.h"
#include "platform/render/pixel_test_util.h"
#include "platform/render/video.h"
#include "scene_test_world.h"

namespace engine {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kCyan{0, 255, 255, 255};
constexpr Rgba8 kYellow{255, 255, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kSky{32, 48, 64, 255};
constexpr Rgba8 kMagenta{255, 0, 255, 255};

Image solid(int w, int h, Rgba8 c) {
    return Image(w, h, c);
}

// A 640x360 headless frame: one world unit is 40 pixels, the origin at (320, 180) while the
// camera sits at (0, 0).
class SceneFrame : public SceneTestWorld {
  protected:
    void SetUp() override {
        VideoDef def;
        def.backend = VideoBackend::Headless;
        def.width = 640;
        def.height = 360;
        auto created = Video::create(def);
        ASSERT_TRUE(created) << created.error().message;
        video = std::move(*created);
        scene = &installSceneRenderer(world);
        renderer = &scene->renderer(*video);

        GameObject& cam = world.CreateGameObject("Main Camera");
        cam.setTag(kMainCameraTag);
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->backgroundColor = toColor(kSky);
    }

    Image frame() {
        world.tick(1.0f / 60.0f);
        scene->draw(world, *renderer);
        renderer->endFrame();
        auto image = video->readPixels();
        EXPECT_TRUE(image) << (image ? "" : image.error());
        return image ? *image : Image{};
    }

    SpriteRenderer& sprite(const char* name, const char* path, Vector2 at, float ppu = 16.0f) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().setPosition(at);
        auto& s = go.AddComponent<SpriteRenderer>();
        s.sprite.texture = path;
        s.pixelsPerUnit = ppu;
        return s;
    }

    std::unique_ptr<Video> video;
    SceneRenderer* scene = nullptr;
    Renderer2D* renderer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(SceneFrame, ShowsSpritesAndAThickLineWhereTheyAre) {
    assets.png("art/box.png", solid(32, 32, kRed));
    // A 32 px texture at 16 px per unit is 2 units (80 px) square, centred at (-4, 2) = (160, 100).
    sprite("Box", "art/box", {-4, 2});

    GameObject& lineObject = world.CreateGameObject("Guide");
    auto& line = lineObject.AddComponent<LineRenderer>();
    const Vector3 points[] = {{-2, -2, 0}, {6, -2, 0}};
    line.SetPositions(points);
    line.startWidth = line.endWidth = 0.5f;  // 20 px
    // A white line takes its colour from the material's emission.
    line.material()->SetColor(kEmissionColorProperty, toColor(kGreen));

    Image image = frame();
    EXPECT_PIXEL_NEAR(image, 160, 100, kRed);
    EXPECT_PIXEL_NEAR(image, 124, 64, kRed);
    EXPECT_PIXEL_NEAR(image, 196, 136, kRed);
    EXPECT_PIXEL_NEAR(image, 112, 100, kSky);
    EXPECT_PIXEL_NEAR(image, 160, 148, kSky);

    // The line runs from x 240 to 560 at y 260, 20 px thick.
    EXPECT_PIXEL_NEAR(image, 400, 260, kGreen);
    EXPECT_PIXEL_NEAR(image, 250, 260, kGreen);
    EXPECT_PIXEL_NEAR(image, 230, 260, kSky);
    int thickness = countNear(image, kGreen, 400, 230, 401, 290);
    EXPECT_NEAR(thickness, 20, 2);
    EXPECT_PIXEL_NEAR(image, 600, 20, kSky);

    // The same picture lands in a screenshot file.
    auto file = assets.root() / "shot.png";
    ASSERT_TRUE(video->screenshot(file.string()));
    auto shot = loadImage(file.string());
    ASSERT_TRUE(shot) << shot.error();
    EXPECT_PIXEL_NEAR(*shot, 160, 100, kRed);
    EXPECT_PIXEL_NEAR(*shot, 400, 260, kGreen);

    // Moving the camera moves the picture: one unit right shifts everything 40 px left.
    camera->transform().setPosition({1, 0, -10});
    image = frame();
    EXPECT_PIXEL_NEAR(image, 120, 100, kRed);
    EXPECT_PIXEL_NEAR(image, 196, 100, kSky);
}

TEST_F(SceneFrame, TransformTurnsScalesAndMirrorsSprites) {
    Image arrow(32, 32, kRed);
    arrow.fillRect(16, 0, 16, 32, kBlue);  // right half blue
    assets.png("art/arrow.png", arrow);
    SpriteRenderer& s = sprite("Arrow", "art/arrow", {0, 0});
    GameObject& parent = world.CreateGameObject("Parent");
    s.transform().SetParent(&parent.transform());
    parent.transform().setLocalScale({2, 1, 1});  // 4 x 2 units: x 240..400, y 140..220

    Image image = frame();
    EXPECT_PIXEL_NEAR(image, 250, 180, kRed);
    EXPECT_PIXEL_NEAR(image, 390, 180, kBlue);
    EXPECT_PIXEL_NEAR(image, 320, 130, kSky);

    // A negative x scale mirrors; so does a half turn about y.
    s.transform().setLocalScale({-1, 1, 1});
    image = frame();
    EXPECT_PIXEL_NEAR(image, 250, 180, kBlue);
    EXPECT_PIXEL_NEAR(image, 390, 180, kRed);
    s.transform().setLocalScale({1, 1, 1});
    s.transform().setLocalRotation(Quaternion::euler(0, 180, 0));
    image = frame();
    EXPECT_PIXEL_NEAR(image, 250, 180, kBlue);
    EXPECT_PIXEL_NEAR(image, 390, 180, kRed);

    // A quarter turn about z puts the blue half on top; flipY then puts it below.
    s.transform().setLocalRotation(Quaternion::fromZ(90));
    parent.transform().setLocalScale({1, 1, 1});  // 2 x 2 units: 280..360, 140..220
    image = frame();
    EXPECT_PIXEL_NEAR(image, 320, 150, kBlue);
    EXPECT_PIXEL_NEAR(image, 320, 210, kRed);
    s.flipX = true;
    image = frame();
    EXPECT_PIXEL_NEAR(image, 320, 150, kRed);
    EXPECT_PIXEL_NEAR(image, 320, 210, kBlue);
}

TEST_F(SceneFrame, SheetRectsSortingAndColour) {
    Image sheet(64, 32, kYellow);
    sheet.fillRect(32, 0, 32, 32, kCyan);
    assets.png("art/sheet.png", sheet);
    SpriteRenderer& frameTwo = sprite("Sheet", "art/sheet.png", {0, 2});
    frameTwo.sprite.rect = {32, 0, 32, 32};

    // Overlapping at (4, 2) = (480, 100): the higher sortingOrder is drawn over, even when it
    // comes first in the hierarchy.
    assets.png("art/red.png", solid(32, 32, kRed));
    assets.png("art/blue.png", solid(32, 32, kBlue));
    sprite("Over", "art/red", {4, 2}).sortingOrder = 2;
    sprite("Under", "art/blue", {4.5f, 2}).sortingOrder = 1;
    // Same order: nearer (smaller z) is drawn over.
    sprite("Near", "art/red", {-4, -2}).transform().setPosition({-4, -2, -1});
    sprite("Far", "art/blue", {-3.5f, -2});
    SpriteRenderer& tinted = sprite("Tinted", "art/blue", {4, -2});
    tinted.color = {1, 1, 1, 0.5f};

    Image image = frame();
    EXPECT_PIXEL_NEAR(image, 320, 100, kCyan);
    EXPECT_PIXEL_NEAR(image, 480, 100, kRed);
    EXPECT_PIXEL_NEAR(image, 530, 100, kBlue);
    EXPECT_PIXEL_NEAR(image, 160, 260, kRed);
    EXPECT_PIXEL_NEAR(image, 210, 260, kBlue);
    // Half the blue over the sky.
    EXPECT_PIXEL_NEAR(image, 480, 260,
                      (Rgba8{std::uint8_t(kSky.r / 2), std::uint8_t(kSky.g / 2),
                             std::uint8_t((kSky.b + 255) / 2), 255}));
}

TEST_F(SceneFrame, AMissingSpriteShowsTheCheckerAndIsLoggedOnce) {
    sprite("Lost", "art/nothing_here", {0, 0}, 1.0f).size = {4, 4};
    Image image = frame();
    frame();
    EXPECT_GT(countNear(image, kMagenta, 240, 100, 400, 260), 1000);
    EXPECT_EQ(logged("art/nothing_here"), 1);
    EXPECT_EQ(logged("Lost"), 1);
}

// Paths from data never reach outside the asset folders, even when a file is there.
TEST_F(SceneFrame, PathsLeavingTheAssetFolderAreNotRead) {
    TempAssets outside;
    outside.png("secret.png", solid(8, 8, kGreen));
    std::string escape = "../" + outside.root().filename().string() + "/secret.png";
    ASSERT_TRUE(std::filesystem::exists(assets.root() / escape));
    sprite("Sneaky", escape.c_str(), {0, 0}, 1.0f).size = {4, 4};
    Image image = frame();
    EXPECT_EQ(countNear(image, kGreen, 240, 100, 400, 260), 0);
    EXPECT_GT(countNear(image, kMagenta, 240, 100, 400, 260), 1000);
    EXPECT_EQ(logged("is not in the asset folders"), 1);
}

TEST_F(SceneFrame, BackdropCoversTheViewAndStarsSlideByTheirParallax) {
    assets.png("art/backdrop.png", solid(4, 4, {40, 0, 60, 255}));
    Image stars(160, 90, {0, 0, 0, 0});
    stars.fillRect(75, 40, 10, 10, kWhite);
    assets.png("art/stars.png", stars);
    GameObject& sky = world.CreateGameObject("Sky");
    auto& backdrop = sky.AddComponent<Backdrop>();
    backdrop.sprite.texture = "art/backdrop";
    backdrop.sortingOrder = 50;  // still drawn before every other renderer
    StarLayer layer;
    layer.sprite.texture = "art/stars";
    layer.parallax = 0.5f;
    layer.tileSize = {8, 4.5f};
    backdrop.layers.push_back(layer);
    assets.png("art/red.png", solid(16, 16, kRed));
    sprite("Front", "art/red", {-6, 3});

    // Tile centres sit at (4, -2.25) + whole tiles: (480, 270), (160, 270), (480, 90), ...
    Image image = frame();
    EXPECT_PIXEL_NEAR(image, 2, 2, (Rgba8{40, 0, 60, 255}));
    EXPECT_PIXEL_NEAR(image, 637, 357, (Rgba8{40, 0, 60, 255}));
    EXPECT_PIXEL_NEAR(image, 480, 270, kWhite);
    EXPECT_PIXEL_NEAR(image, 160, 90, kWhite);
    EXPECT_PIXEL_NEAR(image, 80, 60, kRed);

    // The camera moves 2 units right: a layer at half parallax slides 40 px left on screen.
    camera->transform().setPosition({2, 0, -10});
    image = frame();
    EXPECT_PIXEL_NEAR(image, 440, 270, kWhite);
    EXPECT_FALSE(nearRgb(image.at(480, 270), kWhite));
}

TEST_F(SceneFrame, BackdropStarsDriftWithTimeAndAreRemadeForANewOutputSize) {
    assets.png("art/backdrop.png", solid(4, 4, {40, 0, 60, 255}));
    Image stars(160, 90, {0, 0, 0, 0});
    stars.fillRect(75, 40, 10, 10, kWhite);
    assets.png("art/stars.png", stars);
    auto& backdrop = world.CreateGameObject("Sky").AddComponent<Backdrop>();
    backdrop.sprite.texture = "art/backdrop";
    StarLayer layer;
    layer.sprite.texture = "art/stars";
    layer.parallax = 1.0f;  // fixed in the world but for its drift
    layer.tileSize = {8, 4.5f};
    layer.scroll = {-1.0f, 0.0f};
    backdrop.layers.push_back(layer);

    Image image = frame();
    EXPECT_PIXEL_NEAR(image, 480, 270, kWhite);
    // A second of drift at one unit per second: 40 px to the left.
    for (int i = 0; i < 59; ++i) frame();
    image = frame();
    EXPECT_PIXEL_NEAR(image, 440, 270, kWhite);
    EXPECT_FALSE(nearRgb(image.at(484, 270), kWhite));
    EXPECT_PIXEL_NEAR(image, 2, 2, (Rgba8{40, 0, 60, 255}));

    // Twice the output: 80 px per unit, the same places in the world.
    VideoDef def;
    def.backend = VideoBackend::Headless;
    def.width = 1280;
    def.height = 720;
    auto bigger = Video::create(def);
    ASSERT_TRUE(bigger) << bigger.error().message;
    Renderer2D& big = scene->renderer(**bigger);
    world.tick(1.0f / 60.0f);
    scene->draw(world, big);
    big.endFrame();
    auto large = (*bigger)->readPixels();
    ASSERT_TRUE(large) << large.error();
    EXPECT_PIXEL_NEAR(*large, 878, 540, kWhite);  // (4 - 1 - 1/60) * 80 + 640
    EXPECT_PIXEL_NEAR(*large, 1277, 717, (Rgba8{40, 0, 60, 255}));
}

TEST_F(SceneFrame, PlanetShowsTheFrameOfItsRollPhase) {
    Image sheet(64, 16);
    const Rgba8 colours[] = {kRed, kGreen, kBlue, kYellow};
    for (int f = 0; f < 4; ++f) sheet.fillRect(f * 16, 0, 16, 16, colours[f]);
    assets.png("art/planets/Test_roll.png", sheet);
    GameObject& ball = world.CreateGameObject("Ball");
    auto& planet = ball.AddComponent<PlanetRenderer>();
    planet.planet = "Test";
    planet.frameCount = 4;
    planet.radius = 1.0f;  // 80 px across, at the centre

    EXPECT_PIXEL_NEAR(frame(), 320, 180, kRed);
    planet.rollPhase = 2.6f;  // only the fraction counts: frame 2
    EXPECT_PIXEL_NEAR(frame(), 320, 180, kBlue);

    // Following its motion: a quarter of the circumference is a quarter turn.
    planet.rollPhase = 0.0f;
    ball.transform().setPosition({2.0f * kPi * 0.25f + 0.01f, 0, 0});
    Image image = frame();
    EXPECT_EQ(planet.currentFrame(), 1);
    EXPECT_NEAR(planet.rollAngle, 0.0f, 1e-3f);
    EXPECT_PIXEL_NEAR(image, 320 + int((2.0f * kPi * 0.25f + 0.01f) * 40), 180, kGreen);

    ball.transform().setPosition({0, 0, 0});
    frame();
    EXPECT_NEAR(std::fabs(planet.rollAngle), 180.0f, 1e-3f);
}

TEST_F(SceneFrame, F3TogglesThePhysicsOverlay) {
    auto& input = world.emplaceService<Input>();
    std::vector<bool> recording;
    PhysicsDebugData data;
    DebugShape box;
    box.kind = DebugShapeKind::Polygon;
    box.points = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    box.closed = true;
    data.shapes.push_back(box);
    scene->setPhysicsDebugSource({[&] { return data; }, [&](bool on) { recording.push_back(on); }});
    const Rgba8 overlay = toRgba8(PhysicsOverlayColors{}.staticShape);

    // The box's left edge is at x = 240.
    EXPECT_EQ(countNear(frame(), overlay, 236, 120, 245, 240), 0);
    input.keyDown(Key::F3);
    Image shown = frame();
    input.endFrame();
    EXPECT_TRUE(scene->physicsDebug());
    EXPECT_GT(countNear(shown, overlay, 236, 120, 245, 240), 100);
    // Holding the key does not toggle again.
    frame();
    EXPECT_TRUE(scene->physicsDebug());
    input.keyUp(Key::F3);
    input.endFrame();
    input.keyDown(Key::F3);
    Image hidden = frame();
    EXPECT_FALSE(scene->physicsDebug());
    EXPECT_EQ(countNear(hidden, overlay, 236, 120, 245, 240), 0);
    EXPECT_EQ(recording, (std::vector<bool>{false, true, false}));
}

TEST_F(SceneFrame, DebugLinesShowInTheOverlayForTheFrameThatAskedForThem) {
    struct Liner : Component {
        bool drawing = true;
        void Update() override {
            if (drawing) drawDebugLine(world(), {-4, 1, 0}, {4, 1, 0}, toColor(kMagenta));
        }
    };
    auto& liner = world.CreateGameObject("Liner").AddComponent<Liner>();
    // The line runs along y = 1, the canvas row 140.
    EXPECT_EQ(countNear(frame(), kMagenta, 200, 136, 440, 144), 0) << "hidden without F3";
    scene->setPhysicsDebug(true);
    EXPECT_GT(countNear(frame(), kMagenta, 200, 136, 440, 144), 200);
    liner.drawing = false;
    EXPECT_EQ(countNear(frame(), kMagenta, 200, 136, 440, 144), 0) << "last frame's lines go";
}

TEST_F(SceneFrame, ARendererThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Broken : Renderer {
        void render(SceneDrawContext&) override { throw std::runtime_error("broken brush"); }
    };
    world.CreateGameObject("Bad").AddComponent<Broken>();
    assets.png("art/red.png", solid(16, 16, kRed));
    sprite("After", "art/red", {0, 0});
    Image image = frame();
    EXPECT_PIXEL_NEAR(image, 320, 180, kRed);
    EXPECT_EQ(logged("broken brush"), 1);
}

}  // namespace
}  // namespace engine

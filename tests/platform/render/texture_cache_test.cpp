// Loading textures from files, caching them, and reporting missing ones.

#include "platform/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pixel_test_util.h"
#include "platform/render/renderer2d.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The device comes up before the temporary folder and, since members are destroyed in reverse
// order, goes away after it. Caches and renderers in these tests are locals of the test body, so
// they are gone before the device they refer to.
class TextureFiles : public ::testing::Test {
  protected:
    // Set up here rather than in a constructor because a failed ASSERT in SetUp makes GoogleTest
    // skip the test body, which would otherwise dereference a null device.
    void SetUp() override {
        VideoDef def;
        def.backend = VideoBackend::Headless;
        def.width = 320;
        def.height = 180;
        auto created = Video::create(def);
        ASSERT_TRUE(created) << created.error().message;
        video = std::move(*created);
        dir = temp.path();
    }

    // Returns the full path so that a test can use the same string for the file and for the cache
    // key. A failed save is recorded with EXPECT, as ASSERT needs a function returning void.
    std::string writePng(const std::string& name, const Image& image) {
        std::string path = (dir / name).string();
        EXPECT_TRUE(savePng(image, path));
        return path;
    }

    std::unique_ptr<Video> video;
    test_support::TempFolder temp{"ok-render-textures"};
    fs::path dir;
};

TEST_F(TextureFiles, LoadsAPngOnceAndDrawsIt) {
    std::string path = writePng("orange.png", Image(8, 4, {255, 128, 0, 255}));
    Renderer2D renderer(*video);
    auto first = renderer.textures().load(path);
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ((*first)->width(), 8);
    EXPECT_EQ((*first)->height(), 4);
    // A texture loaded from a file carries its path as its name.
    EXPECT_EQ((*first)->name(), path);
    auto second = renderer.textures().load(path);
    ASSERT_TRUE(second);
    // Equal raw pointers show that the second load handed back the cached texture instead of
    // decoding the file again.
    EXPECT_EQ(first->get(), second->get());
    EXPECT_EQ(renderer.textures().size(), 1u);

    Camera2D camera;
    renderer.beginFrame(camera, Color::black());
    SpriteDraw sprite;
    // The sprite takes a raw pointer. The handle in `first` keeps the texture alive through
    // endFrame().
    sprite.texture = first->get();
    sprite.size = {4, 2};
    renderer.drawSprite(sprite);
    renderer.endFrame();
    auto image = video->readPixels();
    ASSERT_TRUE(image);
    // The sprite and camera keep their default positions, so the sprite must cover the middle of
    // the 320x180 frame, which is pixel 160,90.
    EXPECT_PIXEL_NEAR(*image, 160, 90, (Rgba8{255, 128, 0, 255}));
}

TEST_F(TextureFiles, KeepsTransparency) {
    // Both pixels are white and differ only in alpha, so a loader that dropped the alpha channel
    // would be caught by the second one.
    Image img(2, 1);
    img.set(0, 0, {255, 255, 255, 255});
    img.set(1, 0, {255, 255, 255, 0});
    auto loaded = loadImage(writePng("alpha.png", img));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->at(0, 0).a, 255);
    EXPECT_EQ(loaded->at(1, 0).a, 0);
}

struct BadFileCase {
    const char* name;
    const char* contents;  // null: the file does not exist
};

class BadTextureFile : public TextureFiles, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadTextureFile, IsReportedWithItsPathEveryTime) {
    std::string path = (dir / GetParam().name).string();
    // Null skips the writing and leaves the path absent. Non-null contents create the file, even
    // when there are no bytes to put in it.
    if (GetParam().contents) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(GetParam().contents, f);
        std::fclose(f);
    }
    TextureCache cache(*video);
    auto first = cache.load(path);
    ASSERT_FALSE(first);
    // The message has to carry the path as well as the reason, so that a log line tells which file
    // to look for.
    EXPECT_NE(first.error().find(path), std::string::npos) << first.error();
    EXPECT_NE(first.error().find("missing texture"), std::string::npos) << first.error();
    auto again = cache.load(path);
    ASSERT_FALSE(again);
    // The second attempt must give the very same message, not a shorter one for a failure already
    // known.
    EXPECT_EQ(again.error(), first.error());
    // A remembered failure does not count as a cached texture.
    EXPECT_FALSE(cache.contains(path));
    // The stand-in is always there to draw instead.
    TextureHandle stand = cache.missingTexture();
    ASSERT_TRUE(stand);
    EXPECT_EQ(stand->width(), 16);
}

// One case for a file that does not exist and two for files that exist but do not decode, which
// must be reported alike.
INSTANTIATE_TEST_SUITE_P(Cases, BadTextureFile,
                         ::testing::Values(BadFileCase{"absent.png", nullptr},
                                           BadFileCase{"garbage.png", "not a png at all"},
                                           BadFileCase{"empty.png", ""}),
                         [](const auto& info) {
                             // Cuts the name at its first dot, since GoogleTest accepts only
                             // letters, digits and underscores here: in "garbage.png" the dot is
                             // at index 7, which leaves "garbage".
                             std::string n = info.param.name;
                             return n.substr(0, n.find('.'));
                         });

TEST_F(TextureFiles, ForgetLetsAFixedFileLoad) {
    // Built just as writePng() builds it, so the failed load, the file written later and forget()
    // agree on one key.
    std::string path = (dir / "later.png").string();
    TextureCache cache(*video);
    ASSERT_FALSE(cache.load(path));
    writePng("later.png", Image(3, 3, {1, 2, 3, 255}));
    EXPECT_FALSE(cache.load(path));  // the failure is remembered...
    cache.forget(path);
    auto loaded = cache.load(path);  // ...until forgotten
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ((*loaded)->width(), 3);
}

TEST_F(TextureFiles, InMemoryTexturesAreFoundByKeyAndReplaced) {
    TextureCache cache(*video);
    ASSERT_TRUE(cache.add("gen/star", Image(2, 2, {255, 255, 255, 255})));
    // The key names no file, so a load that succeeds must have found the added image.
    auto found = cache.load("gen/star");
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)->width(), 2);
    ASSERT_TRUE(cache.add("gen/star", Image(5, 5, {255, 255, 255, 255})));
    // Adding under a key already in use replaces the texture: the width seen through the key goes
    // from 2 to 5.
    EXPECT_EQ((*cache.load("gen/star"))->width(), 5);
    EXPECT_FALSE(cache.add("gen/empty", Image()));
}

/// A 3x2 picture in one of the formats PNG files come in, saved by SDL_image.
struct StoredFormat {
    // Serves both as the file name and as the suffix of the test name, so it must be unique among
    // the cases.
    const char* name;
    Uint32 format;
};

// Needs no video device, because loadImage() decodes into plain memory.
class PngFormats : public ::testing::TestWithParam<StoredFormat> {
  protected:
    test_support::TempFolder temp{"orbitkick-png-formats"};
};

TEST_P(PngFormats, LoadAsTheColoursStoredWithOpaqueAlphaWhereThereIsNone) {
    const StoredFormat& f = GetParam();
    // Pixel i sits at column i % 3 and row i / 3, so the only see-through colour, index 5, lands
    // at 2,1.
    const Rgba8 colours[6] = {{255, 0, 0, 255},     {0, 255, 0, 255}, {0, 0, 255, 255},
                              {255, 255, 255, 255}, {0, 0, 0, 255},   {40, 80, 120, 96}};
    // RGBA32 names the byte order in memory whatever the endianness, which is what lets the loop
    // below write r, g, b and a as single bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int i = 0; i < 6; ++i) {
        // Rows are stepped by pitch because SDL may pad them beyond 3 * 4 = 12 bytes. For i = 4
        // the offset is one pitch plus 4.
        auto* px =
            static_cast<std::uint8_t*>(surface->pixels) + (i / 3) * surface->pitch + (i % 3) * 4;
        px[0] = colours[i].r;
        px[1] = colours[i].g;
        px[2] = colours[i].b;
        px[3] = colours[i].a;
    }
    // The conversion makes a second surface, so the first is freed at once, ahead of the check
    // that could leave the test early.
    SDL_Surface* stored = SDL_ConvertSurfaceFormat(surface, f.format, 0);
    SDL_FreeSurface(surface);
    ASSERT_NE(stored, nullptr) << SDL_GetError();
    const std::string path = (temp.path() / (std::string(f.name) + ".png")).string();
    ASSERT_EQ(IMG_SavePNG(stored, path.c_str()), 0) << IMG_GetError();
    // Read before the surface is freed. The mask is 0 for RGB24, which has no alpha channel.
    const bool hasAlpha = stored->format->Amask != 0;
    SDL_FreeSurface(stored);

    auto loaded = loadImage(path);
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_EQ(loaded->width(), 3);
    ASSERT_EQ(loaded->height(), 2);
    auto same = [](Rgba8 a, Rgba8 b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(same(loaded->at(i % 3, i / 3), colours[i])) << "pixel " << i;
    // Without an alpha channel the colour must come back as stored, 40,80,120, and not blended
    // with its former alpha of 96.
    const Rgba8 last = hasAlpha ? colours[5] : Rgba8{40, 80, 120, 255};
    EXPECT_TRUE(same(loaded->at(2, 1), last)) << "the see-through pixel";
}

INSTANTIATE_TEST_SUITE_P(Formats, PngFormats,
                         ::testing::Values(StoredFormat{"rgba", SDL_PIXELFORMAT_RGBA32},
                                           StoredFormat{"argb", SDL_PIXELFORMAT_ARGB8888},
                                           StoredFormat{"rgb", SDL_PIXELFORMAT_RGB24}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine

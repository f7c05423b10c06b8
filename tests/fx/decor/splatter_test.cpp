// The splat decal: its sprite from the list, the random or fixed tint and the random turn, and
// the template's look kept when the list is empty.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "fx/decor/decor_registration.h"
#include "fx/decor/splatter.h"
#include "platform/core/transform.h"
#include "platform/data/scene_loader.h"
#include "platform/render/components/sprite_renderer.h"
#include "play/play_world.h"

namespace {

using engine::Color;

// The fixture gives the template a look that no default would match by chance, a tint of (0.25,
// 0.5, 0.75, 0.5) and a turn of 17 degrees, so a test can tell a kept look from a restyled one.
class SplatterTest : public ::testing::Test {
  protected:
    // The world takes the name of the running test. The types must be registered before decal()
    // parses its scene text, because the loader looks components up by their type name.
    SplatterTest() : play(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        registerFxDecorTypes();
    }

    /// A decal built from scene data with the given Splatter fields; its Start has run.
    Splatter& decal(const std::string& splatterFields, int turnDegrees = 17) {
        // splatterFields is pasted in as it stands, so it must be a complete JSON object with its
        // own braces.
        play.loadSceneText(R"({"objects": [{"name": "Decal", "rotation": )" +
                           std::to_string(turnDegrees) + R"(, "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "art/template.png",
             "color": [0.25, 0.5, 0.75, 0.5]}},
            {"type": "Splatter", "fields": )" +
                           splatterFields + "}]}]}");
        engine::GameObject* go = play.world.findPath("Decal");
        play.frames(1);
        return *go->GetComponent<Splatter>();
    }

    float zTurn(const Splatter& s) const { return s.transform().rotation().zDegrees(); }

    playtest::PlayWorld play;
};

TEST_F(SplatterTest, TakesItsRendererAtCreation) {
    Splatter& s = decal(R"({"sprites": []})");
    EXPECT_EQ(s.spriteRenderer.get(), s.GetComponent<engine::SpriteRenderer>());
}

TEST_F(SplatterTest, RandomStylePicksAListedSpriteAnOpaqueTintAndAWholeDegreeTurn) {
    for (int run = 0; run < 20; ++run) {
        // The seed must be set before decal(), because the style is drawn in the frame that
        // decal() runs. Seeds 100 to 119 make a failing run repeatable.
        play.world.random().seed(static_cast<std::uint64_t>(100 + run));
        Splatter& s = decal(R"({"sprites": ["art/a.png", "art/b.png", "art/c.png"]})");
        const std::string& picked = s.spriteRenderer->sprite.texture;
        EXPECT_TRUE(picked == "art/a.png" || picked == "art/b.png" || picked == "art/c.png")
            << picked;
        Color c = s.spriteRenderer->color;
        EXPECT_FLOAT_EQ(c.a, 1.0f);
        for (float channel : {c.r, c.g, c.b}) {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 1.0f);
        }
        // The turn is a whole number of degrees in [0, 360); zDegrees reads it in (-180, 180].
        float turn = zTurn(s);
        // A turn of 270 degrees reads as -90, and adding 360 brings it back to 270 before the
        // whole-number check. The tolerance covers float rounding.
        float whole = turn < 0.0f ? turn + 360.0f : turn;
        EXPECT_NEAR(whole, std::round(whole), 1e-3f);
        // The old decal must be gone before the next round, since decal() finds its object by the
        // path "Decal" and could otherwise return the earlier one.
        play.world.Destroy(s.gameObject());
        play.frames(1);
    }
}

TEST_F(SplatterTest, EverySpriteOfTheListIsReachable) {
    std::set<std::string> seen;
    // The generator is left to run on between rounds; reseeding it with one value here would pick
    // the same sprite each time. With equal chances, 40 draws miss one of three sprites about 3
    // times in ten million.
    for (int run = 0; run < 40; ++run) {
        Splatter& s = decal(R"({"sprites": ["art/a.png", "art/b.png", "art/c.png"]})");
        seen.insert(s.spriteRenderer->sprite.texture);
        play.world.Destroy(s.gameObject());
        play.frames(1);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SplatterTest, FixedStyleKeepsTheTemplatesTintAndTurnUntilApplyStyle) {
    // With randomColor off, Start swaps the sprite but leaves splatColor unused, so the tint
    // checked first is still the template's.
    Splatter& s = decal(R"({"sprites": ["art/a.png"], "randomColor": false,
                            "splatColor": [255, 0, 51, 128]})");
    EXPECT_EQ(s.spriteRenderer->sprite.texture, "art/a.png");
    EXPECT_EQ(s.spriteRenderer->color, (Color{0.25f, 0.5f, 0.75f, 0.5f}));
    EXPECT_NEAR(zTurn(s), 17.0f, 1e-3f);

    // The explicit call puts splatColor on the renderer, each byte divided by 255: 51 becomes 0.2
    // and 128 becomes about 0.502.
    s.ApplyStyle();
    Color c = s.spriteRenderer->color;
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
}

TEST_F(SplatterTest, EmptySpriteListKeepsTheTemplatesLookEvenWithRandomColour) {
    Splatter& s = decal(R"({"sprites": [], "randomColor": true})");
    EXPECT_EQ(s.spriteRenderer->sprite.texture, "art/template.png");
    EXPECT_EQ(s.spriteRenderer->color, (Color{0.25f, 0.5f, 0.75f, 0.5f}));
    EXPECT_NEAR(zTurn(s), 17.0f, 1e-3f);
}

TEST_F(SplatterTest, SameSeedGivesTheSameDecal) {
    // The result holds copies of the values, because the decal is destroyed before the lambda
    // returns. Each call reseeds, so the order in which the two calls are evaluated does not
    // matter.
    auto styleOf = [this](std::uint64_t seed) {
        play.world.random().seed(seed);
        Splatter& s = decal(R"({"sprites": ["art/a.png", "art/b.png", "art/c.png"]})");
        auto out = std::make_tuple(s.spriteRenderer->sprite.texture, s.spriteRenderer->color.r,
                                   s.spriteRenderer->color.g, zTurn(s));
        play.world.Destroy(s.gameObject());
        play.frames(1);
        return out;
    };
    EXPECT_EQ(styleOf(7), styleOf(7));
}

TEST(SplatColorData, BadChannelsNameTheField) {
    playtest::PlayWorld play("SplatColorBad");
    registerFxDecorTypes();
    // Each case breaks a different rule: a channel above 255, a fraction, a hex string of five
    // digits and an array of two channels.
    for (const char* bad :
         {R"([256, 0, 0, 255])", R"([0.5, 0, 0, 1])", R"("#12345")", R"([1, 2])"}) {
        std::string scene = R"({"objects": [{"name": "Decal", "components": [
            {"type": "SpriteRenderer"}, {"type": "Splatter", "fields": {"splatColor": )" +
                            std::string(bad) + "}}]}]}";
        try {
            play.loadSceneText(scene);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("splatColor"), std::string::npos) << e.what();
        }
        // A rejected scene must leave no half-built object in the world, which the next round
        // reuses.
        EXPECT_EQ(play.world.findPath("Decal"), nullptr) << bad;
    }
}

TEST(SplatColorData, HexAndArrayFormsRead) {
    playtest::PlayWorld play("SplatColorGood");
    registerFxDecorTypes();
    play.loadSceneText(R"({"objects": [
      {"name": "A", "components": [{"type": "SpriteRenderer"},
        {"type": "Splatter", "fields": {"splatColor": "#ff8000"}}]},
      {"name": "B", "components": [{"type": "SpriteRenderer"},
        {"type": "Splatter", "fields": {"splatColor": [1, 2, 3]}}]}]})");
    // The hex pairs ff, 80 and 00 read as 255, 128 and 0. Neither form gives an alpha here, and
    // both end up with 255.
    EXPECT_EQ(play.world.findPath("A")->GetComponent<Splatter>()->splatColor,
              (engine::Color32{255, 128, 0, 255}));
    EXPECT_EQ(play.world.findPath("B")->GetComponent<Splatter>()->splatColor,
              (engine::Color32{1, 2, 3, 255}));
}

TEST(SplatterPrefab, TheSharedDecalTemplateSpawnsAsASplatter) {
    playtest::PlayWorld play("SplatterPrefab");
    registerFxDecorTypes();
    engine::SpawnOptions at;
    at.position = engine::Vector3{1.0f, 2.0f, 0.0f};
    engine::GameObject* go = engine::instantiatePrefab(play.world, "Effects/Splats/Splatter", at);
    ASSERT_NE(go, nullptr);
    auto* splatter = go->GetComponent<Splatter>();
    ASSERT_NE(splatter, nullptr);
    play.frames(1);
    EXPECT_EQ(splatter->sprites.size(), 4u);
    // The pick is not seeded here, so only the start of the sprite's path can be checked.
    EXPECT_NE(splatter->spriteRenderer->sprite.texture.find("art/splats/splat_"),
              std::string::npos);
}

}  // namespace

// The decorations that draw or spawn once: the random tint, the random flag, the self-destroying
// effects and the tap that leaves splat decals.

#include <string>
#include <vector>

#include "decor_fixture.h"
#include "fx/decor/flag_changer.h"
#include "fx/decor/random_color.h"
#include "fx/decor/splatter.h"
#include "fx/decor/timed_destroy.h"
#include "platform/core/transform.h"
#include "platform/physics/components/box_collider2d.h"
#include "platform/physics/layers.h"
#include "platform/render/components/sprite_renderer.h"

namespace decortest {
namespace {

using engine::Color;

// ---- RandomColor --------------------------------------------------------------------------

struct InvisibleCase {
    // A percentage. The cases go outside the range on purpose: -5 has to behave as 0 and hide
    // nothing, while 100 has to hide on every draw.
    int probability;
    int minHidden;  // of 1000 draws
    // Both bounds are inclusive. At 1 % the mean is 10 and the standard deviation about 3.1, so an
    // upper bound of 30 leaves more than six deviations.
    int maxHidden;
};

class RandomColorChance : public DecorTest, public ::testing::WithParamInterface<InvisibleCase> {};

TEST_P(RandomColorChance, TurnsTransparentAboutAsOftenAsItsPercentage) {
    const InvisibleCase c = GetParam();
    // Both listed colours are opaque, so a fully clear sprite can only come from the invisible
    // draw and not from the list.
    engine::GameObject& go = build(R"({"objects": [{"name": "Rock", "components": [
        {"type": "SpriteRenderer"}, {"type": "RandomColor", "fields": {
          "colors": [[1, 0, 0, 1], [0, 1, 0, 1]], "invisibleProbability": )" +
                                       std::to_string(c.probability) + "}}]}]}",
                                   "Rock");
    // One frame lets the component start and find its sprite renderer, which the scene does not
    // name. Generate() is called directly from then on.
    play.frames(1);
    auto* random = go.GetComponent<RandomColor>();
    auto* sprite = go.GetComponent<engine::SpriteRenderer>();
    ASSERT_EQ(random->spriteRenderer.get(), sprite);
    int hidden = 0;
    for (int i = 0; i < 1000; ++i) {
        random->Generate();
        // An exact comparison: a hidden draw sets every channel to zero, not just the alpha. Every
        // other draw has to be one of the listed colours unchanged, with no blending between them.
        if (sprite->color == Color::clear()) {
            ++hidden;
        } else {
            EXPECT_TRUE(sprite->color == (Color{1, 0, 0, 1}) ||
                        sprite->color == (Color{0, 1, 0, 1}));
        }
    }
    EXPECT_GE(hidden, c.minHidden);
    EXPECT_LE(hidden, c.maxHidden);
}

// The world's random is seeded, so these bounds hold run after run; they are wide enough for
// any fair generator (about five standard deviations at 30 %).
INSTANTIATE_TEST_SUITE_P(Percentages, RandomColorChance,
                         ::testing::Values(InvisibleCase{0, 0, 0}, InvisibleCase{100, 1000, 1000},
                                           InvisibleCase{30, 230, 370}, InvisibleCase{1, 0, 30},
                                           InvisibleCase{-5, 0, 0}));

// The sprite starts in a grey that is not in the list, so any other colour after the first frame
// proves that the component drew without being asked.
TEST_F(DecorTest, RandomColorDrawsAtStartAndReachesEveryColour) {
    engine::GameObject& go = build(R"({"objects": [{"name": "Rock", "components": [
        {"type": "SpriteRenderer", "fields": {"color": [0.5, 0.5, 0.5, 1]}},
        {"type": "RandomColor", "fields": {"colors": [[1, 0, 0, 1], [0, 1, 0, 1], [0, 0, 1, 1]],
         "invisibleProbability": 0}}]}]})",
                                   "Rock");
    auto* sprite = go.GetComponent<engine::SpriteRenderer>();
    play.frames(1);
    EXPECT_NE(sprite->color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // Each listed colour has exactly one channel at 1, so the channel tells which one was drawn.
    // With a fair choice the chance that 60 draws miss one of the three is below one in a billion.
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 60; ++i) {
        go.GetComponent<RandomColor>()->Generate();
        seen[0] += sprite->color.r == 1.0f;
        seen[1] += sprite->color.g == 1.0f;
        seen[2] += sprite->color.b == 1.0f;
    }
    for (int n : seen) EXPECT_GT(n, 0);
}

// An empty list leaves nothing to choose from, so the draw must neither index into it nor
// overwrite the colour the scene gave.
TEST_F(DecorTest, RandomColorWithNoColoursKeepsItsColourUnlessHidden) {
    engine::GameObject& go = build(R"({"objects": [{"name": "Rock", "components": [
        {"type": "SpriteRenderer", "fields": {"color": [0.5, 0.25, 0.75, 1]}},
        {"type": "RandomColor", "fields": {"colors": [], "invisibleProbability": 0}}]}]})",
                                   "Rock");
    play.frames(3);
    EXPECT_EQ(go.GetComponent<engine::SpriteRenderer>()->color, (Color{0.5f, 0.25f, 0.75f, 1.0f}));
    // Hiding does not depend on the list: at 100 the same object with no colours turns clear.
    go.GetComponent<RandomColor>()->invisibleProbability = 100;
    go.GetComponent<RandomColor>()->Generate();
    EXPECT_EQ(go.GetComponent<engine::SpriteRenderer>()->color, Color::clear());
}

TEST_F(DecorTest, RandomColorIsRepeatableWithTheSameSeed) {
    auto draws = [this](std::uint64_t seed) {
        // Seeded before the scene is built, because the component already draws once in its first
        // frame and that draw has to come from the same sequence.
        play.world.random().seed(seed);
        engine::GameObject& go = build(R"({"objects": [{"name": "Rock", "components": [
            {"type": "SpriteRenderer"}, {"type": "RandomColor", "fields": {
              "colors": [[1, 0, 0, 1], [0, 1, 0, 1], [0, 0, 1, 1]]}}]}]})",
                                       "Rock");
        play.frames(1);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            go.GetComponent<RandomColor>()->Generate();
            Color c = go.GetComponent<engine::SpriteRenderer>()->color;
            // Alpha is recorded too, so a run that hides the sprite on different draws would also
            // differ. Twenty draws give 80 numbers.
            out.insert(out.end(), {c.r, c.g, c.b, c.a});
        }
        // The object is destroyed, and one more frame run, before the next call builds and looks
        // up another one under the same name.
        play.world.Destroy(go);
        play.frames(1);
        return out;
    };
    // Exact equality of floats is right here, since the colours are picked by the generator and an
    // equal sequence gives equal values.
    EXPECT_EQ(draws(42), draws(42));
}

// ---- FlagChanger --------------------------------------------------------------------------

TEST_F(DecorTest, FlagChangerShowsOneOfItsFlagsAndNothingNewWithoutFlags) {
    // Two changers in one scene: one paints a renderer on another object, the other has an empty
    // list and points at its own. The plain texture is not among the flags, so seeing it means
    // nothing was assigned.
    build(R"({"objects": [
        {"name": "Pole", "components": [{"type": "SpriteRenderer",
          "fields": {"sprite": "art/flags/plain.png"}}]},
        {"name": "Flags", "components": [{"type": "FlagChanger", "fields": {
          "totalFlags": ["art/flags/a.png", "art/flags/b.png"], "flagContainer": "Pole"}}]},
        {"name": "Bare", "components": [{"type": "SpriteRenderer",
          "fields": {"sprite": "art/flags/plain.png"}},
          {"type": "FlagChanger", "fields": {"totalFlags": [], "flagContainer": "Bare"}}]}]})",
          "Flags");
    play.frames(1);
    std::string shown =
        play.world.findPath("Pole")->GetComponent<engine::SpriteRenderer>()->sprite.texture;
    EXPECT_TRUE(shown == "art/flags/a.png" || shown == "art/flags/b.png") << shown;
    EXPECT_EQ(play.world.findPath("Bare")->GetComponent<engine::SpriteRenderer>()->sprite.texture,
              "art/flags/plain.png");
}

// ---- self-destroying effects --------------------------------------------------------------

struct LifetimeCase {
    std::string component;  // JSON of the component entry
    // Repeats the time written in the component's JSON; the two have to be changed together.
    float lifeSec;
};

class EffectLifetime : public DecorTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(EffectLifetime, IsGoneAfterItsTimeAndNotBefore) {
    const LifetimeCase c = GetParam();
    // The returned reference is dropped on purpose. The object is destroyed during the test, so
    // its presence is asked for by path each time.
    build(R"({"objects": [{"name": "Fx", "components": [)" + c.component + "]}]}", "Fx");
    runUntil(c.lifeSec - 0.05f);
    EXPECT_NE(play.world.findPath("Fx"), nullptr);
    // For 1.5 s the first check falls on frame 87, at 1.45 s, and this one on frame 92, at 1.533
    // s, the first frame at or past 1.52. The object may therefore go up to two frames after its
    // nominal frame 90.
    runUntil(c.lifeSec + 0.02f);
    EXPECT_EQ(play.world.findPath("Fx"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectLifetime,
    ::testing::Values(
        LifetimeCase{R"({"type": "VisualEffect", "fields": {"destructionTime": 1.5}})", 1.5f},
        LifetimeCase{R"({"type": "destroyThisObject", "fields": {"timeToDestroy": 3}})", 3.0f}));

TEST_F(DecorTest, VisualEffectCountsFromItsEnablingNotFromTheScene) {
    engine::GameObject& go = build(R"({"objects": [{"name": "Fx", "active": false,
        "components": [{"type": "VisualEffect", "fields": {"destructionTime": 1.5}}]}]})",
                                   "Fx");
    runUntil(2.0f);
    // A count running from the scene's load would have ended at 1.5 s. The lookup also finds the
    // object while it is inactive, and the check guards the use of go below.
    ASSERT_NE(play.world.findPath("Fx"), nullptr);
    go.SetActive(true);
    // Enabled at 2 s, the effect is due at 3.5 s, so it is checked shortly before and shortly
    // after that.
    runUntil(3.45f);
    EXPECT_NE(play.world.findPath("Fx"), nullptr);
    runUntil(3.52f);
    EXPECT_EQ(play.world.findPath("Fx"), nullptr);
}

TEST_F(DecorTest, VisualEffectHiddenBeforeItsTimeStopsItsCountAndRestartsOnTheNextEnabling) {
    engine::GameObject& go = build(R"({"objects": [{"name": "Fx",
        "components": [{"type": "VisualEffect", "fields": {"destructionTime": 1.0}}]}]})",
                                   "Fx");
    runUntil(0.5f);
    // Half of the time has passed by now. If the count went on while hidden, the object would be
    // gone at 1 s, well before the check at 2 s.
    go.SetActive(false);
    runUntil(2.0f);
    ASSERT_NE(play.world.findPath("Fx"), nullptr);
    go.SetActive(true);
    // Enabled again at 2 s, it is due at 3 s. Had the first half second been carried over, it
    // would already have gone at 2.5 s, so being present at 2.95 s proves a full restart.
    runUntil(2.95f);
    EXPECT_NE(play.world.findPath("Fx"), nullptr);
    runUntil(3.02f);
    EXPECT_EQ(play.world.findPath("Fx"), nullptr);
}

// Despite its name, the component must not remove the object: ten seconds on its default fields
// leave it in place.
TEST_F(DecorTest, PEDestoryTimedLeavesItsObjectAlone) {
    build(R"({"objects": [{"name": "Sparks", "components": [{"type": "PEDestoryTimed"}]}]})",
          "Sparks");
    runUntil(10.0f);
    EXPECT_NE(play.world.findPath("Sparks"), nullptr);
}

// ---- SplashOnTap --------------------------------------------------------------------------

class SplashOnTapTest : public DecorTest {
  protected:
    SplashOnTapTest() {
        // A wall on "Hurdle" takes decals; a box on "Default" in front of nothing does not.
        build(R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
           "components": [{"type": "Camera"}]},
          {"name": "Tapper", "components": [{"type": "SplashOnTap", "fields": {
            "splatter": "Effects/Splats/Splatter", "splatterLayer": ["Hurdle"]}}]},
          {"name": "Wall", "layer": "Hurdle", "position": [3, 1, 0],
           "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 2]}}]},
          {"name": "Crate", "layer": "Default", "position": [-4, -2, 0],
           "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 2]}}]}]})",
              "Tapper");
        // The camera, the colliders and the tapper have been through one frame before a test
        // converts world points to screen points and presses.
        play.frames(1);
    }
    // Searches the world anew on each call, so a test can count decals before and after a tap. The
    // pointers belong to the world.
    std::vector<Splatter*> decals() const { return play.world.FindObjectsOfType<Splatter>(); }
};

TEST_F(SplashOnTapTest, TapOnAColliderOfTheLayerSpawnsADecalAtTheHitPoint) {
    // The wall covers x from 2 to 4 and y from 0 to 2. The tap is off its centre at (3, 1), so a
    // decal placed at the wall's own position would fail.
    play.press(play.screenOf({3.5f, 0.5f}));
    auto found = decals();
    ASSERT_EQ(found.size(), 1u);
    engine::Vector3 at = found[0]->transform().position();
    EXPECT_NEAR(at.x, 3.5f, 0.02f);
    EXPECT_NEAR(at.y, 0.5f, 0.02f);
    // The decal lies in the plane of the colliders and does not take the camera's depth of -10.
    EXPECT_FLOAT_EQ(at.z, 0.0f);
}

TEST_F(SplashOnTapTest, TapOnEmptySpaceOrAnotherLayerLeavesNothing) {
    // (0, 3) is clear of both boxes, while (-4, -2) is the middle of the crate: the second tap
    // does hit a collider, and only its layer keeps the decal away. Releasing in between makes it
    // a new press.
    play.press(play.screenOf({0.0f, 3.0f}));
    play.release(play.screenOf({0.0f, 3.0f}));
    play.press(play.screenOf({-4.0f, -2.0f}));
    play.release(play.screenOf({-4.0f, -2.0f}));
    EXPECT_TRUE(decals().empty());
}

TEST_F(SplashOnTapTest, OnlyThePressFrameCountsNotTheHold) {
    play.press(play.screenOf({3.0f, 1.0f}));
    play.frames(30);
    // The pointer stays down and moves to another spot still on the wall, so a component that
    // reacted to holding or dragging would leave more decals here.
    play.move(play.screenOf({2.5f, 1.5f}));
    EXPECT_EQ(decals().size(), 1u);
    play.release(play.screenOf({2.5f, 1.5f}));
    play.press(play.screenOf({2.5f, 1.5f}));
    // A new press counts again, at a spot the pointer had already reached. The total of two also
    // shows that the first decal is still there after more than 30 frames.
    EXPECT_EQ(decals().size(), 2u);
}

}  // namespace
}  // namespace decortest

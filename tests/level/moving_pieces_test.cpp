// The pieces that move on their own, in a world: a moving target slides along its rail as a
// kinematic body and stays a target; a spinning hurdle turns by game time about its pivot, with
// its hub, and stands still while the world is paused.

#include <gtest/gtest.h>

#include <cmath>

#include "level/enemy.h"
#include "level/level_builder.h"
#include "level/mover.h"
#include "level/piece_motion.h"
#include "level/spinner.h"
#include "level_world.h"
#include "platform/physics/components/polygon_collider2d.h"
#include "platform/physics/components/rigidbody2d.h"
#include "platform/render/components/sprite_renderer.h"

namespace levels::testing {
namespace {

using engine::GameObject;

GameObject& child(const GameObject& parent, std::string_view path) {
    engine::Transform* t = parent.transform().Find(path);
    if (!t) throw std::runtime_error("no child " + std::string(path) + " under " + parent.name());
    return t->gameObject();
}

class MovingPieces : public LevelWorld {};

TEST_F(MovingPieces, AMovingTargetSlidesOnItsRailAndStaysATarget) {
    TargetDescription slider = targetAt(20, TargetPlanet::Earth, {2.0f, -1.0f});
    slider.mover = Mover{{0.0f, 3.0f}, 4.0f};
    GameObject& root = buildLevel(world, fieldWith({slider}));
    GameObject& target = child(root, "Targets/Earth");
    auto* body = target.GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
    ASSERT_NE(target.GetComponent<::Mover>(), nullptr);
    EXPECT_EQ(target.layer(), layers.nameToLayer("Target"));
    EXPECT_EQ(child(target, "Hitbox").layer(), layers.nameToLayer("Target"));

    // The rail spans the whole trip (and a little more), under the target.
    GameObject& rail = child(root, "Targets/Earth Rail");
    EXPECT_NEAR(rail.transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rail.transform().position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(rail.transform().angleZ(), 90.0f, 1e-3f);
    auto* railSprite = child(rail, "Sprite").GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(railSprite, nullptr);
    EXPECT_NEAR(railSprite->size.x, 4.0f, 1e-4f);
    EXPECT_LT(railSprite->sortingOrder,
              child(target, "Body").GetComponent<engine::SpriteRenderer>()->sortingOrder);

    // Half a period: the far end, where its hit box is too.
    frames(1);
    runFor(2.0f - kFrameSec);
    EXPECT_NEAR(target.transform().position().y, 2.0f, 0.02f);
    EXPECT_NEAR(child(target, "Hitbox").transform().position().y, 2.0f, 0.02f);
    EXPECT_NEAR(target.transform().position().x, 2.0f, 1e-4f);
    // The same formula the linter and the solver use.
    EXPECT_NEAR(targetPositionAt(slider, 1.0f).y, -1.0f + 1.5f, 1e-5f);
}

LevelDescription withSpinner(float degPerSec) {
    LevelDescription level = fieldWith({targetAt(20, TargetPlanet::Mars, {5.0f, 2.0f})});
    SolidDescription bar{
        source(12, "Paddle", "SpinningHurdle"), {}, box({-1.5f, -0.2f}, {1.5f, 0.2f}), {}, {},
        Spin{degPerSec, {0.0f, 0.0f}}};
    level.hurdles.push_back(bar);
    return level;
}

TEST_F(MovingPieces, ASpinningHurdleTurnsByGameTimeAboutItsPivot) {
    GameObject& root = buildLevel(world, withSpinner(90.0f));
    GameObject& paddle = child(root, "Hurdles/Paddle");
    EXPECT_EQ(paddle.layer(), layers.nameToLayer("Hurdle"));
    auto* body = paddle.GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
    ASSERT_NE(paddle.GetComponent<engine::PolygonCollider2D>(), nullptr);
    auto* spinner = paddle.GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->degreesPerSecond, 90.0f);
    GameObject& hub = child(paddle, "Hub");
    EXPECT_NE(hub.GetComponent<engine::SpriteRenderer>(), nullptr);

    // 50 physics steps are one second of game time: a quarter turn, counter-clockwise.
    runFor(1.0f);
    EXPECT_NEAR(spinner->elapsed(), 1.0f, 0.021f);
    EXPECT_NEAR(paddle.transform().angleZ(), spinner->turned(), 0.01f);
    EXPECT_NEAR(spinner->turned(), 90.0f, 2.0f);
    EXPECT_NEAR(paddle.transform().position().x, 0.0f, 1e-4f) << "it turns in place";

    // Paused: frames run, game time does not, and the spinner stands.
    const float before = spinner->turned();
    world.setPaused(true);
    frames(90);
    EXPECT_EQ(spinner->turned(), before);
    EXPECT_NEAR(paddle.transform().angleZ(), before, 0.01f);
    world.setPaused(false);
    runFor(0.5f);
    EXPECT_NEAR(spinner->turned(), before + 45.0f, 2.0f);

    // Shown again, it starts over from its authored angle.
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(spinner->elapsed(), 0.0f);
    EXPECT_NEAR(paddle.transform().angleZ(), 0.0f, 1e-4f);
}

TEST_F(MovingPieces, ANegativeRateTurnsClockwiseAndKeepsTurningPastAWholeTurn) {
    GameObject& root = buildLevel(world, withSpinner(-180.0f));
    GameObject& paddle = child(root, "Hurdles/Paddle");
    auto* spinner = paddle.GetComponent<Spinner>();
    runFor(0.5f);
    EXPECT_NEAR(paddle.transform().angleZ(), -90.0f, 2.0f);
    // Past a whole turn the body keeps the same sense, never taking a short way back.
    runFor(2.0f);
    EXPECT_NEAR(spinner->turned(), -450.0f, 4.0f);
    const float a = std::remainder(paddle.transform().angleZ() - spinner->turned(), 360.0f);
    EXPECT_NEAR(a, 0.0f, 0.05f);
}

}  // namespace
}  // namespace levels::testing

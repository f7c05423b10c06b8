/*
 * Builds the world the aiming tests share and gives them thin helpers to act on it and read it
 * back. The constructor loads the JSON scene, looks up the player and its line renderer by path
 * and runs one frame before the test body starts. A test then adds boxes, fixes the aim with
 * holdAim, calls trace to draw the line, and reads the result through points and lineColor.
 */
#include "aiming_fixture.h"

#include "platform/physics/components/box_collider2d.h"
#include "platform/physics/layers.h"
#include "platform/render/components/material.h"

namespace aimtest {

namespace {
// The three colours repeat kDefault, kTarget and kEnemy from the header, so a change to one must
// be made in both places. The object names also form the paths the constructor looks up.
const char* kPlayerScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera"}]},
  {"name": "Player",
   "components": [
     {"type": "PlayerFootball", "fields": {
        "ballPlace": "Player/BallPlace", "ballInstatiatePoint": "Player/BallPlace/Spawn",
        "CollideLayer": ["Default", "Target", "Enemy", "Hurdle"],
        "lineMaterial": {"name": "Guide"},
        "DefaultColor": [0.9, 0.95, 1.0, 1.0], "TargetColor": [0.2, 0.85, 0.5, 1.0],
        "EnemyColor": [0.8, 0.15, 0.15, 1.0]}}],
   "children": [
     {"name": "BallPlace", "components": [{"type": "SpriteRenderer"}],
      "children": [{"name": "Spawn", "components": [
        {"type": "LineRenderer", "enabled": false}]}]}]}
]})";
}  // namespace

AimingTest::AimingTest() : play(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    play.loadSceneText(kPlayerScene);
    player = play.world.findPath("Player")->GetComponent<PlayerFootball>();
    line = play.world.findPath("Player/BallPlace/Spawn")->GetComponent<engine::LineRenderer>();
    // One frame so that the frame time is the game's 1/60 s.
    play.frames(1);
}

engine::GameObject& AimingTest::box(const std::string& name, engine::Vector2 centre,
                                    engine::Vector2 size, const std::string& layer) {
    return play.box(name, centre, size, layer);
}

void AimingTest::holdAim(engine::Vector2 aim) {
    player->sensitivity = 0.0f;
    player->lerpDir = aim;
}

void AimingTest::trace(engine::Vector2 finger, bool visible) {
    // DrawLineAt takes screen coordinates, so the world point goes through the camera first.
    engine::Vector2 screen = play.screenOf(finger);
    player->DrawLineAt(visible, screen.x, screen.y);
}

std::vector<engine::Vector2> AimingTest::points() const {
    return playtest::linePoints(*line);
}

engine::Color AimingTest::lineColor() const {
    return player->lineMaterial->GetColor(engine::kEmissionColorProperty);
}

::testing::AssertionResult near(engine::Vector2 actual, engine::Vector2 expected, float tolerance) {
    // Each axis is checked on its own: with tolerance 0.1 an offset of (0.08, 0.08) passes
    // although its length is about 0.113. A NaN fails the comparison.
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
           << expected.y << ") within " << tolerance;
}

}  // namespace aimtest

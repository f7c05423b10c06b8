#pragma once
// A headless world with a camera, the store and a bare gun character at the origin: its arm
// pivot, weapon point and (once a gun is loaded) muzzle start where the test puts them. Helpers
// put walls in its way and aim it with a finger at a world point.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aiming/gun/player_controler.h"
#include "platform/core/math.h"
#include "play/play_world.h"

namespace guntest {

/// Registers the game's types and the gun shooter's (once per process).
void registerGunTestTypes();

class GunTest : public ::testing::Test {
  protected:
    GunTest();

    /// A static box centred at `centre` of `size` on layer `layer` ("Default", "Target", ...).
    engine::GameObject& box(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            const std::string& layer = "Default");
    /// A muzzle at the arm's pivot without a gun model, so a line can be traced from (0, 0).
    void bareMuzzle();
    /// A character whose smoothed aim is `aim` and who no longer eases or turns (sensitivity 0).
    void holdAim(engine::Vector2 aim);
    /// One traced frame with the finger at world point `finger`.
    void trace(engine::Vector2 finger = {5.0f, 0.0f}, bool visible = true);
    /// The line's points as 2D.
    std::vector<engine::Vector2> points() const;
    /// The arm's angle about z in degrees.
    float armAngle() const;

    playtest::PlayWorld play;
    PlayerControler* gunner = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::GameObject* arm = nullptr;
};

/// Two vectors within `tolerance` of each other.
::testing::AssertionResult near(engine::Vector2 actual, engine::Vector2 expected,
                                float tolerance = 1e-3f);

}  // namespace guntest

#pragma once
// A headless world with a camera and a bare kicking player at the origin (ball spot and spawn
// point both at (0, 0)), plus helpers to put walls, targets and enemies in its way.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/math.h"
#include "play/play_world.h"
#include "play/player_football.h"

namespace aimtest {

/// Colours the fixture's player uses, far apart so a test can tell them from each other.
inline constexpr engine::Color kDefault{0.9f, 0.95f, 1.0f, 1.0f};
inline constexpr engine::Color kTarget{0.2f, 0.85f, 0.5f, 1.0f};
inline constexpr engine::Color kEnemy{0.8f, 0.15f, 0.15f, 1.0f};

class AimingTest : public ::testing::Test {
  protected:
    AimingTest();

    /// A static box centred at `centre` of `size` on layer `layer` ("Default", "Target", ...).
    engine::GameObject& box(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            const std::string& layer = "Default");
    /// A player whose smoothed aim is `aim` and who no longer eases (sensitivity 0).
    void holdAim(engine::Vector2 aim);
    /// One traced frame with the finger at world point `finger` (the line shown).
    void trace(engine::Vector2 finger = {5.0f, 0.0f}, bool visible = true);
    /// The line's points as 2D.
    std::vector<engine::Vector2> points() const;
    /// The line material's "_EmissionColor".
    engine::Color lineColor() const;

    playtest::PlayWorld play;
    PlayerFootball* player = nullptr;
    engine::LineRenderer* line = nullptr;
};

/// Two vectors within `tolerance` of each other.
::testing::AssertionResult near(engine::Vector2 actual, engine::Vector2 expected,
                                float tolerance = 1e-3f);

}  // namespace aimtest

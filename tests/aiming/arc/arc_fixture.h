#pragma once
// A headless play world with the arc tools registered and 3D physics installed, plus helpers to
// build objects for them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "play/play_world.h"

namespace arctest {

class ArcTest : public ::testing::Test {
  protected:
    ArcTest();

    /// Loads objects from scene JSON text.
    void load(std::string_view json) { play.loadSceneText(json); }
    /// A static box centred at `centre` of `size` on layer `layer`.
    engine::GameObject& box(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            const std::string& layer = "Default");
    /// The object at `path` (fails the test when missing).
    engine::GameObject& object(const std::string& path);

    playtest::PlayWorld play;
};

/// Two vectors within `tolerance` of each other.
::testing::AssertionResult near(engine::Vector3 actual, engine::Vector3 expected,
                                float tolerance = 1e-3f);

}  // namespace arctest

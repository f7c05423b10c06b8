#pragma once
// A headless world with the decorative behaviours registered, fixed 1/60 s frames and seeded
// random, plus a reader for the game time of the frame just run.

#include <gtest/gtest.h>

#include <string>

#include "fx/decor/decor_registration.h"
#include "platform/core/math.h"
#include "play/play_world.h"

namespace decortest {

class DecorTest : public ::testing::Test {
  protected:
    DecorTest() : play(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        registerFxDecorTypes();
    }

    /// Builds one object from scene JSON text and returns it.
    engine::GameObject& build(const std::string& sceneJson, const std::string& path) {
        play.loadSceneText(sceneJson);
        engine::GameObject* go = play.world.findPath(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    /// Runs frames until the game time reaches `seconds` (from the world's start).
    void runUntil(float seconds) {
        while (play.world.time().timeSinceStart + 1e-6 < seconds) play.frames(1);
    }

    playtest::PlayWorld play;
};

/// Two colours within `tolerance` channel by channel.
inline ::testing::AssertionResult near(engine::Color a, engine::Color b, float tolerance = 1e-3f) {
    for (auto [x, y] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}, {a.a, b.a}})
        if (std::fabs(x - y) > tolerance)
            return ::testing::AssertionFailure()
                   << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") is not (" << b.r
                   << ", " << b.g << ", " << b.b << ", " << b.a << ")";
    return ::testing::AssertionSuccess();
}

/// Two vectors within `tolerance` coordinate by coordinate.
inline ::testing::AssertionResult near(engine::Vector3 a, engine::Vector3 b,
                                       float tolerance = 1e-3f) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
        std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace decortest

#pragma once
// A world with the test animation files as its assets, the animation system, and a "kicker":
// an object with an animator, a probe component whose fields clips animate and whose operations
// events call, and two children ("Arm", "Face").

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace animtest {

inline constexpr float kFrame = 1.0f / 60.0f;

/// Fields for curves, operations for events; records every call.
class AnimProbe : public engine::Component {
  public:
    float glow = 0.0f;
    int count = 0;
    std::string label = "none";
    std::vector<std::string> calls;

    void Blink() { calls.push_back("Blink"); }
    void KickBall() { calls.push_back("KickBall"); }
    void Say(std::string text) { calls.push_back("Say(" + text + ")"); }
    std::size_t count_of(std::string_view call) const;
};

/// Registers the animation types and the probe once.
void registerAnimTestTypes();

class AnimTest : public ::testing::Test {
  protected:
    AnimTest();

    /// The kicker, its animator playing "anim/kicker.controller.json".
    engine::Animator& makeKicker();
    void frames(int count, float dtSec = kFrame);
    bool logged(std::string_view part) const;
    std::size_t loggedCount(std::string_view part) const;
    /// The arm's z angle in degrees.
    float armAngle() const;

    std::vector<std::string> logLines;
    engine::World world;
    engine::AnimationSystem* animation = nullptr;
    engine::GameObject* kicker = nullptr;
    engine::GameObject* arm = nullptr;
    engine::GameObject* face = nullptr;
    AnimProbe* probe = nullptr;
};

}  // namespace animtest

// Reduced motion in a level: the targets' idle wobble and cough and the player's idle bob hold
// their first pose, while they play with motion allowed; a target's reaction to a hit still plays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fx/game_settings.h"
#include "game_scene_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"

namespace playtest {
namespace {

class ReducedMotionInPlay : public GameSceneTest {
  protected:
    /// The local poses of what the idle clips move, one line per sample.
    std::vector<std::string> idlePoses(int samples) {
        std::vector<std::string> poses;
        engine::Transform* body = firstTarget(1).transform().Find("Body");
        engine::Transform* rig = player().transform().Find("Rig");
        EXPECT_NE(body, nullptr);
        EXPECT_NE(rig, nullptr);
        for (int i = 0; i < samples && body && rig; ++i) {
            play.seconds(0.35f);
            const engine::Transform& b = *body;
            const engine::Transform& r = *rig;
            poses.push_back(std::to_string(b.localScale().x) + " " +
                            std::to_string(b.localRotation().zDegrees()) + " " +
                            std::to_string(r.localPosition().y));
        }
        return poses;
    }
};

TEST_F(ReducedMotionInPlay, IdleWobblesHoldStillAndAHitStillPlays) {
    for (bool reduced : {false, true}) {
        GameSettings::In(play.world)->setReducedMotion(reduced);
        playLevel(1);
        const std::vector<std::string> poses = idlePoses(12);  // past a cough
        ASSERT_EQ(poses.size(), 12u);
        bool moved = false;
        for (const std::string& pose : poses) moved = moved || pose != poses.front();
        EXPECT_EQ(moved, !reduced) << (reduced ? "reduced motion" : "motion allowed") << ": "
                                   << poses.front() << " .. " << poses.back();
        auto* animator = firstTarget(1).GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        gc().UpdateTargetKilled(5);
        animator->SetTrigger("OnDead");
        play.seconds(0.2f);
        EXPECT_EQ(animator->currentStateName(), "Dead");
        EXPECT_FALSE(animator->holdsStillForReducedMotion()) << "the hit is no decoration";
        hud().LeaveGame();
    }
}

}  // namespace
}  // namespace playtest

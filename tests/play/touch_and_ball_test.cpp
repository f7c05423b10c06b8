// The touch area and the ball in the game scene: press, drag and release with the pointer as a
// person would, and balls meeting targets, enemies, borders and hurdles.

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "platform/anim/animator.h"
#include "platform/data/template_ref.h"
#include "platform/physics/components/circle_collider2d.h"
#include "platform/physics/components/rigidbody2d.h"
#include "platform/physics/layers.h"
#include "play/anim_indicator.h"
#include "play/companion.h"

namespace playtest {
namespace {

using engine::Vector2;
using State = GameController::GameState;

class TouchTest : public GameSceneTest {
  protected:
    engine::GameObject& crosshair() const { return *touch().containerCrossHairs; }
};

// Press and release use the same point, so this also shows that a kick needs no drag. The half
// second between them gives the aim line time to appear.
TEST_F(TouchTest, APressWithABallLoadedAimsAndTheReleaseKicks) {
    playLevel(1);
    Vector2 target = firstTarget(1).transform().position().xy();
    play.press(play.screenOf(target));
    EXPECT_TRUE(touch().canFollow);
    EXPECT_TRUE(crosshair().activeSelf());
    ASSERT_TRUE(touch().evtData);
    EXPECT_TRUE(player().playerAnim->GetBool("Ready"));
    play.seconds(0.5f);
    EXPECT_TRUE(player().lr->enabled());
    EXPECT_GE(player().Points.size(), 2u);
    play.release(play.screenOf(target));
    EXPECT_FALSE(touch().canFollow);
    EXPECT_FALSE(crosshair().activeSelf());
    EXPECT_FALSE(player().playerAnim->GetBool("Ready"));
    EXPECT_EQ(record().playerShots, 1);
    ASSERT_EQ(balls().size(), 1u);
    // Runs one frame past the release, so the line is shown to stay hidden and not just to have
    // been switched off in the release's own frame.
    play.frames(1);
    EXPECT_FALSE(player().lr->enabled()) << "the held record keeps the line hidden";
    EXPECT_GT(balls()[0]->rb->velocity().magnitude(), 1.0f);
}

TEST_F(TouchTest, DraggingMovesTheCrosshairToTheFingerWhileTheAimEasesBehind) {
    playLevel(1);
    play.press(play.screenOf({0.0f, 0.0f}));
    play.frames(10);
    // The move runs one frame itself and the next line adds a second, so the crosshair has two
    // frames to arrive while the eased aim is still on its way.
    play.move(play.screenOf({2.0f, 3.0f}));
    play.frames(1);
    EXPECT_NEAR(crosshair().transform().position().x, 2.0f, 0.02f);
    EXPECT_NEAR(crosshair().transform().position().y, 3.0f, 0.02f);
    Vector2 towardFinger = Vector2{2.0f, 3.0f} - player().ballPlace->transform().position().xy();
    // AimDirection is the full vector from the ball's place to the finger and lerpDir is the eased
    // one that follows it. If the full vector is 8 units long, the eased one must still be shorter
    // than 4.8.
    EXPECT_LT(player().lerpDir.magnitude(), towardFinger.magnitude() * 0.6f) << "still easing";
    EXPECT_NEAR(player().AimDirection.x, towardFinger.x, 1e-3f);
    EXPECT_NEAR(player().AimDirection.y, towardFinger.y, 1e-3f);
}

TEST_F(TouchTest, APressAfterTheLastKickShowsNothingAndItsReleaseFiresNothing) {
    playLevel(1);
    // Fires through the controller instead of the pointer, which uses up the level's three balls
    // without touching the state under test.
    for (int i = 0; i < 3; ++i) gc().Fire();
    ASSERT_FALSE(gc().isWeaponLoaded());
    // Counted after the three kicks, since their balls may still be in the world; the release must
    // leave this number as it is.
    const std::size_t ballsBefore = balls().size();
    play.press(play.screenOf({0.0f, 0.0f}));
    EXPECT_FALSE(touch().canFollow);
    EXPECT_FALSE(crosshair().activeSelf());
    play.release(play.screenOf({0.0f, 0.0f}));
    EXPECT_EQ(record().playerShots, 3);
    EXPECT_EQ(balls().size(), ballsBefore);
}

TEST_F(TouchTest, PressAndReleaseOutsidePlayAreIgnored) {
    playLevel(1);
    // Completes the level without a ball, so the shot count below stays at zero unless the release
    // fires.
    gc().UpdateTargetKilled(5);
    ASSERT_EQ(gc().gameStatus, State::Completed);
    play.press(play.screenOf({0.0f, 0.0f}));
    EXPECT_FALSE(touch().canFollow);
    EXPECT_FALSE(touch().evtData);
    play.release(play.screenOf({0.0f, 0.0f}));
    EXPECT_EQ(record().playerShots, 0);
}

TEST_F(TouchTest, WithNoPlayerBoundPressReleaseAndResetDoNothing) {
    playLevel(1);
    // The reset unbinds the player, which the assertion confirms before the pointer is used. The
    // later reset covers the call with nothing bound.
    touch().resetControls();
    ASSERT_FALSE(touch().currentPlayer);
    play.press(play.screenOf({0.0f, 0.0f}));
    EXPECT_FALSE(touch().canFollow);
    EXPECT_FALSE(crosshair().activeSelf());
    play.release(play.screenOf({0.0f, 0.0f}));
    EXPECT_EQ(record().playerShots, 0) << "no fire without a player";
    touch().resetControls();
    EXPECT_FALSE(touch().currentPlayer);
    // An exception in the component's update would show up as a log line and not as a failed call,
    // so the log has to be checked.
    EXPECT_FALSE(
        play.logged("Exception in Controls.Update: reference to a missing or destroyed object"));
}

TEST_F(TouchTest, AResetWhileTheFingerIsHeldLetsGoOfTheCrosshair) {
    playLevel(1);
    play.press(play.screenOf({0.0f, 0.0f}));
    ASSERT_TRUE(crosshair().activeSelf());
    // Leaves the level with the pointer still down. No frame runs before the checks, so the reset
    // has to take effect within this call.
    hud().LeaveGame();
    EXPECT_FALSE(touch().canFollow);
    EXPECT_FALSE(crosshair().activeSelf());
    // The finger still lifts later, and that late release must not bring the crosshair back.
    play.release(play.screenOf({0.0f, 0.0f}));
    EXPECT_FALSE(crosshair().activeSelf());
}

// One input to ShowTarget and the expected active state of the error, target and default
// crosshairs. Exactly one flag is true in each case.
struct LookCase {
    const char* typeCross;
    bool error;
    bool target;
    bool fallback;
};

class CrosshairLook : public TouchTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CrosshairLook, ShowsExactlyOneLook) {
    const LookCase& c = GetParam();
    touch().ShowTarget(c.typeCross);
    EXPECT_EQ(touch().errorCross->activeSelf(), c.error);
    EXPECT_EQ(touch().targetCrosshair->activeSelf(), c.target);
    EXPECT_EQ(touch().defaultCrosshair->activeSelf(), c.fallback);
}

// The last two rows cover the fallback: a name with no look of its own, and "enemy" in lower case,
// which shows that the match is case sensitive. The strings also become the test names, so a new
// row needs a unique one made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Looks, CrosshairLook,
                         ::testing::Values(LookCase{"Enemy", true, false, false},
                                           LookCase{"Target", false, true, false},
                                           LookCase{"Hurdle", false, false, true},
                                           LookCase{"enemy", false, false, true}),
                         [](const auto& info) { return std::string(info.param.typeCross); });

class BallTest : public GameSceneTest {
  protected:
    /// A static circle on `layer` with `tag` at `centre`.
    engine::GameObject& obstacle(const std::string& name, Vector2 centre, const std::string& layer,
                                 const std::string& tag = "Untagged") {
        engine::GameObject& go = play.world.CreateGameObject(name);
        go.setLayer(engine::Layers().nameToLayer(layer));
        go.setTag(tag);
        go.transform().setPosition({centre.x, centre.y, 0.0f});
        // No rigidbody is added, so the obstacle stays where it is put and only the ball moves.
        go.AddComponent<engine::CircleCollider2D>().setRadius(0.4f);
        return go;
    }
    /// The spot in front of the player, one unit up: clear of level 1's walls.
    Vector2 ahead(float distance) const { return player().startPoint + Vector2{distance, 1.0f}; }
};

TEST_F(BallTest, ALandingOnATargetPaysStopsTheBallThereAndItGoesHalfASecondLater) {
    playLevel(1);
    engine::GameObject& target = firstTarget(1);
    Vector2 at = target.transform().position().xy();
    const int before = store().getTotalCurrency();
    football& ball = kickBall(at - player().startPoint);
    // The reference turns false once the ball is destroyed, so it can be tested after the plain
    // C++ reference has become invalid.
    engine::Ref<football> ref(ball);
    engine::Ref<engine::Rigidbody2D> body = ball.rb;
    bool landed = false;
    // Steps frame by frame to stop on the frame of the landing, because the timing below counts
    // from there. It gives up after 180 frames, or 3 s.
    for (int i = 0; i < 180 && !landed; ++i) {
        play.frames(1);
        landed = record().targetKilled == 1;
    }
    ASSERT_TRUE(landed);
    // Taken as a difference, so the test does not depend on the balance the store starts with.
    const int reward = store().getTotalCurrency() - before;
    EXPECT_GE(reward, 5);
    EXPECT_LE(reward, 14);
    EXPECT_EQ(record().rewardEearned, reward);
    ASSERT_TRUE(ref);
    EXPECT_EQ(body->velocity(), (Vector2{0, 0}));
    EXPECT_EQ(ball.transform().position().xy(), at);
    play.frames(5);
    EXPECT_EQ(ball.transform().position().xy(), at) << "it rests on the target";
    // The reward floats where the target is, a tenth of the screen above it.
    std::vector<engine::GameObject*> rewards;
    for (engine::Transform* t : hud().HUD->transform().children())
        if (t->gameObject().name() == "RewardFx") rewards.push_back(&t->gameObject());
    ASSERT_EQ(rewards.size(), 1u);
    // Five frames have passed since the landing, and these 18 make 23, short of the 30 frames in
    // half a second. The next nine make 32, so the ball must be gone by then.
    play.seconds(0.3f);
    EXPECT_TRUE(ref) << "its lifetime is longer, the landing ends it earlier";
    play.seconds(0.15f);
    EXPECT_FALSE(ref);
}

TEST_F(BallTest, ATargetTaggedBorderCountsAsATarget) {
    playLevel(1);
    // The layer says target and the tag says border; the layer has to win.
    obstacle("Odd", ahead(2.0f), "Target", "Border");
    football& ball = kickBall({1.0f, 0.0f});
    engine::Ref<football> ref(ball);
    // The ball is moved after the kick to the obstacle's height, so it flies level into it and
    // clear of the level's walls.
    ball.transform().setPosition({ahead(0.0f).x, ahead(0.0f).y, 0.0f});
    // The half second starts before the contact, so the ball's rest cannot be over when it ends.
    // Had it met a border, the ball would already be gone.
    play.seconds(0.5f);
    EXPECT_EQ(record().targetKilled, 1);
    EXPECT_TRUE(ref) << "it rests for half a second, unlike at a border";
}

TEST_F(BallTest, AnEnemyEndsTheBallAtOnceAndABorderToo) {
    playLevel(1);
    obstacle("Spike", ahead(2.0f), "Enemy");
    football& ball = kickBall({1.0f, 0.0f});
    engine::Ref<football> ref(ball);
    ball.transform().setPosition({ahead(0.0f).x, ahead(0.0f).y, 0.0f});
    // Ends as soon as the ball is gone, or after 60 frames, which is one second.
    for (int i = 0; i < 60 && ref; ++i) play.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(record().targetKilled, 0);
    bool exploded = false;
    // The explosion is a root object of its own, so it can be found after the ball that caused it
    // is gone.
    for (engine::GameObject* root : play.world.roots()) exploded |= root->name() == "ExplosionFx";
    EXPECT_TRUE(exploded);

    // Here the layer is plain and only the tag marks the border. It sits 1.5 units above the
    // spike, whose radius is 0.4, so the second ball passes over the spike.
    obstacle("Edge", ahead(2.0f) + Vector2{0.0f, 1.5f}, "Default", "Border");
    football& second = kickBall({1.0f, 0.0f});
    engine::Ref<football> secondRef(second);
    second.transform().setPosition({ahead(0.0f).x, ahead(0.0f).y + 1.5f, 0.0f});
    for (int i = 0; i < 60 && secondRef; ++i) play.frames(1);
    EXPECT_FALSE(secondRef);
}

TEST_F(BallTest, AnEnemyContactRunsTheFailureTestAndTheBallsEndRunsItAgain) {
    playLevel(1);
    // Two shots here and the ball kicked below make up the level's three.
    for (int i = 0; i < 2; ++i) gc().Fire();
    obstacle("Spike", ahead(2.0f), "Enemy");
    // The last ball is kicked by hand: no ball at the foot, the hit still missing.
    gc().CurrentPlanets.clear();
    gc().isGunLoaded = false;
    football& ball = kickBall({1.0f, 0.0f});
    engine::Ref<football> ref(ball);
    ball.transform().setPosition({ahead(0.0f).x, ahead(0.0f).y, 0.0f});
    // In the contact's frame, after the contact and before the ball is freed: the failure
    // sequence already runs (the contact's test). Stopping it there shows the end's own test.
    bool sawContactTest = false;
    // The probe looks in late update, between the contact and the moment the ball is freed, a gap
    // that the test's own loop cannot see because it runs whole frames.
    auto& probe = play.world.CreateGameObject("Probe").AddComponent<LateProbe>();
    probe.onLateUpdate = [&] {
        if (ref && ref->isBeingDestroyed() && !sawContactTest) {
            sawContactTest = gc().runningCoroutines() == 1;
            // Stopping the sequence here is what separates the two tests: a coroutine found
            // running after the loop can only have been started later, by the ball's end.
            gc().StopAllCoroutines();
        }
    };
    for (int i = 0; i < 60 && ref; ++i) play.frames(1);
    EXPECT_TRUE(sawContactTest);
    EXPECT_EQ(gc().runningCoroutines(), 1u) << "the end of the ball started it again";
}

TEST_F(BallTest, TheRewardIsFiveToFourteenAndNeverFifteen) {
    playLevel(1);
    engine::GameObject& target = obstacle("Pinata", ahead(2.0f), "Target");
    auto& collider = *target.GetComponent<engine::CircleCollider2D>();
    std::set<int> rewards;
    // With ten equally likely rewards, the chance that a given one is missing after 400 draws is
    // 0.9 to the power of 400, below 1e-18.
    for (int i = 0; i < 400; ++i) {
        football& ball = kickBall({0.0f, 0.0f});
        const int before = record().rewardEearned;
        // Calls the contact handler directly, so no ball has to fly and each pass gives exactly
        // one reward.
        ball.OnTriggerEnter2D(collider);
        rewards.insert(record().rewardEearned - before);
    }
    EXPECT_EQ(*rewards.begin(), 5);
    EXPECT_EQ(*rewards.rbegin(), 14);
    // Ten different whole numbers between 5 and 14 mean that every value in the range came up.
    EXPECT_EQ(rewards.size(), 10u);
}

TEST_F(BallTest, TheBallRollsAlongItsPath) {
    playLevel(1);
    football& ball = kickBall({0.0f, 1.0f});
    play.frames(1);
    // The factor is two pi, so c is the ball's circumference, the distance it rolls in one full
    // turn.
    EXPECT_NEAR(ball.c, ball.ballRadius * 6.2831855f, 1e-6f);
    Vector2 v = ball.rb->velocity();
    // The axis is the velocity turned a quarter clockwise: moving at (0, 4) gives the axis (4, 0).
    EXPECT_NEAR(ball.axis.x, v.y, 1e-4f);
    EXPECT_NEAR(ball.axis.y, -v.x, 1e-4f);
    // Speed over circumference is turns per second, and 360 makes it degrees. A circumference of
    // 1.5 and a speed of 3 give 720 degrees per second.
    EXPECT_NEAR(ball.angle, v.magnitude() * 360.0f / ball.c, 1e-3f);
    // Kicked straight up, it turns about the x axis.
    engine::Quaternion q = ball.transform().rotation();
    EXPECT_GT(std::fabs(q.x), 0.01f);
    EXPECT_NEAR(q.z, 0.0f, 1e-4f);
}

TEST_F(BallTest, TouchingAnIndicatorMakesTheCompanionsAboveItKick) {
    playLevel(1);
    engine::GameObject* buddy = engine::instantiatePrefab(play.world, "Players/Robo");
    ASSERT_NE(buddy, nullptr);
    buddy->transform().setPosition({ahead(2.0f).x, ahead(2.0f).y + 2.0f, 0.0f});
    auto& companion = buddy->AddComponent<Companion>();
    // The component is added by hand here, so its animator has to be set from the prefab's own
    // before a kick can play.
    companion.anim.reset(buddy->GetComponent<engine::Animator>());
    engine::GameObject& pad = play.world.CreateGameObject("Pad", &buddy->transform());
    // The pad is a child of the companion's object but lies two units lower, in the ball's path,
    // so the ball meets the pad and not the companion.
    pad.transform().setPosition({ahead(2.0f).x, ahead(2.0f).y, 0.0f});
    pad.AddComponent<AnimIndicator>();
    pad.AddComponent<engine::CircleCollider2D>().setRadius(0.3f);
    football& ball = kickBall({1.0f, 0.0f});
    ball.transform().setPosition({ahead(0.0f).x, ahead(0.0f).y, 0.0f});
    // These 24 frames must be enough for the ball to reach the pad, yet few enough that the kick
    // is still playing when the state is read.
    play.seconds(0.4f);
    EXPECT_TRUE(companion.anim->IsInState("Kick"));
}

}  // namespace
}  // namespace playtest

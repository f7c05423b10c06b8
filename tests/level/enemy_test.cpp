// The target character: its start delay, right hits, laughs, coughs, and the timings of its
// delayed calls when it is hit, hidden and restored for a replay. Targets come from the
// shipped prefab (with its animator and controller) inside a built layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "level/enemy.h"
#include "level/game_level.h"
#include "level/level_builder.h"
#include "level_world.h"
#include "platform/anim/animator.h"
#include "platform/core/type_registry.h"
#include "platform/data/scene_loader.h"

namespace levels::testing {
namespace {

using engine::GameObject;

// Works on real built targets and calls their hit and restore methods directly, so no ball or
// collision is needed. Time passes only through frames and runFor, which makes the delayed calls
// testable to within a frame or so.
class TargetCharacter : public LevelWorld {
  protected:
    /// Builds a layout with one Earth target that starts animating after `delaySec`, and runs
    /// the frame that starts it.
    Enemy& earth(float delaySec) {
        GameObject& root =
            buildLevel(world, fieldWith({targetAt(20, TargetPlanet::Earth, {0, 0}, delaySec)}));
        frames(1);
        return *root.GetComponentInChildren<Enemy>();
    }
    int targetLayer() const { return layers.nameToLayer("Target"); }
    // The path starts below the enemy itself, and the part must exist because the result is
    // dereferenced.
    static GameObject& part(Enemy& e, std::string_view path) {
        return e.transform().Find(path)->gameObject();
    }
    // Returns a reference to the renderer's own string, so call it again after each change.
    static const std::string& bodyPicture(Enemy& e) {
        return part(e, "Body").GetComponent<engine::SpriteRenderer>()->sprite.texture;
    }
};

TEST_F(TargetCharacter, StartsInfectedWithItsAnimatorOffUntilItsDelayHasPassed) {
    Enemy& target = earth(1.0f);
    ASSERT_TRUE(target._animator);
    ASSERT_TRUE(target._audiosFx);
    EXPECT_EQ(target.defualtLayer, targetLayer());
    EXPECT_FALSE(target.isDead);
    EXPECT_EQ(bodyPicture(target), "art/targets/Earth_infected.png");
    EXPECT_FALSE(target._animator->enabled());
    // The delayed call is still pending here; the checks at 0.9 s and about 1.05 s close in on the
    // 1 s delay from both sides.
    EXPECT_TRUE(target.IsInvoking("OnSetup"));
    runFor(0.9f);
    EXPECT_FALSE(target._animator->enabled());
    runFor(0.15f);
    EXPECT_TRUE(target._animator->enabled());
    EXPECT_FALSE(target.IsInvoking("OnSetup"));
}

TEST_F(TargetCharacter, EachTargetDrawsItsOwnDelayWithinItsRange) {
    std::vector<TargetDescription> targets;
    for (int i = 0; i < 24; ++i) {
        // The targets stand in a row from x = -7 to 6.8, with numbers 20 to 43.
        TargetDescription t = targetAt(20 + i, TargetPlanet::Venus, {-7.0f + 0.6f * i, 0});
        t.startingDelay = {0.5f, 2.0f};
        targets.push_back(t);
    }
    GameObject& root = buildLevel(world, fieldWith(targets));
    frames(1);
    // Taken after the frame that starts the targets, which is why the limits below allow a frame
    // either way.
    const double started = world.time().timeSinceStart;
    auto all = root.GetComponentsInChildren<Enemy>();
    ASSERT_EQ(all.size(), 24u);
    // -1 marks a target whose animator has not come on yet; one left that way fails the lower
    // limit below.
    std::vector<double> enabledAt(all.size(), -1.0);
    // Runs past the longest delay of 2 s and looks after every frame, so each time is exact to one
    // frame.
    while (world.time().timeSinceStart - started < 2.2) {
        frames(1);
        for (std::size_t i = 0; i < all.size(); ++i)
            if (enabledAt[i] < 0 && all[i]->_animator->enabled())
                enabledAt[i] = world.time().timeSinceStart - started;
    }
    for (double at : enabledAt) {
        EXPECT_GE(at, 0.5 - kFrameSec);
        EXPECT_LE(at, 2.0 + kFrameSec);
    }
    const auto [lo, hi] = std::minmax_element(enabledAt.begin(), enabledAt.end());
    // One delay shared by all targets would pass the range checks above but give a spread of 0
    // here.
    EXPECT_GT(*hi - *lo, 0.5) << "targets start out of step";
}

TEST_F(TargetCharacter, RightHitLeavesTheHitLayersAndHidesThreeSecondsLater) {
    Enemy& target = earth(0.0f);
    frames(1);
    // Layers, picture and hit mark change within the call, so they are checked before another
    // frame runs; the animator's state needs the frame below.
    target.OnHitted();
    // Direct children move to the ignored layer; the object itself and deeper parts do not.
    EXPECT_EQ(part(target, "Hitbox").layer(), kDeadTargetLayer);
    EXPECT_EQ(part(target, "Body").layer(), kDeadTargetLayer);
    EXPECT_EQ(part(target, "Body/Eyes").layer(), targetLayer());
    EXPECT_EQ(target.gameObject().layer(), targetLayer());
    EXPECT_TRUE(target.isDead);
    EXPECT_EQ(bodyPicture(target), "art/targets/Earth_normal.png");
    frames(1);
    EXPECT_TRUE(target._animator->IsInState("Dead"));

    // The two waits stop just short of three seconds and just past them, to pin down the moment of
    // hiding.
    runFor(2.9f);
    EXPECT_TRUE(target.gameObject().activeSelf());
    runFor(0.15f);
    EXPECT_FALSE(target.gameObject().activeSelf());
    // Hiding also clears the hit mark and puts the layers and picture back, so the target is ready
    // for a replay.
    EXPECT_FALSE(target.isDead);
    EXPECT_EQ(part(target, "Hitbox").layer(), targetLayer());
    EXPECT_EQ(bodyPicture(target), "art/targets/Earth_infected.png");
    // Without a name this asks about any delayed call, so nothing is left that could act on the
    // hidden target.
    EXPECT_FALSE(target.IsInvoking());
}

TEST_F(TargetCharacter, SecondHitOnADeadTargetChangesNothing) {
    Enemy& target = earth(0.0f);
    target.OnHitted();
    runFor(1.0f);
    target.OnHitted();
    // This is 3.05 s after the first hit but only 2.05 s after the second. Had the second hit
    // started the wait again, the target would still be showing.
    runFor(2.05f);
    EXPECT_FALSE(target.gameObject().activeSelf()) << "hidden 3 s after the first hit";
}

TEST_F(TargetCharacter, ReplayedBeforeItsDelayKeepsItsAnimatorOff) {
    Enemy& target = earth(2.0f);
    runFor(1.0f);
    // Restoring at 1 s drops the pending start due at 2 s; the next four seconds run well past it.
    target.Activate();
    runFor(4.0f);
    EXPECT_FALSE(target._animator->enabled());
    EXPECT_TRUE(target.gameObject().activeSelf());
}

TEST_F(TargetCharacter, HitThenRestoredWithinThreeSecondsIsNotHiddenLater) {
    Enemy& target = earth(0.0f);
    frames(1);
    target.OnHitted();
    // The hide is still due at 3 s when Activate is called at 1 s, so Activate has to cancel it.
    runFor(1.0f);
    target.Activate();
    EXPECT_EQ(part(target, "Hitbox").layer(), targetLayer());
    EXPECT_EQ(bodyPicture(target), "art/targets/Earth_infected.png");
    frames(1);
    EXPECT_TRUE(target._animator->IsInState("Idle")) << "rebound to its default state";
    runFor(4.0f);
    EXPECT_TRUE(target.gameObject().activeSelf());
    // Restoring does not clear the hit mark, as written: a further hit then changes nothing.
    EXPECT_TRUE(target.isDead);
    // The hit is ignored because the mark is still set: the hitbox keeps its layer, and no new
    // hide comes within 3.1 s.
    target.OnHitted();
    EXPECT_EQ(part(target, "Hitbox").layer(), targetLayer());
    runFor(3.1f);
    EXPECT_TRUE(target.gameObject().activeSelf());
}

TEST_F(TargetCharacter, RestoringAHiddenTargetShowsItAgain) {
    Enemy& target = earth(0.0f);
    target.OnHitted();
    // Unlike a restore within three seconds, this lets the hide run first, and the hide is what
    // clears the hit mark.
    runFor(3.1f);
    ASSERT_FALSE(target.gameObject().activeSelf());
    target.Activate();
    EXPECT_TRUE(target.gameObject().activeSelf());
    target.OnHitted();
    EXPECT_TRUE(target.isDead) << "a restored target can be hit again";
}

TEST_F(TargetCharacter, WrongHitLaughsAndSaysSo) {
    Enemy& target = earth(0.0f);
    frames(1);
    target.OnLaugh();
    EXPECT_EQ(loggedExactly("Laughed"), 1);
    // The log line is written during the call, but the animator changes state on the next frame.
    frames(1);
    EXPECT_TRUE(target._animator->IsInState("Laugh"));
    EXPECT_TRUE(part(target, "Body/Mouth").activeSelf());
    EXPECT_FALSE(target.isDead);
}

TEST_F(TargetCharacter, CoughPlaysOneOfItsClipsAndNothingWithoutClips) {
    // The clip is written before any target plays it, so that its name leads to a real sound.
    writeSound("sound/test_cough");
    // The long delay keeps the animator off, so the coughs here come from the direct calls alone.
    Enemy& target = earth(5.0f);
    target.Infected.clear();
    target.CoughEffect();
    EXPECT_FALSE(target._audiosFx->isPlaying());
    EXPECT_EQ(logged("audio"), 0);

    // Both entries name the same clip, so the test does not depend on which one is picked.
    target.Infected = {{"sound/test_cough"}, {"sound/test_cough"}};
    target.CoughEffect();
    EXPECT_TRUE(target._audiosFx->isPlaying());
}

TEST_F(TargetCharacter, AnimatorCoughsThroughItsAnimationEvent) {
    writeSound("sound/test_cough");
    Enemy& target = earth(0.0f);
    target.Infected = {{"sound/test_cough"}};
    // The idle clip runs 4 s, then the cough clip calls CoughEffect 0.1 s in.
    runFor(4.0f);
    EXPECT_FALSE(target._audiosFx->isPlaying());
    // At 4.3 s the clip's event at about 4.1 s has passed.
    runFor(0.3f);
    EXPECT_TRUE(target._animator->IsInState("Cough"));
    EXPECT_TRUE(target._audiosFx->isPlaying());
    // No such message in the log means the event found CoughEffect by its name.
    EXPECT_EQ(logged("couldn't be called"), 0);
}

TEST_F(TargetCharacter, TargetWithoutAnimatorOrSoundStillPlaysItsPart) {
    Enemy& target = earth(0.0f);
    // Taken away after the target has started, so the calls below meet a target that had both
    // parts and lost them. The cough has to pass quietly, and the hit still has to mark the target
    // and hide it on time.
    world.Destroy(*target._animator);
    world.Destroy(*target._audiosFx);
    frames(1);
    target.Infected = {{"sound/cough1"}};
    target.CoughEffect();
    target.OnHitted();
    EXPECT_TRUE(target.isDead);
    runFor(3.05f);
    EXPECT_FALSE(target.gameObject().activeSelf());
}

// The field and operation names are in the registry's golden schema (tests/app).
TEST_F(TargetCharacter, EveryPlanetsPrefabNamesItsOwnKind) {
    // The planet's name is both the prefab's file name and the kind the prefab must report, so a
    // prefab copied from another planet without changing its kind fails here.
    for (std::string_view planet : kPlanetNames) {
        SCOPED_TRACE(planet);
        GameObject* copy = engine::instantiatePrefab(world, "Targets/" + std::string(planet));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetComponent<Enemy>()->getTypeOfEnemy(), planet);
        // The prefab's own layer number has to agree with the constant that the hit tests above
        // compare against.
        EXPECT_EQ(copy->GetComponent<Enemy>()->ignoredLayer, kDeadTargetLayer);
    }
}

}  // namespace
}  // namespace levels::testing

// The gun's bullet in the game scene: it scores only on a target of its own planet type, makes
// any other target laugh and runs the failure test, ends at a border, vanishes at any trigger,
// knocks hurdles down, and runs the failure test once more at its end.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "aiming/gun/bullet.h"
#include "aiming/gun/gun_types.h"
#include "level/enemy.h"
#include "platform/audio/components/audio_system.h"
#include "platform/core/transform.h"
#include "platform/data/scene_loader.h"
#include "platform/data/template_ref.h"
#include "platform/physics/components/box_collider2d.h"
#include "platform/physics/components/circle_collider2d.h"
#include "platform/physics/components/rigidbody2d.h"
#include "platform/physics/layers.h"
#include "platform/ui/text.h"
#include "play/game_scene_fixture.h"

namespace playtest {
namespace {

using engine::Vector2;
using StoreManagement::TargetType;

// The tests reach the bullet in two ways. Some let it fly and wait for the physics to bring about
// the contact; others fire it with a zero direction and call OnTriggerEnter2D themselves, so the
// outcome of one contact can be read before any frame has run.
class BulletTest : public GameSceneTest {
  protected:
    BulletTest() {
        // Comes before any bullet is spawned, because the bullet templates carry a component that
        // belongs to the gun shooter.
        registerGunTypes();
        playLevel(1);
        // The level's own layout is put away: these tests bring their own targets and walls.
        level(1).gameObject().SetActive(false);
    }

    /// A bullet of `planet` from the default weapon at `at`, not yet launched.
    Bullet& bullet(const std::string& planet, Vector2 at = {-3.0f, 0.0f}) {
        // The planet's name is the last part of the template path, so "Mars" gives
        // "Weapons/Blaster/Bullets/Mars". The Bullet component has to sit on the root of the
        // template, since that is the one place it is looked up.
        engine::GameObject* copy = engine::spawnTemplate(
            play.world, engine::TemplateRef{"Weapons/Blaster/Bullets/" + planet},
            engine::Vector3{at.x, at.y, 0.0f});
        return *copy->GetComponent<Bullet>();
    }
    /// A target character of `planet` at `at`, on layer "Enemy" (as the gun's targets are).
    Enemy& target(const std::string& planet, Vector2 at = {1.0f, 0.0f}) {
        engine::GameObject* go = engine::instantiatePrefab(play.world, "Targets/" + planet);
        go->transform().setPosition({at.x, at.y, 0.0f});
        setLayerDeep(*go, "Enemy");
        return *go->GetComponent<Enemy>();
    }
    // Recurses through the children because the collider handed to the bullet belongs to the child
    // "Hitbox". Setting the root's layer alone would not put that child on the layer the test asks
    // for.
    static void setLayerDeep(engine::GameObject& go, const std::string& layer) {
        go.setLayer(engine::Layers().nameToLayer(layer));
        for (engine::Transform* child : go.transform().children())
            setLayerDeep(child->gameObject(), layer);
    }
    /// The ring a range's target carries: a trigger a little wider than its solid body.
    static void sensor(Enemy& e) {
        // The ring is created as a child after target() has already walked the hierarchy, so it
        // has to be given its layer here.
        engine::GameObject& ring = e.world().CreateGameObject("Sensor", &e.transform());
        ring.setLayer(engine::Layers().nameToLayer("Enemy"));
        auto& c = ring.AddComponent<engine::CircleCollider2D>();
        c.setRadius(0.52f);
        c.setIsTrigger(true);
    }
    // Needs a direct or findable child named "Hitbox" with a collider on it; both lookups are
    // dereferenced at once.
    static engine::Collider2D& hitbox(Enemy& e) {
        return *e.transform().Find("Hitbox")->gameObject().GetComponent<engine::Collider2D>();
    }
    /// A static trigger or solid on `layer` with `tag`.
    engine::GameObject& thing(const std::string& name, Vector2 at, const std::string& layer,
                              const std::string& tag = "Untagged", bool trigger = true) {
        engine::GameObject& go = play.world.CreateGameObject(name);
        go.setLayer(engine::Layers().nameToLayer(layer));
        go.setTag(tag);
        go.transform().setPosition({at.x, at.y, 0.0f});
        auto& c = go.AddComponent<engine::BoxCollider2D>();
        // Tall and narrow: at (0, 0) it spans x from -0.25 to 0.25 and y from -1.5 to 1.5, so a
        // bullet flying along y = 0 from x = -3 meets its left face.
        c.setSize({0.5f, 3.0f});
        c.setIsTrigger(trigger);
        return go;
    }
    // Looks at the HUD's direct children. Objects already marked for destruction are skipped,
    // because they stay in the hierarchy until a frame has removed them.
    std::vector<engine::GameObject*> hudCopies(const std::string& name) const {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : hud().HUD->transform().children())
            if (t->gameObject().name() == name && !t->gameObject().isBeingDestroyed())
                out.push_back(&t->gameObject());
        return out;
    }
    int voicesOf(const std::string& clip) const {
        int n = 0;
        // The slash before and the dot after the name make this a match on the whole file name:
        // "hit" matches "/sound/hit." followed by an extension, but not "/sound/hit2.".
        for (const auto& v : play.world.service<engine::AudioSystem>()->device().voices())
            n += v.clipPath.find("/sound/" + clip + ".") != std::string::npos ? 1 : 0;
        return n;
    }
    bool rootNamed(const std::string& name) const {
        for (engine::GameObject* root : play.world.roots())
            if (root->name() == name && !root->isBeingDestroyed()) return true;
        return false;
    }
    /// No ball at the foot and the hit still missing: a failure test starts the failure sequence.
    void lastShotGone() {
        // Call this before the bullet's contact or end. In this state a failure test leaves one
        // running coroutine on the game controller, which is how the tests below tell whether it
        // ran.
        gc().CurrentPlanets.clear();
        gc().isGunLoaded = false;
    }
};

TEST_F(BulletTest, AMarsBulletFlyingIntoAMarsTargetCountsAHitAndPaysFiveToFourteen) {
    Enemy& mars = target("Mars");
    // With the ring and the hitbox the target offers two colliders to one bullet, so the checks
    // for exactly one kill and one RewardFx also show that a shot is not counted twice.
    sensor(mars);
    Bullet& shot = bullet("Mars");
    // The Ref turns false once the bullet is gone. The plain reference `shot` must not be used
    // after that point, which is why the loop tests the Ref.
    engine::Ref<Bullet> ref(shot);
    const int before = store().getTotalCurrency();
    shot.Fire({1.0f, 0.0f});
    // At 1/60 s a frame this allows two seconds for the four units from x = -3 to x = 1, and the
    // loop stops early as soon as the bullet has vanished.
    for (int i = 0; i < 120 && ref; ++i) play.frames(1);
    ASSERT_FALSE(ref) << "the bullet vanished at the target";
    EXPECT_EQ(record().targetKilled, 1);
    // The reward is measured as a difference, so the test does not depend on what the store held
    // at the start. The record and the text on the HUD must then show this same amount.
    const int reward = store().getTotalCurrency() - before;
    EXPECT_GE(reward, 5);
    EXPECT_LE(reward, 14);
    EXPECT_EQ(record().rewardEearned, reward);
    auto rewards = hudCopies("RewardFx");
    ASSERT_EQ(rewards.size(), 1u);
    auto* amount = rewards[0]->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text, "+" + std::to_string(reward));
    EXPECT_TRUE(mars.isDead) << "the target's hit reaction";
    EXPECT_TRUE(rootNamed("SaveFx")) << "the splat";
    EXPECT_EQ(voicesOf("hit"), 1) << "the splat sound";
    EXPECT_TRUE(hudCopies("Alert").empty());
}

// One pairing of bullet and target. The names double as template names and as parts of the test's
// name; `scores` is the expected outcome, from which the test derives every other expectation.
struct TypeCase {
    const char* bulletType;
    const char* targetType;
    bool scores;
};

class BulletOnTarget : public BulletTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(BulletOnTarget, ScoresOnlyOnItsOwnTypeAndOtherwiseLaughsAndRunsTheFailureTest) {
    const TypeCase& c = GetParam();
    // Without this a mismatch would leave no running coroutine to observe, because the failure
    // test would find shots still to come.
    lastShotGone();
    Enemy& e = target(c.targetType);
    Bullet& shot = bullet(c.bulletType);
    engine::Collider2D* own = shot.GetComponent<engine::Collider2D>();
    // A zero direction leaves the bullet where it is, so the contact below is the one the test
    // makes by hand. Firing is still needed: a bullet that was never fired reports nothing.
    shot.Fire({0.0f, 0.0f});
    const int before = store().getTotalCurrency();
    shot.OnTriggerEnter2D(hitbox(e));
    EXPECT_EQ(record().targetKilled, c.scores ? 1 : 0);
    // Compares two booleans, so the same line demands a payment on a match and forbids one on a
    // mismatch.
    EXPECT_EQ(store().getTotalCurrency() > before, c.scores);
    EXPECT_EQ(hudCopies("RewardFx").size(), c.scores ? 1u : 0u);
    EXPECT_EQ(hudCopies("Alert").size(), c.scores ? 0u : 1u);
    EXPECT_EQ(e.isDead, c.scores);
    EXPECT_EQ(play.logged("Laughed"), !c.scores);
    // A single hit is enough to complete the level in this setup, so a scoring shot must end in
    // Completed even though lastShotGone() has left no shots.
    if (c.scores)
        EXPECT_EQ(gc().gameStatus, GameController::GameState::Completed);
    else
        EXPECT_EQ(gc().runningCoroutines(), 1u) << "the failure sequence runs";
    // No frame has run since the contact, so the bullet is marked for destruction but still
    // exists, and `shot` and `own` can still be read.
    EXPECT_TRUE(shot.isBeingDestroyed());
    EXPECT_FALSE(own->enabled()) << "its collider is off before it goes";
    EXPECT_TRUE(rootNamed("SaveFx")) << "a splat either way";
}

// Mars and Venus appear in both roles, so a rule that favoured one planet would show. The
// generator names the cases after the pair, for example "MarsOnVenus".
INSTANTIATE_TEST_SUITE_P(
    Types, BulletOnTarget,
    ::testing::Values(TypeCase{"Mars", "Mars", true}, TypeCase{"Mars", "Venus", false},
                      TypeCase{"Jubiter", "Jubiter", true}, TypeCase{"Venus", "Mars", false},
                      TypeCase{"Pluto", "Mercury", false}),
    [](const auto& info) {
        return std::string(info.param.bulletType) + "On" + info.param.targetType;
    });

TEST_F(BulletTest, AMarsHitPaysEveryRewardFromFiveToFourteenAndNeverFifteen) {
    // Enough targets to count that no hit completes the level.
    record().totalTargets = 1000;
    Enemy& e = target("Mars");
    // The target's Start records its layer, which Activate restores.
    play.frames(1);
    std::set<int> rewards;
    // If the ten amounts are equally likely, the chance that 300 shots miss at least one of them
    // is about 2 in 10^13, so the exact checks below do not fail by bad luck in practice.
    for (int i = 0; i < 300; ++i) {
        Bullet& shot = bullet("Mars");
        shot.Fire({0.0f, 0.0f});
        // Read anew for every shot, because the record adds up the rewards of all hits so far.
        const int before = record().rewardEearned;
        // A hit target leaves the hit layers; put it back for the next shot.
        e.Activate();
        // The flag is cleared by hand in addition to the Activate call, so that the next shot
        // meets a living target.
        e.isDead = false;
        shot.OnTriggerEnter2D(hitbox(e));
        rewards.insert(record().rewardEearned - before);
        // A frame now and then frees the spent bullets, well before the hit target hides.
        if (i % 20 == 0) play.frames(1);
    }
    EXPECT_EQ(*rewards.begin(), 5);
    EXPECT_EQ(*rewards.rbegin(), 14);
    // Ten distinct whole numbers with 5 as the smallest and 14 as the largest leave no gap, so
    // together the three checks prove that every amount from 5 to 14 was paid.
    EXPECT_EQ(rewards.size(), 10u);
}

// A trigger that is no gun target. `contactRunsTheTest` tells whether the contact itself runs the
// failure test, apart from the run that follows when the bullet is destroyed.
struct OtherCase {
    const char* name;
    const char* layer;
    const char* tag;
    bool contactRunsTheTest;
};

class BulletOnOther : public BulletTest, public ::testing::WithParamInterface<OtherCase> {};

TEST_P(BulletOnOther, AnyOtherTriggerEndsTheBulletAtOnceWithoutScoring) {
    const OtherCase& c = GetParam();
    lastShotGone();
    engine::GameObject& other = thing(c.name, {1.0f, 0.0f}, c.layer, c.tag);
    Bullet& shot = bullet("Mars");
    engine::Ref<Bullet> ref(shot);
    engine::Collider2D* own = shot.GetComponent<engine::Collider2D>();
    shot.Fire({0.0f, 0.0f});
    // The obstacle stands at x = 1 and the resting bullet at x = -3, so they do not touch; the
    // contact comes from this call alone.
    shot.OnTriggerEnter2D(*other.GetComponent<engine::Collider2D>());
    EXPECT_EQ(gc().runningCoroutines(), c.contactRunsTheTest ? 1u : 0u);
    EXPECT_TRUE(shot.isBeingDestroyed());
    EXPECT_FALSE(own->enabled()) << "its collider is off before it goes";
    // Clears away whatever the contact started. The one coroutine counted after the next frame
    // must then come from the bullet's end, not from the contact.
    gc().StopAllCoroutines();
    play.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(gc().runningCoroutines(), 1u) << "the bullet's end runs the test once more";
    EXPECT_EQ(record().targetKilled, 0);
    EXPECT_TRUE(hudCopies("RewardFx").empty());
    EXPECT_TRUE(hudCopies("Alert").empty());
    EXPECT_FALSE(rootNamed("SaveFx"));
    EXPECT_EQ(voicesOf("hit"), 0);
}

// "Border" and "HurdleBorder" share a tag and differ in layer, which shows that the tag alone does
// not run the test. "FacelessEnemy" is on the gun's target layer but has no Enemy component, so it
// must end the bullet without a score.
INSTANTIATE_TEST_SUITE_P(Others, BulletOnOther,
                         ::testing::Values(OtherCase{"Border", "Default", "Border", true},
                                           OtherCase{"Plain", "Default", "Untagged", false},
                                           OtherCase{"HurdleBorder", "Hurdle", "Border", false},
                                           OtherCase{"FacelessEnemy", "Enemy", "Untagged", false},
                                           OtherCase{"LevelTarget", "Target", "Untagged", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTest, ALevelTargetOnTheTargetLayerIsNotAGunTarget) {
    Enemy& e = target("Mars");
    // Overrides the "Enemy" layer that target() has just set. Bullet and target are both Mars, so
    // the layer is all that separates this from a scoring hit.
    setLayerDeep(e.gameObject(), "Target");
    Bullet& shot = bullet("Mars");
    shot.Fire({0.0f, 0.0f});
    shot.OnTriggerEnter2D(hitbox(e));
    EXPECT_EQ(record().targetKilled, 0);
    EXPECT_FALSE(e.isDead);
    EXPECT_TRUE(shot.isBeingDestroyed());
}

// `withBody` decides whether the hurdle gets a Rigidbody2D, which is what lets it fall.
struct HurdleCase {
    const char* name;
    bool withBody;
};

class BulletOnHurdle : public BulletTest, public ::testing::WithParamInterface<HurdleCase> {};

TEST_P(BulletOnHurdle, AHurdleWithABodyFallsAndIsGoneTwoSecondsLaterOneWithoutStays) {
    const HurdleCase& c = GetParam();
    // The last argument makes the collider solid, so the bullet meets it as a collision and not as
    // a trigger, and must survive the contact.
    engine::GameObject& hurdle = thing("Hurdle", {0.0f, 0.0f}, "Hurdle", "Untagged", false);
    engine::Rigidbody2D* body = nullptr;
    if (c.withBody) {
        body = &hurdle.AddComponent<engine::Rigidbody2D>();
        // The hurdle hangs still until it is hit, so the gravity scale of 1 checked below can only
        // have come from the hit.
        body->setGravityScale(0.0f);
        body->setMass(20.0f);
    }
    engine::Ref<engine::GameObject> ref(hurdle);
    Bullet& shot = bullet("Mars");
    engine::Ref<Bullet> shotRef(shot);
    shot.Fire({1.0f, 0.0f});
    int frames = 0;
    // Stops on the first frame in which the sound is heard, so the times below count from the hit
    // itself. The cap of 120 frames keeps a miss from looping for ever.
    while (voicesOf("bounce") == 0 && frames < 120) {
        play.frames(1);
        ++frames;
    }
    ASSERT_EQ(voicesOf("bounce"), 1) << "the hit sound";
    EXPECT_TRUE(shotRef) << "a collision does not end the bullet";
    if (c.withBody) {
        EXPECT_EQ(body->gravityScale(), 1.0f);
        play.seconds(0.5f);
        EXPECT_LT(body->velocity().y, -1.0f) << "it falls";
        // 0.5 + 1.4 = 1.9 s after the hit the hurdle must still be there; the next 0.2 s bring the
        // time to 2.1 s, past the two seconds.
        play.seconds(1.4f);
        EXPECT_TRUE(ref);
        play.seconds(0.2f);
        EXPECT_FALSE(ref) << "gone two seconds after the hit";
    } else {
        // Waits well beyond the two seconds after which a hurdle with a body is gone, so a late
        // removal would be noticed too.
        play.seconds(3.0f);
        ASSERT_TRUE(ref);
        EXPECT_EQ(hurdle.transform().position().xy(), (Vector2{0.0f, 0.0f}));
    }
}

INSTANTIATE_TEST_SUITE_P(Hurdles, BulletOnHurdle,
                         ::testing::Values(HurdleCase{"WithBody", true},
                                           HurdleCase{"WithoutBody", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTest, ASolidWallOffTheHurdleLayerOnlyTurnsTheBullet) {
    engine::GameObject& wall = thing("Wall", {0.0f, 0.0f}, "Default", "Untagged", false);
    // The wall has a body like the falling hurdle does, so the unchanged gravity scale below shows
    // that the layer, not the missing body, spares it.
    auto& body = wall.AddComponent<engine::Rigidbody2D>();
    body.setGravityScale(0.0f);
    Bullet& shot = bullet("Mars");
    engine::Ref<Bullet> ref(shot);
    shot.Fire({1.0f, 0.0f});
    // Within this time the bullet has to cover at most 2.75 units, from x = -3 to the wall's face
    // at x = -0.25, and be on its way back.
    play.seconds(0.6f);
    ASSERT_TRUE(ref);
    EXPECT_LT(shot.rb->velocity().x, 0.0f) << "bounced back";
    EXPECT_EQ(body.gravityScale(), 0.0f);
    EXPECT_EQ(voicesOf("bounce"), 0);
}

TEST_F(BulletTest, TheEndOfABulletsLifetimeRunsTheFailureTest) {
    lastShotGone();
    Bullet& shot = bullet("Earth");
    engine::Ref<Bullet> ref(shot);
    shot.Fire({0.0f, 1.0f});
    // Brackets the lifetime: 0.1 s before destroyTime the bullet must exist and have started
    // nothing, and 0.1 s after it must be gone with the failure sequence running.
    play.seconds(shot.destroyTime - 0.1f);
    ASSERT_TRUE(ref);
    EXPECT_EQ(gc().runningCoroutines(), 0u);
    play.seconds(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(gc().runningCoroutines(), 1u);
    // Gives the failure sequence time to run to the point where it reports the failed level, which
    // must happen once.
    play.seconds(2.1f);
    EXPECT_EQ(analyticsCount("LevelFailed"), 1);
}

TEST_F(BulletTest, ABulletOfAnEarlierAttemptReportsNothing) {
    Enemy& e = target("Mars");
    Bullet& shot = bullet("Mars");
    shot.Fire({0.0f, 0.0f});
    // The order matters: the bullet is fired in the first attempt and makes its contact in the
    // second, so nothing of it may appear in the new attempt's record.
    gc().Reset();
    playLevel(1);
    level(1).gameObject().SetActive(false);
    shot.OnTriggerEnter2D(hitbox(e));
    EXPECT_EQ(record().targetKilled, 0);
    EXPECT_TRUE(hudCopies("RewardFx").empty());
    EXPECT_TRUE(e.isDead) << "the target still reacts";
}

TEST_F(BulletTest, ABulletNeverFiredReportsNothingWhenItGoes) {
    // Makes a failure test visible, so that zero coroutines at the end means the test did not run,
    // rather than that it ran and found shots left.
    lastShotGone();
    Bullet& shot = bullet("Mars");
    play.world.Destroy(shot.gameObject());
    play.frames(1);
    EXPECT_EQ(gc().runningCoroutines(), 0u);
}

}  // namespace
}  // namespace playtest

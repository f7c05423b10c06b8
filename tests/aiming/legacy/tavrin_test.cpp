// The legacy shooter as the gun-range scene sets it up: the player arms itself with the "Demo 1"
// gun, the touch area aims on press and fires on every release, and the bullet splats on enemies
// and vanishes at its first trigger contact of any kind.

#include <gtest/gtest.h>

#include <string>

#include "aiming/gun/gun_fixture.h"
#include "aiming/legacy/tavrin_bullet.h"
#include "aiming/legacy/tavrin_game_controls.h"
#include "aiming/legacy/tavrin_player.h"
#include "level/enemy.h"
#include "platform/audio/components/audio_source.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/data/data_error.h"
#include "platform/data/template_ref.h"
#include "platform/physics/components/box_collider2d.h"
#include "platform/physics/components/rigidbody2d.h"
#include "platform/physics/layers.h"

namespace guntest {
namespace {

using engine::Vector2;

// Loads the real gun-range scene for each test and runs one frame, after which the tests find the
// player armed. The helpers lean on that: bullet() copies the template the player has loaded, and
// target() looks below the scene's own Range/Targets.
class GunRange : public ::testing::Test {
  protected:
    // The comma expression registers the component types before the world is constructed, and so
    // before the scene that names them is loaded. Moving the call into the body would put it after
    // the construction of play.
    GunRange()
        : play((registerGunTestTypes(),
                std::string("GunRange-") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        play.loadScene("scenes/gun-range.scene.json");
        play.frames(1);
        shooter = play.world.FindObjectOfType<Tavrin::Player>();
        controls = play.world.FindObjectOfType<Tavrin::GameControls>();
    }

    // A destroyed object stays in the world until a frame has run, so bullets already on their way
    // out are skipped. Without that a bullet that has hit something would still count as in
    // flight.
    std::vector<Tavrin::Bullet*> bullets() const {
        std::vector<Tavrin::Bullet*> out;
        for (Tavrin::Bullet* b : play.world.FindObjectsOfType<Tavrin::Bullet>())
            if (!b->isBeingDestroyed()) out.push_back(b);
        return out;
    }
    // Looks at root objects only, and the conditional takes the whole && as its test, so a root
    // counts when the name matches and it is not being destroyed.
    int rootsNamed(const std::string& name) const {
        int n = 0;
        for (engine::GameObject* root : play.world.roots())
            n += root->name() == name && !root->isBeingDestroyed() ? 1 : 0;
        return n;
    }
    /// A bullet from the player's loaded template at `at`, launched along `dir`.
    Tavrin::Bullet& bullet(Vector2 at, Vector2 dir = {0.0f, 0.0f}) {
        // currentSelectedBullet must be loaded by now, which the fixture's first frame sees to.
        // With the default dir, Fire gets a zero vector, for tests that want a bullet at rest and
        // deliver the contact themselves.
        engine::GameObject* copy = engine::spawnTemplate(play.world, shooter->currentSelectedBullet,
                                                         engine::Vector3{at.x, at.y, 0.0f});
        auto& b = *copy->GetComponent<Tavrin::Bullet>();
        b.Fire(dir);
        return b;
    }
    // Makes a box 0.5 wide and 2 high without a Rigidbody2D. A test that wants the object to fall
    // has to add the body itself.
    engine::GameObject& thing(const std::string& name, Vector2 at, const std::string& layer,
                              bool trigger, const std::string& tag = "Untagged") {
        engine::GameObject& go = play.world.CreateGameObject(name);
        go.setLayer(engine::Layers().nameToLayer(layer));
        go.setTag(tag);
        go.transform().setPosition({at.x, at.y, 0.0f});
        auto& c = go.AddComponent<engine::BoxCollider2D>();
        c.setSize({0.5f, 2.0f});
        c.setIsTrigger(trigger);
        return go;
    }
    Enemy& target(const std::string& planet) {
        return *play.world.findPath("Range/Targets/" + planet)->GetComponent<Enemy>();
    }
    bool exceptionLogged() const {
        for (const std::string& line : play.logLines)
            if (line.rfind("Exception", 0) == 0) return true;
        return false;
    }

    playtest::PlayWorld play;
    Tavrin::Player* shooter = nullptr;
    Tavrin::GameControls* controls = nullptr;
};

TEST_F(GunRange, TheDefaultNamesArmThePlayerAtStartWithNoFurtherCall) {
    ASSERT_NE(shooter, nullptr);
    EXPECT_FALSE(exceptionLogged());
    EXPECT_EQ(shooter->loadingGunName, "Demo 1");
    EXPECT_EQ(shooter->loadingBulletName, "Bullet 1");
    ASSERT_TRUE(shooter->currentSelectedWeapon);
    engine::Transform& gun = shooter->currentSelectedWeapon->transform();
    EXPECT_EQ(gun.parent(), &shooter->weaponPoint->transform());
    // The muzzle is the gun's second child, index 1, so the order of children in the gun template
    // matters.
    EXPECT_EQ(shooter->gunMuzzle.get(), &gun.GetChild(1)->gameObject());
    EXPECT_EQ(shooter->currentSelectedBullet.path, "Weapons/Demo 1/Bullets/Bullet 1");
    ASSERT_FALSE(shooter->mats.empty());
    EXPECT_EQ(shooter->mats[0], shooter->lineMaterial);
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->currentPlayer.get(), shooter);
    EXPECT_FALSE(controls->crosshair->activeSelf());
    // Ready: a release fires at once.
    play.press(play.screenOf({0.0f, 2.0f}));
    play.release(play.screenOf({0.0f, 2.0f}));
    EXPECT_EQ(bullets().size(), 1u);
}

TEST_F(GunRange, EveryReleaseFiresHoweverShortTheTouchAndHoweverManyAreInFlight) {
    struct Tap {
        int heldFrames;
    };
    std::size_t expected = 0;
    // Holds of zero frames stand next to each other and after longer ones, so a cooldown or a
    // one-bullet limit would leave the count short. Six taps must give six live bullets, which
    // also means that none may hit anything during the 13 held frames.
    for (Tap tap : {Tap{0}, Tap{1}, Tap{0}, Tap{12}, Tap{0}, Tap{0}}) {
        play.press(play.screenOf({2.0f, 3.0f}));
        play.frames(tap.heldFrames);
        play.release(play.screenOf({2.0f, 3.0f}));
        ++expected;
        EXPECT_EQ(bullets().size(), expected) << "after a hold of " << tap.heldFrames;
    }
    EXPECT_FALSE(controls->canFollow);
}

TEST_F(GunRange, AfterAReleaseTheLineIsHiddenOnTheNextFrameAndTheArmStays) {
    play.press(play.screenOf({0.0f, 3.0f}));
    EXPECT_TRUE(controls->crosshair->activeSelf());
    play.seconds(0.8f);
    ASSERT_TRUE(shooter->lr->enabled());
    EXPECT_TRUE(near(controls->crosshair->transform().position().xy(), {0.0f, 3.0f}, 0.02f));
    play.release(play.screenOf({0.0f, 3.0f}));
    // The crosshair goes with the release itself, while the line is checked only after the move
    // that follows. That move goes to the opposite side, so an arm or aim still following the
    // finger would change and fail the exact comparisons at the end.
    EXPECT_FALSE(controls->crosshair->activeSelf());
    const float arm = shooter->armPlayer->transform().rotation().zDegrees();
    const Vector2 aim = shooter->lerpDir;
    play.move(play.screenOf({-5.0f, -3.0f}));
    EXPECT_FALSE(shooter->lr->enabled());
    EXPECT_FALSE(shooter->canShow);
    play.frames(10);
    EXPECT_EQ(shooter->armPlayer->transform().rotation().zDegrees(), arm);
    EXPECT_EQ(shooter->lerpDir, aim);
}

// One kind of thing to hit and whether it must splat. name is also the suffix of the test's name,
// so it may hold only letters, digits and underscores.
struct ContactCase {
    const char* name;
    const char* layer;
    const char* tag;
    bool splats;
};

class FirstContact : public GunRange, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(FirstContact, TheBulletVanishesAndOnlyAnEnemySplats) {
    const ContactCase& c = GetParam();
    engine::GameObject& other = thing(c.name, {3.0f, -6.0f}, c.layer, true, c.tag);
    Tavrin::Bullet& shot = bullet({0.0f, -6.0f});
    engine::Ref<Tavrin::Bullet> ref(shot);
    engine::Collider2D* own = shot.GetComponent<engine::Collider2D>();
    const int splatsBefore = rootsNamed("ExplosionFx");
    // The contact is delivered by hand: the bullet rests 3 units away from the other object, so
    // the outcome does not depend on speed or on the physics step. Destruction is only marked at
    // this point, which is why the bullet can still be examined below and ref empties only after
    // the next frame.
    shot.OnTriggerEnter2D(*other.GetComponent<engine::Collider2D>());
    EXPECT_TRUE(shot.isBeingDestroyed());
    EXPECT_TRUE(own->enabled()) << "unlike the game's bullet, the collider is left on";
    // A difference is taken so that splats already in the scene do not matter.
    EXPECT_EQ(rootsNamed("ExplosionFx") - splatsBefore, c.splats ? 1 : 0);
    EXPECT_EQ(shot.audioSource->isPlaying(), c.splats) << "the splat sound";
    play.frames(1);
    EXPECT_FALSE(ref);
}

// The splat belongs to the Enemy layer, here with an ordinary tag. The Border tag and the Target
// and Hurdle layers are listed to show that they end the bullet without a splat or its sound.
INSTANTIATE_TEST_SUITE_P(Contacts, FirstContact,
                         ::testing::Values(ContactCase{"Enemy", "Enemy", "Untagged", true},
                                           ContactCase{"Plain", "Default", "Untagged", false},
                                           ContactCase{"Border", "Default", "Border", false},
                                           ContactCase{"Target", "Target", "Untagged", false},
                                           ContactCase{"Hurdle", "Hurdle", "Untagged", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunRange, AHurdleWithABodyFallsAndIsGoneTwoSecondsLater) {
    engine::GameObject& hurdle = thing("Crate", {3.0f, -6.0f}, "Hurdle", false);
    auto& body = hurdle.AddComponent<engine::Rigidbody2D>();
    // With gravity off at first, the scale of 1 seen later can only come from the hit. The post
    // gets no body and shows that such a hurdle stays.
    body.setGravityScale(0.0f);
    body.setMass(20.0f);
    engine::GameObject& post = thing("Post", {-3.0f, -6.0f}, "Hurdle", false);
    engine::Ref<engine::GameObject> crate(hurdle);
    engine::Ref<engine::GameObject> stays(post);
    Tavrin::Bullet& right = bullet({0.0f, -6.0f}, {1.0f, 0.0f});
    Tavrin::Bullet& left = bullet({-1.5f, -6.0f}, {-1.0f, 0.0f});
    engine::Ref<Tavrin::Bullet> rightRef(right);
    engine::Ref<Tavrin::Bullet> leftRef(left);
    play.seconds(0.4f);
    EXPECT_EQ(body.gravityScale(), 1.0f);
    ASSERT_TRUE(rightRef);
    ASSERT_TRUE(leftRef);
    EXPECT_TRUE(right.audioSource->isPlaying()) << "the hit sound, on the bullet's own source";
    EXPECT_TRUE(left.audioSource->isPlaying());
    // The hit came about a quarter of a second in.
    play.seconds(1.7f);
    EXPECT_TRUE(crate);
    play.seconds(0.4f);
    EXPECT_FALSE(crate);
    EXPECT_TRUE(stays);
}

TEST_F(GunRange, AShotAtATargetOfTheRangeSplatsWithoutAnyScore) {
    Vector2 at = target("Jubiter").transform().position().xy();
    play.press(play.screenOf(at));
    // The aim eases toward the finger, so a long hold lets it settle on the target before the shot
    // leaves.
    play.seconds(2.0f);
    play.release(play.screenOf(at));
    ASSERT_EQ(bullets().size(), 1u);
    // Stops at the first frame without a bullet and gives up after 90, so a shot that never lands
    // fails the next check instead of looping for ever.
    for (int i = 0; i < 90 && !bullets().empty(); ++i) play.frames(1);
    EXPECT_TRUE(bullets().empty());
    EXPECT_EQ(rootsNamed("ExplosionFx"), 1);
    EXPECT_FALSE(target("Jubiter").isDead) << "the legacy bullet keeps no score";
    EXPECT_FALSE(exceptionLogged());
}

TEST(GunCharacters, ShareTheFieldsAndOperationsOfTheirBaseWhichNoScenePlacesAlone) {
    registerGunTestTypes();
    const engine::TypeRegistry& registry = engine::TypeRegistry::global();
    const engine::TypeInfo* base = registry.find("GunShooter");
    ASSERT_NE(base, nullptr);
    // An empty create marks a type that cannot be placed by itself. The end of the test shows the
    // effect: a scene that names GunShooter as a component is refused with a DataError.
    EXPECT_FALSE(base->create);
    for (const char* name : {"PlayerControler", "Tavrin.Player"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* character = registry.find(name);
        ASSERT_NE(character, nullptr);
        EXPECT_TRUE(character->isA(*base));
        // Equal results mean that a lookup on the character reaches the base's own entry, not a
        // second registration that could drift away from it.
        EXPECT_EQ(character->findField("sensitivity"), base->findField("sensitivity"));
        EXPECT_EQ(character->findMethod("DrawLine", 3), base->findMethod("DrawLine", 3));
    }
    playtest::PlayWorld bare("GunCharacters-base");
    EXPECT_THROW(bare.loadSceneText(R"({"objects": [
      {"name": "Gunner", "components": [{"type": "GunShooter"}]}]})"),
                 engine::DataError);
}

TEST_F(GunRange, TouchesWithoutAPlayerInTheSceneDoNothing) {
    // A second world beside the fixture's, whose constructor has already registered the types this
    // scene names. The touch area is anchored from 0 to 1 on both axes, so it fills the canvas and
    // takes the press at (640, 360).
    playtest::PlayWorld bare("GunRange-bare");
    bare.loadSceneText(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera"}]},
      {"name": "Play Area", "components": [{"type": "Canvas"}], "children": [
        {"name": "Touch", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
          {"type": "TouchArea", "fields": {"raycastTarget": true}},
          {"type": "Tavrin.GameControls"}]}]}
    ]})");
    bare.frames(1);
    auto* lonely = bare.world.FindObjectOfType<Tavrin::GameControls>();
    ASSERT_NE(lonely, nullptr);
    bare.press({640.0f, 360.0f});
    // The controls still follow the touch without a player; only the aiming and firing have nobody
    // to go to, and that must not log an exception.
    EXPECT_TRUE(lonely->canFollow);
    bare.release({640.0f, 360.0f});
    EXPECT_FALSE(lonely->canFollow);
    for (const std::string& line : bare.logLines)
        EXPECT_EQ(line.rfind("Exception", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace guntest

// Level layouts built from level descriptions: every part on its layer, with its tag and
// collider; GameLevel's start, spot, facing and replay; the level container of a scene; moving
// parts; and the effect templates that remove themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level/enemy.h"
#include "level/game_level.h"
#include "level/level_builder.h"
#include "level/level_set.h"
#include "level/mover.h"
#include "level/shape_renderer.h"
#include "level/sprite_effect.h"
#include "level/tiled_level.h"
#include "level/tiled_level_set.h"
#include "level_world.h"
#include "platform/core/type_registry.h"
#include "platform/data/data_error.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/components/box_collider2d.h"
#include "platform/physics/components/circle_collider2d.h"
#include "platform/physics/components/edge_collider2d.h"
#include "platform/physics/components/polygon_collider2d.h"
#include "platform/physics/components/rigidbody2d.h"
#include "platform/render/components/sprite_renderer.h"

namespace levels::testing {
namespace {

using engine::GameObject;
using engine::Vector2;

// Takes a path such as "Targets/Mars/Hitbox" from `parent` downwards and throws when a step is not
// there, so callers may use the reference without a null check.
GameObject& child(const GameObject& parent, std::string_view path) {
    engine::Transform* t = parent.transform().Find(path);
    if (!t) throw std::runtime_error("no child " + std::string(path) + " under " + parent.name());
    return t->gameObject();
}

/// A level with one of everything the loader makes.
LevelDescription everyKind() {
    // The last argument of targetAt is the starting delay, which
    // EveryPartLandsOnItsLayerWithItsTagAndCollider reads back as (1, 1).
    LevelDescription level =
        fieldWith({targetAt(20, TargetPlanet::Mars, {3.0f, 1.0f}, 1.0f)}, PlayerFacing::Left);
    level.walls.push_back({source(10, "Floor", "Wall"), {}, box({-7, -4}, {7, -3.5f}), {}, {}});
    // An L with its inner corner at (0.5, 0.5). Being concave it is given as a closed chain, and
    // its first point is not repeated at the end: `loop` closes it.
    LevelShape ell;
    ell.kind = ShapeKind::Chain;
    ell.loop = true;
    ell.points = {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
    level.walls.push_back({source(11, "Corner", "Wall"), {}, ell, {}, {}});
    // The 0.5 is the hurdle's own bounciness; the two walls leave theirs empty and so take the
    // default.
    level.hurdles.push_back(
        {source(12, "Bumper", "Hurdle"), {}, box({-1, 1}, {1, 1.5f}), 0.5f, {}});
    EnemyDescription spike;
    spike.source = source(30, "Mine", "Enemy/Spike");
    spike.kind = EnemyKind::Spike;
    spike.shape.kind = ShapeKind::Circle;
    spike.shape.centre = {-2, 2};
    spike.shape.radius = 0.6f;
    level.enemies.push_back(spike);
    // Named "Gate", but it is a spike bar and lands under Enemies.
    EnemyDescription bar;
    bar.source = source(31, "Gate", "Enemy/SpikeBar");
    bar.kind = EnemyKind::SpikeBar;
    bar.placement.position = {5, 0};
    // The size must agree with the outline two lines on: 4.8..5.2 is 0.4 wide and -2.5..2.5 is 5
    // high.
    bar.placement.size = {0.4f, 5.0f};
    bar.shape = box({4.8f, -2.5f}, {5.2f, 2.5f});
    bar.mover = Mover{{0, 2}, 4.0f};
    level.enemies.push_back(bar);
    return level;
}

// Adds nothing to LevelWorld; it only gives these tests their own suite name.
class LevelLayout : public LevelWorld {};

TEST_F(LevelLayout, EveryPartLandsOnItsLayerWithItsTagAndCollider) {
    GameObject& root = buildLevel(world, everyKind());
    frames(1);
    // With no name in the build options, the root is called after the level's file without folder
    // or extension.
    EXPECT_EQ(root.name(), "level-test");
    ASSERT_NE(root.GetComponent<GameLevel>(), nullptr);

    struct Expect {
        const char* path;
        const char* layer;
        const char* tag;
    };
    // Borders share the Default layer with walls and are told apart by tag alone. The target's
    // Hitbox has a row of its own because a child has its own layer, and the ray cast at the end
    // of this test relies on it.
    const Expect table[] = {
        {"Walls/Floor", "Default", "Untagged"},        {"Walls/Corner", "Default", "Untagged"},
        {"Hurdles/Bumper", "Hurdle", "Untagged"},      {"Borders/Top", "Default", "Border"},
        {"Borders/Right", "Default", "Border"},        {"Enemies/Mine", "Enemy", "Untagged"},
        {"Enemies/Gate", "Enemy", "Untagged"},         {"Targets/Mars", "Target", "Untagged"},
        {"Targets/Mars/Hitbox", "Target", "Untagged"},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.path);
        GameObject& part = child(root, e.path);
        EXPECT_EQ(part.layer(), layers.nameToLayer(e.layer));
        EXPECT_EQ(part.tag(), e.tag);
    }

    // A convex wall is a polygon placed at its centre; a concave one a closed chain.
    GameObject& floor = child(root, "Walls/Floor");
    auto* polygon = floor.GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->isAttached());
    // The floor spans y from -4 to -3.5, so its centre is at -3.75; x is centred on 0.
    EXPECT_EQ(floor.transform().position().xy(), Vector2(0.0f, -3.75f));
    // Points are relative to the object: the corner (-7, -4) less the centre (0, -3.75) is (-7,
    // -0.25).
    EXPECT_EQ(polygon->points().front(), Vector2(-7.0f, -0.25f));
    EXPECT_FLOAT_EQ(polygon->bounciness(), 1.0f);
    auto* chain = child(root, "Walls/Corner").GetComponent<engine::EdgeCollider2D>();
    ASSERT_NE(chain, nullptr);
    EXPECT_TRUE(chain->loop());
    // Six points for six corners, so the builder must not add the first one again to close the
    // loop.
    EXPECT_EQ(chain->points().size(), 6u);
    EXPECT_TRUE(child(root, "Walls/Corner").GetComponent<ShapeRenderer>()->closed);
    // The map's bounciness wins over the default; hurdles are drawn apart from walls.
    GameObject& bumper = child(root, "Hurdles/Bumper");
    EXPECT_FLOAT_EQ(bumper.GetComponent<engine::PolygonCollider2D>()->bounciness(), 0.5f);
    EXPECT_NE(bumper.GetComponent<ShapeRenderer>()->rim, floor.GetComponent<ShapeRenderer>()->rim);

    // A target: the planet's prefab at its place, a solid circle on the hit layer.
    GameObject& mars = child(root, "Targets/Mars");
    auto* enemy = mars.GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getTypeOfEnemy(), "Mars");
    // The single delay from the description fills both components.
    EXPECT_EQ(enemy->startingDelay, Vector2(1.0f, 1.0f));
    EXPECT_EQ(mars.transform().position().xy(), Vector2(3.0f, 1.0f));
    auto* hitbox = child(mars, "Hitbox").GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(hitbox, nullptr);
    EXPECT_FALSE(hitbox->isTrigger());
    // bounds() gives the full width, so this is a diameter of 0.9.
    EXPECT_NEAR(hitbox->bounds().size.x, 0.9f, 1e-4f);

    // Spikes: a round mine scaled to its radius, a bar sized to its rectangle that patrols.
    auto* mine = child(root, "Enemies/Mine").GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(mine, nullptr);
    // The radius of 0.6 gives a diameter of 1.2.
    EXPECT_NEAR(mine->bounds().size.x, 1.2f, 1e-4f);
    GameObject& gate = child(root, "Enemies/Gate");
    EXPECT_EQ(gate.GetComponent<engine::BoxCollider2D>()->size(), Vector2(0.4f, 5.0f));
    EXPECT_EQ(gate.transform().childCount(), 2u) << "a bar 5 long is drawn in two pieces";
    auto* body = gate.GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    // The leading :: picks the component. Inside this namespace a plain Mover is the description's
    // struct, as used in everyKind().
    ASSERT_NE(gate.GetComponent<::Mover>(), nullptr);
    EXPECT_EQ(gate.GetComponent<::Mover>()->travel, Vector2(0.0f, 2.0f));

    // The ray casts of the aim line see each part on its layer.
    auto& physics = world.requireService<engine::PhysicsSystem>();
    // Casts straight down from above Mars, which is at (3, 1). The mask lets through only the
    // Target layer, so the floor below and the hurdles cannot answer.
    auto hit = physics.Raycast({3.0f, 3.0f}, {0, -1}, 10.0f,
                               engine::layerBit(layers.nameToLayer("Target")));
    ASSERT_TRUE(hit);
    // The collider belongs to the Hitbox child, not to the planet's root object, so code that
    // wants the Enemy from a hit has to look further up.
    EXPECT_EQ(&hit.collider->gameObject(), &child(mars, "Hitbox"));
}

TEST_F(LevelLayout, PlayerSpotCarriesPositionFacingAndMirroredScale) {
    struct Case {
        PlayerFacing facing;
        float scale;
        const char* face;
        engine::Vector3 markerScale;
    };
    // Facing left is a negative x scale, multiplied by the player's size: 1.5 becomes (-1.5, 1.5,
    // 1), with z left at 1.
    const Case cases[] = {
        {PlayerFacing::Right, 1.0f, "Right", {1, 1, 1}},
        {PlayerFacing::Left, 1.0f, "Left", {-1, 1, 1}},
        {PlayerFacing::Left, 1.5f, "Left", {-1.5f, 1.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        LevelDescription level = fieldWith({}, c.facing);
        level.player->scale = c.scale;
        GameObject& root = buildLevel(world, level);
        auto& gameLevel = *root.GetComponent<GameLevel>();
        EXPECT_EQ(gameLevel.getPlayerFace(), c.face);
        EXPECT_EQ(gameLevel.getPlayerSize(), c.markerScale);
        // Asserted first because the next check goes through the reference.
        ASSERT_TRUE(gameLevel.getPlayerPosition());
        EXPECT_EQ(gameLevel.getPlayerPosition()->transform().localPosition(),
                  engine::Vector3(-6.0f, -3.0f, 0.0f));
        // The same answer by name, as the inspector and scripts ask.
        const auto* info = engine::TypeRegistry::global().find<GameLevel>();
        EXPECT_EQ(info->findMethod("getPlayerFace")->call(gameLevel, {}), c.face);
        // The frame after Destroy lets the old level go before the next case builds its own in the
        // same world.
        world.Destroy(root);
        frames(1);
    }
}

TEST_F(LevelLayout, StartHidesTheMarkerAndGathersOnlyActiveTargetsDepthFirst) {
    GameObject& root = buildLevel(world, fieldWith({targetAt(20, TargetPlanet::Earth, {0, 0}),
                                                    targetAt(21, TargetPlanet::Venus, {2, 0}),
                                                    targetAt(22, TargetPlanet::Pluto, {4, 0})}));
    // A target nested deeper still counts, after its parent's earlier siblings.
    GameObject& pluto = child(root, "Targets/Pluto");
    // Changes the order of the walk: Earth, then its child Pluto, then Venus. This has to happen
    // before the first frame, since that is when the targets are gathered.
    pluto.transform().SetParent(&child(root, "Targets/Earth").transform());
    // Switched off before the gathering, so Venus must be left out of the list and not merely
    // skipped later.
    child(root, "Targets/Venus").SetActive(false);
    auto& gameLevel = *root.GetComponent<GameLevel>();
    // The marker is still shown straight after the build; hiding it is part of the level's start,
    // which runs in the frame below.
    EXPECT_TRUE(gameLevel.playerPosition->activeSelf());
    frames(1);

    EXPECT_FALSE(gameLevel.playerPosition->activeSelf());
    // Asserted, since the two lines below index into the list.
    ASSERT_EQ(gameLevel.TotalEnemies.size(), 2u);
    EXPECT_EQ(gameLevel.TotalEnemies[0]->gameObject().name(), "Earth");
    EXPECT_EQ(gameLevel.TotalEnemies[1]->gameObject().name(), "Pluto");
}

TEST_F(LevelLayout, HiddenLayoutGathersWhenFirstShownAndHidesAgain) {
    LevelBuildOptions options;
    // A level built inactive does not start: its targets are not gathered and its colliders stay
    // out of the physics until it is shown.
    options.active = false;
    options.name = "Level 7";
    GameObject& root =
        buildLevel(world, fieldWith({targetAt(20, TargetPlanet::Neptune, {0, 0})}), options);
    auto& gameLevel = *root.GetComponent<GameLevel>();
    frames(2);
    EXPECT_EQ(root.name(), "Level 7");
    EXPECT_TRUE(gameLevel.TotalEnemies.empty()) << "nothing is gathered while hidden";
    EXPECT_FALSE(
        child(root, "Borders/Top").GetComponent<engine::PolygonCollider2D>()->isAttached());

    // Activate only makes the level eligible to start. The list is checked after a frame has run,
    // so do not count on TotalEnemies directly after this call.
    gameLevel.Activate();
    frames(1);
    EXPECT_TRUE(root.activeSelf());
    EXPECT_EQ(gameLevel.TotalEnemies.size(), 1u);
    EXPECT_TRUE(child(root, "Borders/Top").GetComponent<engine::PolygonCollider2D>()->isAttached());
    // Unlike the gathering, hiding takes effect within the call, with no frame in between.
    gameLevel.Deactivate();
    EXPECT_FALSE(root.activeSelf());
}

TEST_F(LevelLayout, ReplayRestoresEveryGatheredTargetInOrder) {
    GameObject& root = buildLevel(world, fieldWith({targetAt(20, TargetPlanet::Earth, {0, 0}),
                                                    targetAt(21, TargetPlanet::Mars, {2, 0})}));
    auto& gameLevel = *root.GetComponent<GameLevel>();
    frames(1);
    // Hits every target directly, without a ball or a collision.
    for (const auto& target : gameLevel.TotalEnemies) target->OnHitted();
    // A hit target does not vanish at once; after 3.1 seconds all of them must be inactive.
    runFor(3.1f);
    for (const auto& target : gameLevel.TotalEnemies)
        EXPECT_FALSE(target->gameObject().activeSelf());

    // No frame runs between the replay and the checks, so OnReplay itself must restore the
    // targets. The list keeps inactive targets, which is how it can bring them back.
    gameLevel.OnReplay();
    for (const auto& target : gameLevel.TotalEnemies) {
        EXPECT_TRUE(target->gameObject().activeSelf());
        // Being active is not enough: the hitbox must also be on the Target layer, or a ray cast
        // masked to that layer would miss it.
        EXPECT_EQ(child(target->gameObject(), "Hitbox").layer(), layers.nameToLayer("Target"));
    }
}

TEST_F(LevelLayout, MissingPrefabNamesTheFileAndObjectAndLeavesNothing) {
    // A world whose only asset folder is empty: no target prefab can be found.
    engine::World bare;
    // The failure is provoked on purpose, so its log output is kept off the test's console.
    bare.log().setStderrEnabled(false);
    bare.emplaceService<engine::Resources>(std::vector<std::filesystem::path>{scratch.path()});
    auto& physics = bare.emplaceService<engine::PhysicsSystem>(bare);
    bare.addSystem(physics, 0);
    try {
        buildLevel(bare, fieldWith({targetAt(20, TargetPlanet::Earth, {0, 0})}));
        FAIL() << "expected a DataError";
    } catch (const engine::DataError& e) {
        // Compares the whole message: file, object id and name, then the prefab path, "Targets/"
        // plus the planet's name.
        EXPECT_STREQ(
            e.what(),
            "code/level-test.tmj: object 20 \"Earth\": there is no prefab \"Targets/Earth\"");
    }
    // A build that throws must not leave a half-made level in the world.
    EXPECT_TRUE(bare.roots().empty());
}

TEST_F(LevelLayout, EveryShippedLevelBuildsWithAllItsParts) {
    const auto files =
        findLevelFiles(std::filesystem::path(ORBITKICK_SOURCE_DIR) / "assets/levels");
    // Guards against a wrong folder, where an empty list would let the loop pass without building
    // anything.
    ASSERT_GE(files.size(), 12u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        auto level = loadTiledLevel(file);
        ASSERT_TRUE(level) << level.error().describe();
        GameObject& root = buildLevel(world, *level);
        frames(1);
        auto& gameLevel = *root.GetComponent<GameLevel>();
        // Equal counts mean that no shipped target is left out of the gathering, which takes
        // active ones only.
        EXPECT_EQ(gameLevel.TotalEnemies.size(), level->targets.size());
        EXPECT_EQ(child(root, "Enemies").transform().childCount(), level->enemies.size());
        EXPECT_EQ(child(root, "Walls").transform().childCount(), level->walls.size());
        EXPECT_EQ(child(root, "Hurdles").transform().childCount(), level->hurdles.size());
        EXPECT_EQ(child(root, "Borders").transform().childCount(), level->borders.size());
        EXPECT_EQ(gameLevel.getPlayerFace(), facingName(level->player->facing));
        // Prefabs, controllers, clips and their bindings all load without a complaint.
        for (const auto& line : logLines) ADD_FAILURE() << line;
        // Cleared for each level, so that a complaint is reported under the file that caused it.
        logLines.clear();
        world.Destroy(root);
        frames(1);
    }
}

TEST_F(LevelLayout, LevelSetBuildsItsLevelsAsChildrenInListOrder) {
    // The list is deliberately out of number order, so a set that sorted its levels would fail.
    // showLevels is false, so the children must exist but be inactive.
    const std::string scene = R"({"objects": [{"name": "Levels", "components": [
        {"type": "TiledLevelSet", "fields": {"levels": ["levels/level-02.tmj", "levels/level-01.tmj"],
                                              "showLevels": false}}]}]})";
    auto roots = engine::loadSceneObjects(world, engine::Json::parse(scene), "levels.scene.json");
    ASSERT_EQ(roots.size(), 1u);
    const auto& children = roots[0]->transform().children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->gameObject().name(), "level-02");
    EXPECT_EQ(children[1]->gameObject().name(), "level-01");
    for (auto* c : children) {
        EXPECT_NE(c->gameObject().GetComponent<GameLevel>(), nullptr);
        EXPECT_FALSE(c->gameObject().activeSelf());
    }
    // The count is of levels built, not of levels shown.
    EXPECT_EQ(roots[0]->GetComponent<TiledLevelSet>()->builtLevels(), 2);
}

TEST_F(LevelLayout, LevelSetBuildsEveryAuthoredLevelInNumberOrder) {
    const std::string scene = R"({"objects": [{"name": "Levels", "components": [
        {"type": "TiledLevelSet", "fields": {"authoredLevels": true, "showLevels": false}}]}]})";
    auto roots = engine::loadSceneObjects(world, engine::Json::parse(scene), "levels.scene.json");
    const auto files =
        findLevelFiles(std::filesystem::path(ORBITKICK_SOURCE_DIR) / "assets" / "levels");
    // With no files the loop below would check nothing and the test would pass on an empty set.
    ASSERT_FALSE(files.empty());
    const auto& children = roots[0]->transform().children();
    ASSERT_EQ(children.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(children[i]->gameObject().name(), files[i].stem().string());
    EXPECT_EQ(roots[0]->GetComponent<TiledLevelSet>()->builtLevels(),
              static_cast<int>(files.size()));
    // Any line logged while the whole set is built counts as a failure.
    for (const auto& line : logLines) ADD_FAILURE() << line;
}

// A level left out would hand its number to the next one, which would then play with the wrong
// figures: one bad map means no level at all, and a log line naming it.
TEST_F(LevelLayout, LevelSetWithAMissingOrBrokenMapBuildsNoLevelAndNamesTheMap) {
    nlohmann::json unfit = testing::smallMap();
    unfit["properties"][0]["value"] = 9;  // nine hits from one target
    // Cut off in the middle of the object, so parsing fails before any level rule is looked at.
    scratch.write("broken.tmj", "{\"type\": \"map\", ");
    scratch.write("unfit.tmj", unfit.dump());
    struct Case {
        const char* bad;
        std::string line;
    };
    // The four stages at which a map can fail: not found, a path that climbs out of the asset
    // folder, unreadable JSON, and a readable map that breaks the level checks.
    const Case cases[] = {
        {"levels/none.tmj", "level file \"levels/none.tmj\" is not in the asset folders"},
        {"../escape.tmj", "level file \"../escape.tmj\" is not in the asset folders"},
        {"broken.tmj", "broken.tmj: not valid JSON"},
        {"unfit.tmj", "unfit.tmj: fails the level checks: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        logLines.clear();
        // The bad map stands between two good ones, so both a set that keeps the levels before the
        // failure and one that skips past it would show up as children.
        const nlohmann::json scene = {
            {"objects",
             {{{"name", "Levels"},
               {"components",
                {{{"type", "TiledLevelSet"},
                  {"fields",
                   {{"levels", {"levels/level-01.tmj", c.bad, "levels/level-03.tmj"}}}}}}}}}}};
        auto roots = engine::loadSceneObjects(world, scene, "levels.scene.json");
        EXPECT_EQ(roots[0]->transform().childCount(), 0u);
        EXPECT_EQ(roots[0]->GetComponent<TiledLevelSet>()->builtLevels(), 0);
        // Exactly one line for the whole set, however many maps it lists; asserted because the
        // checks below read element 0.
        ASSERT_EQ(logLines.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(logLines[0].rfind("TiledLevelSet: ", 0), 0u) << logLines[0];
        EXPECT_NE(logLines[0].find(c.line), std::string::npos) << logLines[0];
        EXPECT_EQ(logLines[0].find('\n'), std::string::npos) << "one line";
        world.Destroy(*roots[0]);
        frames(1);
    }
}

TEST_F(LevelLayout, MovingPartSweepsItsTripAndStartsOverWhenShownAgain) {
    LevelDescription level = fieldWith({});
    // The mover travels 3 units to the right and back, with 2 seconds for the round trip.
    level.hurdles.push_back(
        {source(12, "Lift", "Hurdle"), {}, box({-1, -0.25f}, {1, 0.25f}), {}, Mover{{3, 0}, 2.0f}});
    GameObject& root = buildLevel(world, level);
    GameObject& lift = child(root, "Hurdles/Lift");
    frames(1);
    // The frame already run counts towards the trip, so it is taken off: one frame plus this makes
    // 1 second in all.
    runFor(1.0f - kFrameSec);
    EXPECT_NEAR(lift.transform().position().x, 3.0f, 0.02f) << "half a period: the far end";
    runFor(0.5f);
    // At 1.5 seconds the part is half way back, so x is 1.5 again.
    EXPECT_NEAR(lift.transform().position().x, 1.5f, 0.05f);
    // Hiding and showing the level resets the part with no frame in between. The checks are exact,
    // since the part is put back at its start and not moved near it.
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(lift.transform().position().x, 0.0f);
    EXPECT_EQ(lift.GetComponent<::Mover>()->elapsed(), 0.0f);
}

TEST_F(LevelLayout, EffectTemplatesPlayAndRemoveThemselves) {
    struct Case {
        const char* path;
        float lifeSec;
    };
    // lifeSec is tested from both sides: the effect must still exist 0.1 second before it and be
    // gone 0.1 second after it.
    for (const Case c : {Case{"Effects/SaveFx", 0.9f}, Case{"Effects/ExplosionFx", 1.64f}}) {
        SCOPED_TRACE(c.path);
        GameObject* fx = engine::instantiatePrefab(world, c.path);
        ASSERT_NE(fx, nullptr);
        // The Ref turns false once the object is destroyed. The raw `fx` pointer would dangle, so
        // it is not used after the waiting begins.
        engine::Ref<GameObject> alive(fx);
        auto* effect = fx->GetComponent<SpriteEffect>();
        ASSERT_NE(effect, nullptr);
        runFor(c.lifeSec - 0.1f);
        EXPECT_TRUE(alive);
        runFor(0.2f);
        EXPECT_FALSE(alive);
    }
    // The explosion walks its sheet: half way through it shows the middle frame.
    GameObject* boom = engine::instantiatePrefab(world, "Effects/ExplosionFx");
    runFor(0.33f);
    auto* sprite = boom->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(boom->GetComponent<SpriteEffect>()->currentFrame(), 4);
    // The sheet's frames are 256 px wide and lie side by side, so frame 4, counted from 0, starts
    // at x = 1024.
    EXPECT_EQ(sprite->sprite.rect.x, 4 * 256.0f);
}

}  // namespace
}  // namespace levels::testing

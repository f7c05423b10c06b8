// Bodies and transforms in step: falling and landing, scale and hierarchy applied to shapes,
// game-code moves pushed to bodies, forces, and bodies coming and going with their components.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "physics_scene.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/components/edge_collider2d.h"
#include "platform/physics/components/polygon_collider2d.h"

namespace physicstest {
namespace {

using namespace engine;

using BodySync = PhysicsScene;

TEST_F(BodySync, DynamicBallFallsUnderGravityAndRestsOnAStaticBox) {
    wall("Floor", {-5, -3}, {5, -2});
    Rigidbody2D& rb = ball("Ball", {0, 2});
    Transform& t = rb.transform();

    frames(15);  // 0.25 s: falling, not yet landed
    EXPECT_LT(t.position().y, 2.0f);
    EXPECT_LT(rb.velocity().y, -1.0f);
    // The transform is where the body is.
    EXPECT_FLOAT_EQ(t.position().y, rb.position().y);

    frames(105);  // 2 s in all
    EXPECT_NEAR(t.position().y, -1.5f, 0.02f);
    EXPECT_NEAR(t.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.05f);
}

TEST_F(BodySync, SceneDataBuildsBodiesWhoseScaleAppliesToShapes) {
    // The floor is a unit box scaled to 10 x 1; the ball's collider sits on a child under the
    // body, which carries it.
    Json scene = Json::parse(R"({"objects": [
      {"name": "Floor", "layer": "Hurdle", "position": [0, -2.5], "scale": [10, 1],
       "components": [{"type": "BoxCollider2D"}]},
      {"name": "Ball", "position": [1, 3, 0],
       "components": [{"type": "Rigidbody2D",
                       "fields": {"bodyType": "Dynamic", "mass": 2, "gravityScale": 1,
                                  "collisionDetectionMode": "Continuous"}}],
       "children": [{"name": "Shell", "scale": [2, 2],
                     "components": [{"type": "CircleCollider2D",
                                     "fields": {"radius": 0.25, "bounciness": 0}}]}]}
    ]})");
    loadSceneObjects(world, scene, "fall.scene.json");
    EXPECT_EQ(physics.bodyCount(), 2u);
    GameObject* ball = world.findPath("Ball");
    ASSERT_NE(ball, nullptr);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    auto* shell = world.findPath("Ball/Shell")->GetComponent<CircleCollider2D>();
    EXPECT_EQ(shell->attachedRigidbody(), rb);
    EXPECT_FLOAT_EQ(rb->mass(), 2.0f);

    frames(150);
    // Scaled radius 0.5 resting on the floor's top at y = -2; the floor spans x -5..5.
    EXPECT_NEAR(ball->transform().position().y, -1.5f, 0.02f);
    Bounds b = shell->bounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-3f);
    EXPECT_NEAR(b.size.x, 1.0f, 1e-4f);
}

TEST_F(BodySync, ColliderOffsetAndRotationFollowTheBody) {
    // A tilted plank falls onto the floor and settles flat; its transform turns with the body.
    wall("Floor", {-10, -3}, {10, -2});
    GameObject& plank = world.CreateGameObject("Plank");
    plank.transform().setPosition({0, 1});
    plank.transform().setRotation(Quaternion::fromZ(20));
    auto& rb = plank.AddComponent<Rigidbody2D>();
    plank.AddComponent<BoxCollider2D>().setSize({4, 0.5f});

    frames(240);
    float angle = std::remainder(plank.transform().angleZ(), 180.0f);
    EXPECT_NEAR(angle, 0.0f, 0.5f);
    EXPECT_NEAR(plank.transform().position().y, -1.75f, 0.03f);
    EXPECT_NEAR(std::remainder(rb.rotation() - plank.transform().angleZ(), 360.0f), 0.0f, 1e-3f);
}

TEST_F(BodySync, MovingTheTransformTeleportsTheBody) {
    Rigidbody2D& rb = ball("Ball", {0, 0});
    rb.setGravityScale(0);
    rb.setVelocity({1, 0});
    frames(6);  // 0.1 s
    float x = rb.transform().position().x;
    EXPECT_GT(x, 0.05f);

    // Game code places the ball elsewhere (as a ball that lands on a target does).
    rb.transform().setPosition({5, 5});
    rb.setVelocity({0, 0});
    RaycastHit2D hit = physics.Raycast({5, 0}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-4f);
    frames(6);
    EXPECT_NEAR(rb.transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(rb.transform().position().y, 5.0f, 1e-5f);
}

TEST_F(BodySync, StaticColliderMovedByGameCodeAndRescaledIsRebuilt) {
    BoxCollider2D& box = wall("Box", {-0.5f, -0.5f}, {0.5f, 0.5f});
    box.transform().setPosition({3, 0});
    EXPECT_NEAR(physics.Raycast({0, 0}, {1, 0}).point.x, 2.5f, 1e-4f);
    box.transform().setLocalScale({4, 1, 1});
    EXPECT_NEAR(physics.Raycast({0, 0}, {1, 0}).point.x, 1.0f, 1e-4f);
    box.setOffset({0.25f, 0});  // scaled with the object: one unit
    EXPECT_NEAR(physics.Raycast({0, 0}, {1, 0}).point.x, 2.0f, 1e-4f);
}

TEST_F(BodySync, KinematicBodyMovesByItsVelocityAndMovePosition) {
    GameObject& go = world.CreateGameObject("Lift");
    auto& rb = go.AddComponent<Rigidbody2D>();
    go.AddComponent<BoxCollider2D>();
    rb.setBodyType(RigidbodyType2D::Kinematic);
    EXPECT_TRUE(rb.isKinematic());
    rb.setVelocity({0, 2});
    frames(30);  // 0.5 s, gravity has no say
    EXPECT_NEAR(go.transform().position().y, 1.0f, 0.05f);

    rb.setVelocity({0, 0});
    rb.MovePosition({1.5f, 1});
    frames(3);  // one physics step
    EXPECT_NEAR(go.transform().position().x, 1.5f, 1e-4f);
    // The move leaves the velocity as it was.
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-6f);
}

TEST_F(BodySync, ForcesAndImpulsesFollowTheSetMass) {
    struct Case {
        ForceMode2D mode;
        float expectedSpeed;
    };
    // Mass 2: an impulse of 10 gives 5 units/s; a force of 10 for one 0.02 s step gives 0.1.
    for (Case c : {Case{ForceMode2D::Impulse, 5.0f}, Case{ForceMode2D::Force, 0.1f}}) {
        Rigidbody2D& rb = ball("Ball", {0, 0});
        rb.setGravityScale(0);
        rb.setMass(2);
        EXPECT_FLOAT_EQ(rb.mass(), 2.0f);
        rb.AddForce({10, 0}, c.mode);
        frames(2);  // the first physics step runs on the second frame
        EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-4f);
        world.Destroy(rb.gameObject());
        frames(1);
    }
}

TEST_F(BodySync, AutoMassFollowsDensityAndArea) {
    GameObject& go = world.CreateGameObject("Crate");
    auto& rb = go.AddComponent<Rigidbody2D>();
    auto& box = go.AddComponent<BoxCollider2D>();
    box.setSize({2, 1});
    rb.setUseAutoMass(true);
    box.setDensity(3);
    EXPECT_NEAR(rb.mass(), 6.0f, 1e-4f);
    rb.setUseAutoMass(false);
    EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
}

TEST_F(BodySync, BodyAddedLaterTakesOverAndGivesBackItsColliders) {
    GameObject& go = world.CreateGameObject("Crate");
    go.transform().setPosition({0, 2});
    auto& box = go.AddComponent<BoxCollider2D>();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(physics.bodyCount(), 1u);

    auto& rb = go.AddComponent<Rigidbody2D>();
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_EQ(physics.bodyCount(), 1u);  // the collider's own static body is gone
    frames(12);
    float fallen = go.transform().position().y;
    EXPECT_LT(fallen, 2.0f);

    // Without the body the collider is static again and stays put.
    rb.setEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_TRUE(box.isAttached());
    EXPECT_EQ(physics.bodyCount(), 1u);
    frames(12);
    EXPECT_FLOAT_EQ(go.transform().position().y, fallen);
}

TEST_F(BodySync, SettingsThatNeedANewBodyKeepItsMotion) {
    Rigidbody2D& rb = ball("Ball", {0, 0});
    rb.setGravityScale(0);
    rb.setVelocity({2, 0});
    frames(3);
    rb.setFreezeRotation(true);
    rb.setDrag(0.5f);
    EXPECT_TRUE(rb.isAttached());
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);
    EXPECT_EQ(physics.bodyCount(), 1u);
    rb.setAngularVelocity(90);
    frames(6);
    EXPECT_NEAR(rb.angularVelocity(), 0.0f, 1e-6f);  // rotation is frozen
    EXPECT_LT(rb.velocity().x, 2.0f);                // and drag slows it
}

TEST_F(BodySync, BadShapesAreRefusedWithALineNamingTheObject) {
    GameObject& room = world.CreateGameObject("Room");
    GameObject& go = world.CreateGameObject("Wall", &room.transform());
    auto& poly = go.AddComponent<PolygonCollider2D>();
    EXPECT_TRUE(poly.isAttached());
    // Concave: the physics world takes convex polygons only.
    poly.setPoints({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}});
    EXPECT_FALSE(poly.isAttached());
    EXPECT_TRUE(logged("Physics: PolygonCollider2D on 'Room/Wall': polygon collider"));
    EXPECT_EQ(physics.bodyCount(), 0u);

    // The same outline as an edge chain is fine.
    auto& edge = go.AddComponent<EdgeCollider2D>();
    edge.setPoints({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}});
    edge.setLoop(true);
    EXPECT_TRUE(edge.isAttached());
    EXPECT_NEAR(physics.Raycast({0.5f, 3}, {0, -1}).point.y, 1.25f, 1e-4f);
}

TEST_F(BodySync, ComponentsWithoutAPhysicsSystemSayWhatIsMissing) {
    World bare;
    std::vector<std::string> lines;
    bare.log().setStderrEnabled(false);
    bare.log().addListener([&](std::string_view line) { lines.emplace_back(line); });
    GameObject& go = bare.CreateGameObject("Lonely");
    auto& rb = go.AddComponent<Rigidbody2D>();
    go.AddComponent<CircleCollider2D>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Rigidbody2D.OnEnable"), std::string::npos);
    EXPECT_NE(lines[0].find("PhysicsSystem"), std::string::npos);
    // Settings still read back.
    rb.setVelocity({1, 2});
    EXPECT_EQ(rb.velocity(), Vector2(1, 2));
}

TEST_F(BodySync, ARayAfterAnyChangeSeesIt) {
    // Rays skip the sync while nothing changed since the last one; each change below must still
    // reach the very next ray. A box on a child of "Holder" stands 3 units along the ray.
    struct Case {
        const char* change;
        std::function<void(GameObject& holder, BoxCollider2D& box)> act;
        float expectedHitX;  // NaN: the ray meets nothing
    };
    const float none = std::nanf("");
    const std::vector<Case> cases = {
        {"nothing", [](GameObject&, BoxCollider2D&) {}, 2.5f},
        {"the parent moved",
         [](GameObject& holder, BoxCollider2D&) {
             holder.transform().setPosition({1, 0, 0});
         },
         3.5f},
        {"the parent scaled",
         [](GameObject& holder, BoxCollider2D&) {
             holder.transform().setLocalScale({2, 2, 1});
         },
         5.0f},
        {"the box re-parented to the root",
         [](GameObject&, BoxCollider2D& box) { box.transform().SetParent(nullptr); }, 2.5f},
        {"the parent hidden", [](GameObject& holder, BoxCollider2D&) { holder.SetActive(false); },
         none},
        {"the collider disabled", [](GameObject&, BoxCollider2D& box) { box.setEnabled(false); },
         none},
        {"the box destroyed this frame",
         [](GameObject&, BoxCollider2D& box) {
             box.gameObject().world().Destroy(box.gameObject());
         },
         none},
        {"the parent destroyed this frame",
         [](GameObject& holder, BoxCollider2D&) { holder.world().Destroy(holder); }, none},
    };
    for (const Case& c : cases) {
        GameObject& holder = world.CreateGameObject(std::string("Holder-") + c.change);
        GameObject& boxObject = world.CreateGameObject("Box", &holder.transform());
        boxObject.transform().setLocalPosition({3, 0, 0});
        auto& box = boxObject.AddComponent<BoxCollider2D>();
        box.setSize({1, 1});
        ASSERT_NEAR(physics.Raycast({0, 0}, {1, 0}).point.x, 2.5f, 1e-4f) << c.change;
        c.act(holder, box);
        RaycastHit2D hit = physics.Raycast({0, 0}, {1, 0});
        if (std::isnan(c.expectedHitX)) {
            EXPECT_FALSE(hit) << c.change;
        } else {
            ASSERT_TRUE(hit) << c.change;
            EXPECT_NEAR(hit.point.x, c.expectedHitX, 1e-4f) << c.change;
        }
        world.Destroy(holder);
        world.Destroy(boxObject);
        frames(1);
    }
}

}  // namespace
}  // namespace physicstest

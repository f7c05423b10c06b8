// The game's queries: ray casts with masks and lengths, the aim line's worked example, camera
// rays through colliders at several depths, and colliders leaving queries at once when their
// object changes layer, hides or is destroyed.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "physics_scene.h"
#include "platform/physics/layers.h"

namespace physicstest {
namespace {

using namespace engine;

using PhysicsQueries = PhysicsScene;

/// Casts one ray from its Update, as the aim line does, and keeps what it met.
class RayProbe : public Component {
  public:
    Vector2 origin{};
    Vector2 direction{1, 0};
    float distance = 100.0f;
    std::uint32_t mask = kDefaultRaycastLayers;
    RaycastHit2D hit;
    void Update() override { hit = physics2D(world()).Raycast(origin, direction, distance, mask); }
};

class RaycastFixture : public PhysicsScene {
  protected:
    RaycastFixture() {
        // Three walls across the x axis: fronts at x = 2.5 (Target), 4.5 (Enemy), 6.5 (Default),
        // and one on "Ignore Raycast" in front of them all.
        wall("Target", {2.5f, -1}, {3.5f, 1}, Layers::kTarget);
        wall("Enemy", {4.5f, -1}, {5.5f, 1}, Layers::kEnemy);
        wall("Default", {6.5f, -1}, {7.5f, 1}, Layers::kDefault);
        wall("Hidden", {1.0f, -1}, {1.5f, 1}, Layers::kIgnoreRaycast);
    }
};

struct RayCase {
    const char* name;
    std::uint32_t mask;
    float distance;
    const char* expected;  // object name, or nullptr for no hit
    float expectedX;
};

class RaycastMasks : public RaycastFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastMasks, NearestHitOnTheMaskWithinTheDistance) {
    const RayCase& c = GetParam();
    GameObject& aimer = world.CreateGameObject("Aimer");
    RayProbe& ray = aimer.AddComponent<RayProbe>();
    ray.distance = c.distance;
    ray.mask = c.mask;
    frames(1);
    if (!c.expected) {
        EXPECT_FALSE(ray.hit) << ray.hit.collider->gameObject().name();
        return;
    }
    ASSERT_TRUE(ray.hit);
    EXPECT_EQ(ray.hit.collider->gameObject().name(), c.expected);
    EXPECT_EQ(ray.hit.transform.get(), &ray.hit.collider->transform());
    EXPECT_NEAR(ray.hit.point.x, c.expectedX, 1e-4f);
    EXPECT_NEAR(ray.hit.distance, c.expectedX, 1e-4f);
    EXPECT_NEAR(ray.hit.normal.x, -1.0f, 1e-5f);
    if (std::isfinite(c.distance)) {
        EXPECT_NEAR(ray.hit.fraction, c.expectedX / c.distance, 1e-5f);
    }
}

constexpr float kInf = std::numeric_limits<float>::infinity();
const Layers kNames;

INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMasks,
    ::testing::Values(
        RayCase{"DefaultMaskSkipsIgnoreRaycast", kDefaultRaycastLayers, 100, "Target", 2.5f},
        RayCase{"EverythingSeesIgnoreRaycast", kAllLayers, 100, "Hidden", 1.0f},
        RayCase{"EnemyAndDefault", kNames.mask({"Enemy", "Default"}), 100, "Enemy", 4.5f},
        RayCase{"DefaultOnly", kNames.mask({"Default"}), 100, "Default", 6.5f},
        RayCase{"Unlimited", kNames.mask({"Default"}), kInf, "Default", 6.5f},
        RayCase{"TooShort", kDefaultRaycastLayers, 2.4f, nullptr, 0},
        RayCase{"JustLongEnough", kDefaultRaycastLayers, 2.6f, "Target", 2.5f},
        RayCase{"NoLayer", 0u, 100, nullptr, 0}, RayCase{"ZeroLength", kAllLayers, 0, nullptr, 0},
        RayCase{"NaNLength", kAllLayers, std::nanf(""), nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastFixture, RaycastAllListsEveryColliderNearestFirst) {
    std::vector<std::string> names;
    for (const RaycastHit2D& h : physics.RaycastAll({0, 0}, {1, 0}, 100, kAllLayers))
        names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Hidden", "Target", "Enemy", "Default"}));
}

TEST_F(PhysicsQueries, WorkedExampleFloorHitAndReflection) {
    wall("Floor", {-100, -3}, {100, -2});
    const float d = 0.70710678f;
    RaycastHit2D hit = physics.Raycast({0, 0}, {d, -d}, 100, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, -2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.distance, 2.828427f, 1e-4f);

    Vector2 r = Vector2::reflect({d, -d}, hit.normal);
    EXPECT_NEAR(r.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(r.y, 0.7071f, 1e-4f);
    // The bounce ray starts just off the floor and sees nothing within half the length.
    Vector2 start = hit.point + r * 0.0001f;
    EXPECT_NEAR(start.x, 2.0000707f, 1e-5f);
    EXPECT_NEAR(start.y, -1.9999293f, 1e-5f);
    EXPECT_FALSE(physics.Raycast(start, r, 50, kAllLayers));
    Vector2 end = hit.point + r * 100.0f;
    EXPECT_NEAR(end.x, 72.71f, 0.01f);
    EXPECT_NEAR(end.y, 68.71f, 0.01f);
}

TEST_F(PhysicsQueries, LayerChangeTakesEffectForRayCastsAtOnce) {
    BoxCollider2D& box = wall("Hurdle", {2, -1}, {3, 1}, Layers::kDefault);
    std::uint32_t targets = layerBit(Layers::kTarget);
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 10, targets));
    box.gameObject().setLayer(Layers::kTarget);
    RaycastHit2D hit = physics.Raycast({0, 0}, {1, 0}, 10, targets);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), &box);
    box.gameObject().setLayer(Layers::kHurdle);
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 10, targets));

    // An out-of-range layer is refused with a line; the collider keeps the layer it had.
    box.gameObject().setLayer(40);
    EXPECT_TRUE(logged("Physics: BoxCollider2D on 'Hurdle': layer 40 is outside 0..31"));
    EXPECT_TRUE(physics.Raycast({0, 0}, {1, 0}, 10, layerBit(Layers::kHurdle)));
}

TEST_F(PhysicsQueries, LayerChangeAlsoChangesContactFiltering) {
    physics.IgnoreLayerCollision(Layers::kDefault, Layers::kEnemy);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::kEnemy, Layers::kDefault));
    BoxCollider2D& floor = wall("Floor", {-5, -3}, {5, -2});
    Rigidbody2D& rb = ball("Ball", {0, 0});
    frames(60);
    EXPECT_NEAR(rb.transform().position().y, -1.5f, 0.02f);
    // The floor moves to a layer the ball ignores: the ball falls through.
    floor.gameObject().setLayer(Layers::kEnemy);
    frames(30);
    EXPECT_LT(rb.transform().position().y, -2.0f);
}

TEST_F(PhysicsQueries, HiddenOrDestroyedCollidersLeaveQueriesAtOnce) {
    BoxCollider2D& box = wall("Wall", {2, -1}, {3, 1});
    GameObject& body = world.CreateGameObject("Body");
    body.transform().setPosition({0, 5});
    Rigidbody2D& rb = body.AddComponent<Rigidbody2D>();
    rb.setBodyType(RigidbodyType2D::Kinematic);
    GameObject& part = world.CreateGameObject("Part", &body.transform());
    part.AddComponent<CircleCollider2D>();

    EXPECT_TRUE(physics.Raycast({0, 0}, {1, 0}));
    box.gameObject().SetActive(false);
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}));
    EXPECT_FALSE(box.isAttached());
    box.gameObject().SetActive(true);
    EXPECT_TRUE(physics.Raycast({0, 0}, {1, 0}));

    // A child collider of a body hides on its own; the body stays.
    EXPECT_TRUE(physics.Raycast({-3, 5}, {1, 0}));
    part.SetActive(false);
    EXPECT_FALSE(physics.Raycast({-3, 5}, {1, 0}));
    EXPECT_TRUE(rb.isAttached());
    part.SetActive(true);
    EXPECT_TRUE(physics.Raycast({-3, 5}, {1, 0}));

    // Destroyed objects are freed at the end of the frame but leave queries now.
    world.Destroy(box.gameObject());
    world.Destroy(body);
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}));
    EXPECT_FALSE(physics.Raycast({-3, 5}, {1, 0}));
    EXPECT_EQ(physics.bodyCount(), 0u);
    frames(1);
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(PhysicsQueries, RayIntersectionMeetsTheNearestDepthAlongTheCameraRay) {
    // Two boxes under the same screen point: the near one at z = -1, the far one at z = 2.
    BoxCollider2D& nearBox = wall("Near", {-1, -1}, {1, 1}, Layers::kTarget);
    nearBox.transform().setPosition({0, 0, -1});
    BoxCollider2D& farBox = wall("Far", {-2, -2}, {2, 2}, Layers::kDefault);
    farBox.transform().setPosition({0, 0, 2});

    struct CameraRay {
        Vector3 origin;
        Vector3 direction;
    };
    CameraRay ray{{0.5f, 0.5f, -10}, {0, 0, 1}};
    RaycastHit2D hit = physics.GetRayIntersection(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), &nearBox);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_EQ(hit.point, Vector2(0.5f, 0.5f));

    // The mask, the reach, and where the point lies decide.
    EXPECT_EQ(physics.GetRayIntersection(ray, kInf, layerBit(Layers::kDefault)).collider.get(),
              &farBox);
    EXPECT_FALSE(physics.GetRayIntersection(ray, 8.0f));
    EXPECT_EQ(physics.GetRayIntersection(CameraRay{{1.5f, 1.5f, -10}, {0, 0, 1}}).collider.get(),
              &farBox);
    EXPECT_FALSE(physics.GetRayIntersection(CameraRay{{0, 0, -10}, {1, 0, 0}}));
    // A slanted ray meets each plane at a different point.
    EXPECT_EQ(physics.GetRayIntersection(Vector3{-10.5f, 0, -10}, Vector3{1, 0, 1}).collider.get(),
              &farBox);

    // The orthographic shorthand and the point query agree.
    EXPECT_EQ(physics.GetRayIntersection(Vector2{0.5f, 0.5f}).collider.get(), &nearBox);
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f}), &nearBox);
    EXPECT_EQ(physics.OverlapPointAll({0.5f, 0.5f}), (std::vector<Collider2D*>{&nearBox, &farBox}));
    EXPECT_EQ(physics.OverlapPoint({5, 5}), nullptr);
    EXPECT_TRUE(farBox.OverlapPoint({1.5f, -1.5f}));
    EXPECT_FALSE(nearBox.OverlapPoint({1.5f, -1.5f}));
}

TEST_F(PhysicsQueries, TriggersAnswerQueriesUnlessTurnedOff) {
    wall("Zone", {2, -1}, {3, 1}).setIsTrigger(true);
    EXPECT_TRUE(physics.Raycast({0, 0}, {1, 0}));
    physics.setQueriesHitTriggers(false);
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}));
    EXPECT_EQ(physics.OverlapPoint({2.5f, 0}), nullptr);
}

TEST_F(PhysicsQueries, DebugDataShowsCollidersAndRecordedRays) {
    wall("Wall", {2, -1}, {3, 1});
    ball("Ball", {0, 3});
    physics.setDebugRecording(true, 8);
    physics.Raycast({0, 0}, {1, 0});
    PhysicsDebugData data = physics.debugData();
    EXPECT_EQ(data.shapes.size(), 2u);
    ASSERT_EQ(data.rays.size(), 1u);
    EXPECT_TRUE(data.rays[0].hit);
    EXPECT_NEAR(data.rays[0].end.x, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace physicstest

/*
 * Drives a World with a physics service and compares each body's motion with values worked out
 * from the step length. The fixture installs the service, builds bodies and ticks the world one
 * step at a time, so what a test sets between ticks is seen by the next step. The other tests
 * build their own World, because they leave the service out, install it after a body exists, or
 * load the body from scene data.
 */
#include "platform/physics3d/physics3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/core_types.h"
#include "platform/data/scene_loader.h"
#include "platform/physics3d/physics3d_types.h"
#include "platform/physics3d/rigidbody.h"

namespace {

using engine::Rigidbody;
using engine::Vector3;

// One physics step per frame: the frame is exactly the step.
constexpr float kStep = 0.02f;

::testing::AssertionResult near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    // The tolerance is inclusive and applies to each axis alone. A NaN makes its comparison false,
    // so it ends in the failure branch.
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

class Physics3DTest : public ::testing::Test {
  protected:
    Physics3DTest() : physics(engine::installPhysics3D(world)) {
        world.log().setStderrEnabled(false);
    }

    Rigidbody& body(Vector3 at, Vector3 velocity = {}) {
        engine::GameObject& go = world.CreateGameObject("Ball");
        go.transform().setPosition(at);
        auto& rb = go.AddComponent<Rigidbody>();
        rb.velocity = velocity;
        return rb;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.tick(kStep);
    }

    // Must stay above physics: members are built in declaration order, and the initialiser of
    // physics needs this world.
    engine::World world;
    engine::Physics3D& physics;
};

TEST_F(Physics3DTest, DefaultGravityIsEarthsAndNonFiniteValuesAreIgnored) {
    EXPECT_EQ(physics.gravity(), (Vector3{0.0f, -9.81f, 0.0f}));
    // One NaN component gets the whole vector refused, so the earlier value, here still the
    // default, stays.
    physics.setGravity({0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f});
    EXPECT_EQ(physics.gravity(), engine::kDefaultGravity3D);
    physics.setGravity({1.0f, -18.0f, 2.0f});
    EXPECT_EQ(engine::gravity3D(world), (Vector3{1.0f, -18.0f, 2.0f}));
    EXPECT_EQ(&engine::installPhysics3D(world), &physics) << "a second install makes no second one";
}

TEST(Physics3DWithout, GravityReadsTheDefaultAndTheAccessorNamesTheMissingService) {
    engine::World world;
    EXPECT_EQ(engine::gravity3D(world), engine::kDefaultGravity3D);
    EXPECT_THROW(engine::physics3D(world), std::logic_error);
}

// Semi-implicit Euler: after n steps v = v0 + g n dt and p = p0 + v0 n dt + g dt^2 n (n + 1) / 2.
TEST_F(Physics3DTest, GravityIntegratesSemiImplicitly) {
    Rigidbody& rb = body({0.0f, 10.0f, 1.0f}, {2.0f, 3.0f, -1.0f});
    const int n = 50;
    steps(n);
    const Vector3 g = physics.gravity();
    // For n = 50, t is 1 s and k is 0.0004 * 50 * 51 / 2 = 0.51, so the expected height is 10 + 3
    // - 9.81 * 0.51, about 7.997. Moving by the old velocity would give 0.49 instead, about 0.2
    // units off.
    const float t = n * kStep;
    const float k = kStep * kStep * n * (n + 1) / 2.0f;
    EXPECT_TRUE(near(rb.velocity, Vector3{2.0f, 3.0f, -1.0f} + g * t, 1e-4f));
    EXPECT_TRUE(
        near(rb.position(), Vector3{0.0f + 2.0f * t, 10.0f + 3.0f * t, 1.0f - t} + g * k, 1e-3f));
}

TEST_F(Physics3DTest, TheFirstStepAlreadyMovesByTheNewVelocity) {
    Rigidbody& rb = body({0.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_TRUE(near(rb.velocity, {0.0f, -9.81f * kStep, 0.0f}));
    // The drop is only about 0.0039; a step that moved before updating the velocity would give
    // zero.
    EXPECT_TRUE(near(rb.position(), {0.0f, -9.81f * kStep * kStep, 0.0f}, 1e-6f));
}

// Rows are filled by position, so swapping two of the adjacent bools would still compile. The name
// becomes the test's suffix and must be unique, without spaces or punctuation.
struct StillCase {
    const char* name;
    bool useGravity;
    bool isKinematic;
    bool componentEnabled;
    bool objectActive;
    Vector3 expectedAfterOneSecond;
};

class Physics3DStill : public Physics3DTest, public ::testing::WithParamInterface<StillCase> {};

// A body with velocity (1, 0, 0) at the origin, one second of steps.
TEST_P(Physics3DStill, OnlyMovingBodiesMove) {
    const StillCase& c = GetParam();
    Rigidbody& rb = body({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    rb.useGravity = c.useGravity;
    rb.isKinematic = c.isKinematic;
    rb.setEnabled(c.componentEnabled);
    rb.gameObject().SetActive(c.objectActive);
    steps(50);
    EXPECT_TRUE(near(rb.position(), c.expectedAfterOneSecond, 1e-3f));
}

// The falling row uses the same sum as above: 0.02 * 0.02 * 50 * 51 / 2 = 0.51, which is 1.02 / 2,
// so y ends near -5.003. The rows that stay have gravity on as well as a velocity, so either one
// acting would show.
INSTANTIATE_TEST_SUITE_P(
    Bodies, Physics3DStill,
    ::testing::Values(StillCase{"GravityOffFliesStraight", false, false, true, true, {1, 0, 0}},
                      StillCase{
                          "GravityOnFalls", true, false, true, true, {1, -9.81f * 1.02f / 2.0f, 0}},
                      StillCase{"KinematicStays", true, true, true, true, {0, 0, 0}},
                      StillCase{"DisabledStays", true, false, false, true, {0, 0, 0}},
                      StillCase{"InactiveStays", true, false, true, false, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics3DTest, AKinematicBodyKeepsItsVelocityAndMovesOnlyByGameCode) {
    Rigidbody& rb = body({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    rb.isKinematic = true;
    steps(10);
    EXPECT_EQ(rb.velocity, (Vector3{1.0f, 0.0f, 0.0f}));
    rb.setPosition({4.0f, 5.0f, 6.0f});
    steps(1);
    // Exact equality: a step that used the kept velocity would have moved x to 4.02.
    EXPECT_EQ(rb.position(), (Vector3{4.0f, 5.0f, 6.0f}));
}

TEST_F(Physics3DTest, AForceActsThroughOneStepDividedByMass) {
    Rigidbody& rb = body({0.0f, 0.0f, 0.0f});
    rb.useGravity = false;
    rb.mass = 2.0f;
    rb.AddForce({10.0f, 0.0f, 0.0f});
    // Forces add up until the next step: 20 divided by mass 2 is 10, and over 0.02 s that gives
    // 0.2.
    rb.AddForce({10.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_TRUE(near(rb.velocity, {20.0f / 2.0f * kStep, 0.0f, 0.0f}));
    EXPECT_EQ(rb.pendingForce(), Vector3{});
    steps(1);
    EXPECT_TRUE(near(rb.velocity, {0.2f, 0.0f, 0.0f})) << "the force is gone after its step";
}

TEST_F(Physics3DTest, GravityChangesApplyFromTheNextStep) {
    Rigidbody& rb = body({0.0f, 0.0f, 0.0f});
    steps(1);
    physics.setGravity({0.0f, 0.0f, 0.0f});
    // A copy, since rb.velocity is the live field that the next steps could change.
    Vector3 v = rb.velocity;
    steps(5);
    EXPECT_EQ(rb.velocity, v);
}

TEST(Physics3DAdoption, BodiesMadeBeforeTheServiceTakePartAndFreedOnesLeave) {
    engine::World world;
    engine::GameObject& early = world.CreateGameObject("Early");
    auto& rb = early.AddComponent<Rigidbody>();
    engine::Physics3D& physics = engine::installPhysics3D(world);
    EXPECT_EQ(physics.bodyCount(), 1u);
    world.tick(kStep);
    EXPECT_LT(rb.position().y, 0.0f);
    world.Destroy(early);
    // The count is read after two ticks, so the test does not fix which one drops the body. rb
    // must not be used once its object is destroyed.
    world.tick(kStep);
    world.tick(kStep);
    EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST(Physics3DScene, ARigidbodyLoadsItsFieldsFromSceneData) {
    engine::registerCoreTypes();
    engine::registerPhysics3DTypes();
    engine::World world;
    engine::installPhysics3D(world);
    auto roots = engine::loadSceneObjects(world, nlohmann::json::parse(R"({"objects": [
      {"name": "Ball", "position": [1, 2, 3], "components": [{"type": "Rigidbody",
        "fields": {"velocity": [0, 4, 0], "useGravity": false, "mass": 3, "isKinematic": false}}]}
    ]})"),
                                          "physics3d test scene");
    ASSERT_EQ(roots.size(), 1u);
    auto* rb = roots[0]->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->velocity, (Vector3{0.0f, 4.0f, 0.0f}));
    EXPECT_FALSE(rb->useGravity);
    EXPECT_EQ(rb->mass, 3.0f);
    world.tick(kStep);
    // With gravity off and no force the mass plays no part: y becomes 2 + 4 * 0.02 = 2.08.
    EXPECT_TRUE(near(rb->position(), {1.0f, 2.0f + 4.0f * kStep, 3.0f}));
}

}  // namespace

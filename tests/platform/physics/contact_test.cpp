// Contacts: what is delivered (trigger or collision, by trigger flags and the layer matrix), what
// an event carries, that handlers may destroy bodies while going through the list, and that layer
// changes and restitution act as expected in the next steps.

#include <cmath>
#include <string>
#include <vector>

#include "physics_test_support.h"

namespace engine {
namespace {

using physics_test::addBall;
using physics_test::addStatic;
using physics_test::addWall;
using physics_test::expectNear;
using physics_test::stepMany;

enum class Expect { None, Trigger, Collision };

struct DeliveryCase {
    const char* label;
    bool ballTrigger;
    bool wallTrigger;
    int ballLayer;
    int wallLayer;
    std::vector<std::pair<int, int>> ignoredPairs;
    Expect expect;
};

class Delivery : public ::testing::TestWithParam<DeliveryCase> {};

// A ball flies at 5 units/s into a wall 1.5 units ahead, with no gravity.
TEST_P(Delivery, ByTriggerFlagsAndLayerMatrix) {
    const DeliveryCase& c = GetParam();
    PhysicsWorld world({0, 0});
    for (auto [a, b] : c.ignoredPairs) ASSERT_TRUE(world.setLayerCollision(a, b, false));
    ColliderId wall = addWall(world, {2, -1}, {3, 1},
                              {.isTrigger = c.wallTrigger, .layer = c.wallLayer, .userValue = 2});
    BodyId ball = addBall(world, {0, 0}, 0.5f, {.linearVelocity = {5, 0}},
                          {.isTrigger = c.ballTrigger, .layer = c.ballLayer, .userValue = 1});

    std::vector<ContactEvent> events;
    for (int i = 0; i < 50; ++i) {
        world.step(0.02f);
        for (const ContactEvent& e : world.takeContactEvents()) events.push_back(e);
    }
    if (c.expect == Expect::None) {
        EXPECT_TRUE(events.empty());
    } else {
        ASSERT_EQ(events.size(), 1u) << "one event per pair that starts touching";
        const ContactEvent& e = events[0];
        EXPECT_EQ(e.isTrigger, c.expect == Expect::Trigger);
        const bool ballIsA = e.colliderA == world.colliders(ball).front();
        EXPECT_EQ(ballIsA ? e.colliderB : e.colliderA, wall);
        EXPECT_EQ(ballIsA ? e.userValueA : e.userValueB, 1u);
        EXPECT_EQ(ballIsA ? e.userValueB : e.userValueA, 2u);
        EXPECT_EQ(ballIsA ? e.bodyA : e.bodyB, ball);
    }
    if (c.expect == Expect::Collision) {
        EXPECT_LT(world.position(ball).x, 2.0f) << "a solid wall stops the ball";
    } else {
        EXPECT_GT(world.position(ball).x, 3.5f) << "triggers and ignored pairs let it through";
    }
}

const DeliveryCase kDeliveryCases[] = {
    {"solid_on_solid", false, false, 0, 0, {}, Expect::Collision},
    {"trigger_ball", true, false, 0, 0, {}, Expect::Trigger},
    {"trigger_wall", false, true, 0, 0, {}, Expect::Trigger},
    {"both_triggers", true, true, 0, 0, {}, Expect::Trigger},
    {"ignored_pair", false, false, 8, 9, {{8, 9}}, Expect::None},
    {"ignored_pair_reversed", false, false, 9, 8, {{8, 9}}, Expect::None},
    {"ignored_pair_with_trigger", false, true, 8, 9, {{9, 8}}, Expect::None},
    {"other_pair_ignored", false, false, 8, 9, {{8, 10}, {9, 9}}, Expect::Collision},
    {"same_layer_ignored", false, false, 31, 31, {{31, 31}}, Expect::None},
};

INSTANTIATE_TEST_SUITE_P(Cases, Delivery, ::testing::ValuesIn(kDeliveryCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Contacts, CollisionCarriesPointsNormalAndApproachVelocity) {
    PhysicsWorld world({0, 0});
    addWall(world, {2, -1}, {3, 1});
    BodyId ball = addBall(world, {0, 0.25f}, 0.5f, {.linearVelocity = {4, 0}});
    std::vector<ContactEvent> events;
    for (int i = 0; i < 50 && events.empty(); ++i) {
        world.step(0.02f);
        events = world.takeContactEvents();
    }
    ASSERT_EQ(events.size(), 1u);
    const ContactEvent& e = events[0];
    ASSERT_FALSE(e.isTrigger);
    ASSERT_EQ(e.pointCount, 1);
    EXPECT_NEAR(e.points[0].x, 2.0f, 0.02f) << "on the wall's face";
    EXPECT_NEAR(e.points[0].y, 0.25f, 0.02f);
    const bool ballIsA = e.bodyA == ball;
    // The normal points from A to B, and B approaches A against it.
    expectNear(e.normal, ballIsA ? Vector2{1, 0} : Vector2{-1, 0}, 1e-4f);
    expectNear(e.relativeVelocity, ballIsA ? Vector2{-4, 0} : Vector2{4, 0}, 1e-3f);
    EXPECT_TRUE(world.takeContactEvents().empty()) << "taking empties the list";
}

TEST(Contacts, OneEventWhileAChainPairKeepsTouching) {
    // A ball rolls along a floor of many chain segments: one collision for the pair, not one per
    // segment; leaving it and landing again is a new contact.
    PhysicsWorld world;
    std::vector<Vector2> points;
    for (int i = 0; i <= 40; ++i) points.push_back({static_cast<float>(i) * 0.5f - 10, 0});
    ColliderId floor = addStatic(world, {}, EdgeChainShape{.vertices = points});
    BodyId ball = addBall(world, {-9.5f, 0.5f}, 0.5f, {.linearVelocity = {4, 0}});
    int floorEvents = 0;
    for (int i = 0; i < 150; ++i) {
        world.step(0.02f);
        for (const ContactEvent& e : world.takeContactEvents()) {
            floorEvents += (e.colliderA == floor || e.colliderB == floor) ? 1 : 0;
        }
    }
    ASSERT_GT(world.position(ball).x, -5.0f) << "the ball rolled across several segments";
    EXPECT_EQ(floorEvents, 1);
    world.setPosition(ball, {world.position(ball).x, 3});
    stepMany(world, 50);
    EXPECT_EQ(world.takeContactEvents().size(), 1u);
}

TEST(Contacts, HandlersMayDestroyBodiesWhileGoingThroughTheList) {
    PhysicsWorld world;
    // Balls dropped into a V: each touches both slopes in the same step, so each ball is named by
    // two events, and the floor by many.
    ColliderId leftSlope = addStatic(world, {}, BoxShape{.size = {4, 0.2f}, .angleDeg = -45});
    ColliderId rightSlope =
        addStatic(world, {2.8f, 0}, BoxShape{.size = {4, 0.2f}, .angleDeg = 45});
    std::vector<BodyId> balls;
    for (int i = 0; i < 4; ++i) {
        balls.push_back(addBall(
            world, {1.4f + static_cast<float>(i) * 0.01f, 1.5f + static_cast<float>(i) * 1.5f},
            0.5f, {}, {.userValue = static_cast<std::uint64_t>(100 + i)}));
    }
    std::vector<ContactEvent> events;
    for (int i = 0; i < 200; ++i) {
        world.step(0.02f);
        for (const ContactEvent& e : world.takeContactEvents()) events.push_back(e);
    }
    ASSERT_GE(events.size(), 6u);

    int handled = 0;
    int staleSeen = 0;
    for (const ContactEvent& e : events) {
        for (BodyId b : {e.bodyA, e.bodyB}) {
            if (!world.isValid(b)) {
                ++staleSeen;
                // Destroyed earlier in this loop: calls are harmless no-ops.
                EXPECT_EQ(world.position(b), Vector2{});
                world.applyLinearImpulse(b, {1, 1});
                world.destroyBody(b);
                continue;
            }
            if (world.bodyType(b) == BodyType::Dynamic) {
                world.destroyBody(b);
                // A new body may take the freed slot; the event's handle must not reach it.
                BodyId fresh = addBall(world, {50, 50}, 0.1f, {.gravityScale = 0});
                EXPECT_FALSE(world.isValid(b));
                EXPECT_TRUE(world.isValid(fresh));
            }
        }
        EXPECT_GE(e.userValueA + e.userValueB, 100u) << "user values outlive the bodies";
        ++handled;
    }
    EXPECT_EQ(handled, static_cast<int>(events.size()));
    EXPECT_GT(staleSeen, 0) << "later events named bodies destroyed by earlier handlers";
    for (BodyId b : balls) EXPECT_FALSE(world.isValid(b));
    world.destroyBody(world.body(leftSlope));
    stepMany(world, 20);
    world.takeContactEvents();
    EXPECT_TRUE(world.isValid(rightSlope));
    EXPECT_FALSE(world.isValid(leftSlope));
}

TEST(Contacts, LayerChangeActsInTheNextStep) {
    PhysicsWorld world;
    world.setLayerCollision(Layers::kDefault, 12, false);
    ColliderId floor = addWall(world, {-5, -1}, {5, 0});
    BodyId resting = addBall(world, {0, 0.5f}, 0.5f);
    stepMany(world, 100);
    ASSERT_NEAR(world.position(resting).y, 0.5f, 0.02f);
    ASSERT_FALSE(world.isAwake(resting)) << "the ball is asleep on the floor";
    world.takeContactEvents();

    // The floor moves to a layer the ball ignores: the ball falls at once, though it slept.
    ASSERT_TRUE(world.setLayer(floor, 12));
    world.wake(resting);
    stepMany(world, 50);
    EXPECT_LT(world.position(resting).y, -2.0f) << "fell through and clear of the floor";

    // Back on Default: the next ball lands on it again and its contact is reported.
    ASSERT_TRUE(world.setLayer(floor, Layers::kDefault));
    BodyId next = addBall(world, {3, 2}, 0.5f);
    stepMany(world, 100);
    EXPECT_NEAR(world.position(next).y, 0.5f, 0.02f);
    EXPECT_EQ(world.takeContactEvents().size(), 1u);

    // Changing the matrix itself re-filters touching pairs just the same.
    ASSERT_TRUE(world.setLayerCollision(Layers::kDefault, Layers::kDefault, false));
    world.wake(next);
    stepMany(world, 25);
    EXPECT_LT(world.position(next).y, -0.5f);
    EXPECT_FALSE(world.layerMatrix().collides(0, 0));
}

TEST(Contacts, OneSidedChainsCollideFromTheirRightOnly) {
    struct Case {
        bool oneSided;
        float startY;  // above (+) or below (-) the chain at y = 0
        bool blocked;
    };
    const Case cases[] = {{true, 2, true}, {true, -2, false}, {false, 2, true}, {false, -2, true}};
    for (const Case& c : cases) {
        PhysicsWorld world({0, 0});
        // Walking -x, the right-hand side is +y.
        addStatic(world, {},
                  EdgeChainShape{.vertices = {{5, 0}, {0, 0}, {-5, 0}}, .oneSided = c.oneSided});
        BodyId ball = addBall(world, {0.3f, c.startY}, 0.5f,
                              {.linearVelocity = {0, c.startY > 0 ? -5.0f : 5.0f}});
        stepMany(world, 50);
        const bool crossed = (world.position(ball).y > 0) != (c.startY > 0);
        EXPECT_EQ(!crossed, c.blocked) << "oneSided " << c.oneSided << " from y " << c.startY;
    }
}

TEST(Contacts, OpenChainEndsAreSolid) {
    // A ball flying along the line of an open chain meets its end point, from either end.
    for (bool oneSided : {false, true}) {
        for (float from : {-3.0f, 3.0f}) {
            PhysicsWorld world({0, 0});
            addStatic(world, {},
                      EdgeChainShape{.vertices = {{-1, 0}, {0, 0}, {1, 0}}, .oneSided = oneSided});
            BodyId ball = addBall(world, {from, 0}, 0.5f, {.linearVelocity = {-from, 0}});
            stepMany(world, 100);
            EXPECT_NEAR(std::fabs(world.position(ball).x), 1.5f, 0.02f)
                << "oneSided " << oneSided << " from x " << from;
            EXPECT_EQ(world.takeContactEvents().size(), 1u);
        }
    }
}

TEST(Contacts, RestitutionOneKeepsTheSpeed) {
    struct Case {
        float speed;
        Vector2 direction;
        float bounciness;
        float expectedRatio;
    };
    const Case cases[] = {
        {5, {1, 0}, 1, 1},       {2, {1, 0}, 1, 1},
        {12, {1, 0}, 1, 1},      {5, {1, 1}, 1, 1},  // glancing, frictionless
        {5, {1, 0}, 0.5f, 0.5f}, {5, {1, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " bounciness " << c.bounciness);
        PhysicsWorld world({0, 0});
        addWall(world, {3, -10}, {4, 10}, {.friction = 0});
        const Vector2 v = c.direction.normalized() * c.speed;
        BodyId ball = addBall(world, {0, 0}, 0.5f, {.linearVelocity = v, .angularDamping = 0},
                              {.friction = 0, .bounciness = c.bounciness});
        stepMany(world, 100);
        const Vector2 after = world.linearVelocity(ball);
        EXPECT_NEAR(after.x, -v.x * c.expectedRatio, 0.01f * c.speed);
        EXPECT_NEAR(after.y, v.y, 0.01f * c.speed) << "no friction: the tangent part stays";
    }
}

}  // namespace
}  // namespace engine

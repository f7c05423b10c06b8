// Bodies: handle validity, the values a body reads back, impulses, gravity and stepping input.

#include <cmath>
#include <limits>

#include "physics_test_support.h"

namespace engine {
namespace {

using physics_test::addBall;
using physics_test::addWall;
using physics_test::expectNear;
using physics_test::stepMany;

// Drives a PhysicsWorld through body handles and checks what it reads back after setters, impulses
// and steps. Each test builds its own world, and 50 calls of the step helper make one second,
// which the expected speeds and positions rely on. Dead handles read as zero values and ignore
// writes, and non-finite input leaves the old state in place. Angles and spins are in degrees at
// this interface, so results worked out in radians are converted first.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A handle is a slot index plus a generation. The test frees a slot, lets a new ball take it,
// writes through the old handle and then checks that the new ball kept its own values.
TEST(Bodies, DestroyedHandlesReadAsDestroyedAndDoNothing) {
    PhysicsWorld world;
    BodyId ball = addBall(world, {1, 2}, 0.5f, {.gravityScale = 0.5f, .userValue = 42});
    ColliderId collider = world.colliders(ball).front();
    world.destroyBody(ball);
    world.destroyBody(ball);  // twice is harmless

    EXPECT_FALSE(world.isValid(ball));
    EXPECT_FALSE(world.isValid(collider));
    EXPECT_EQ(world.bodyCount(), 0u);
    // A new body takes the freed slot; the old handle must not reach it.
    BodyId next = addBall(world, {5, 5}, 0.5f, {.userValue = 7});
    // The index has to be equal here, or the checks below would pass without the generation ever
    // being what tells the two handles apart.
    EXPECT_EQ(next.index, ball.index);
    EXPECT_NE(next.generation, ball.generation);
    ColliderId nextCollider = world.colliders(next).front();
    EXPECT_EQ(nextCollider.index, collider.index);

    // Covers both kinds of dead handle: one whose body was destroyed and a default one that never
    // had a body.
    for (BodyId stale : {ball, BodyId{}}) {
        EXPECT_FALSE(world.isValid(stale));
        EXPECT_EQ(world.position(stale), Vector2{});
        EXPECT_EQ(world.linearVelocity(stale), Vector2{});
        EXPECT_EQ(world.angle(stale), 0.0f);
        EXPECT_EQ(world.mass(stale), 0.0f);
        EXPECT_EQ(world.gravityScale(stale), 0.0f);
        EXPECT_EQ(world.userValue(stale), 0u);
        EXPECT_FALSE(world.isAwake(stale));
        EXPECT_FALSE(world.isEnabled(stale));
        EXPECT_TRUE(world.colliders(stale).empty());
        world.setPosition(stale, {9, 9});
        world.setLinearVelocity(stale, {9, 9});
        world.applyLinearImpulse(stale, {9, 9});
        // 99 differs from the new ball's 7, so a write that slipped through to the reused slot
        // would be seen at the end.
        world.setUserValue(stale, 99);
        world.setEnabled(stale, false);
    }
    // The old collider's slot is taken again as well, so its handle is also rejected by generation
    // and not by an empty slot.
    EXPECT_FALSE(world.isValid(collider));
    EXPECT_EQ(world.userValue(collider), 0u);
    EXPECT_EQ(world.body(collider), BodyId{});
    EXPECT_FALSE(world.setLayer(collider, 3));
    world.destroyCollider(collider);

    // The new body was not touched through the stale handles.
    expectNear(world.position(next), {5, 5}, 0);
    EXPECT_EQ(world.linearVelocity(next), Vector2{});
    EXPECT_EQ(world.userValue(next), 7u);
    EXPECT_TRUE(world.isEnabled(next));
    EXPECT_TRUE(world.isValid(nextCollider));
    EXPECT_EQ(world.body(nextCollider), next);
}

TEST(Bodies, DefinitionValuesReadBackInDegrees) {
    PhysicsWorld world;
    auto id = world.createBody({.type = BodyType::Kinematic,
                                .position = {3, -4},
                                .angleDeg = 45,
                                .linearVelocity = {1, 2},
                                .angularVelocityDeg = 90,
                                .gravityScale = 0,
                                .depth = -2,
                                .userValue = 0xffff'ffff'ffffull});
    ASSERT_TRUE(id);
    EXPECT_EQ(world.bodyType(*id), BodyType::Kinematic);
    expectNear(world.position(*id), {3, -4}, 1e-6f);
    EXPECT_NEAR(world.angle(*id), 45.0f, 1e-4f);
    expectNear(world.linearVelocity(*id), {1, 2}, 1e-6f);
    EXPECT_NEAR(world.angularVelocity(*id), 90.0f, 1e-4f);
    EXPECT_EQ(world.gravityScale(*id), 0.0f);
    EXPECT_EQ(world.depth(*id), -2.0f);
    // The value fills 48 bits; a 32-bit field on the way would give back only 0xffffffff.
    EXPECT_EQ(world.userValue(*id), 0xffff'ffff'ffffull);

    // A kinematic body moves by its velocity alone: half a second turns it 45 more degrees.
    stepMany(world, 25);
    // 25 steps are 0.5 s, so (3, -4) moving at (1, 2) per second arrives at (3.5, -3).
    expectNear(world.position(*id), {3.5f, -3}, 1e-4f);
    EXPECT_NEAR(world.angle(*id), 90.0f, 1e-3f);

    world.setAngle(*id, -30);
    EXPECT_NEAR(world.angle(*id), -30.0f, 1e-4f);
    world.setAngularVelocity(*id, -180);
    EXPECT_NEAR(world.angularVelocity(*id), -180.0f, 1e-3f);
    world.setBodyType(*id, BodyType::Dynamic);
    EXPECT_EQ(world.bodyType(*id), BodyType::Dynamic);
}

TEST(Bodies, NonFiniteValuesAreRefused) {
    PhysicsWorld world;
    // Each definition has a single bad field. The damping of -1 is finite but still refused, as
    // negative.
    EXPECT_FALSE(world.createBody({.position = {kNaN, 0}}).has_value());
    EXPECT_FALSE(world.createBody({.angleDeg = kInf}).has_value());
    EXPECT_FALSE(world.createBody({.linearDamping = -1}).has_value());
    auto bad = world.createBody({.linearVelocity = {0, kInf}});
    ASSERT_FALSE(bad.has_value());
    EXPECT_NE(bad.error().find("finite"), std::string::npos);

    // With no gravity on the ball nothing should move it, so any change seen at the end comes from
    // a value that ought to have been refused.
    BodyId ball = addBall(world, {0, 0}, 0.5f, {.gravityScale = 0});
    world.setPosition(ball, {kNaN, 1});
    world.setLinearVelocity(ball, {kInf, 0});
    world.applyLinearImpulse(ball, {kNaN, kNaN});
    // Here the impulse itself is finite and only the point is not; that is enough to drop the
    // whole call.
    world.applyLinearImpulseAtPoint(ball, {1, 0}, {kInf, 0});
    world.applyAngularImpulse(ball, kNaN);
    world.setAngle(ball, kNaN);
    world.setGravityScale(ball, kInf);
    world.setGravity({kNaN, 0});
    // None of these step lengths may change the ball. The three ordinary steps after them would
    // spread a NaN stored earlier into the position or velocity.
    for (float dt : {kNaN, kInf, 0.0f, -0.02f}) world.step(dt);
    stepMany(world, 3);
    expectNear(world.position(ball), {0, 0}, 0);
    EXPECT_EQ(world.linearVelocity(ball), Vector2{});
    EXPECT_EQ(world.angularVelocity(ball), 0.0f);
    EXPECT_EQ(world.gravityScale(ball), 0.0f);
    // A vector with one bad component is refused whole: the finite y of 0 is not taken over
    // either.
    EXPECT_EQ(world.gravity(), kDefaultGravity);
}

TEST(Bodies, ImpulsesChangeMomentum) {
    PhysicsWorld world({0, 0});
    BodyId ball = addBall(world, {0, 0}, 1.0f, {.angularDamping = 0}, {.density = 2});
    const float m = world.mass(ball);
    // Disc area times density: pi * 1 * 1 * 2, about 6.283.
    ASSERT_NEAR(m, 2 * kPi, 1e-4f);
    world.applyLinearImpulse(ball, {3, -1});
    // An impulse acts at once, without a step: (3, -1) / 6.283 is about (0.477, -0.159).
    expectNear(world.linearVelocity(ball), Vector2{3, -1} / m, 1e-5f);
    EXPECT_EQ(world.angularVelocity(ball), 0.0f);

    // Off the centre the same push also spins the ball: counter-clockwise for a push along +x
    // below the centre.
    world.setLinearVelocity(ball, {});
    world.applyLinearImpulseAtPoint(ball, {1, 0}, {0, -1});
    expectNear(world.linearVelocity(ball), Vector2{1, 0} / m, 1e-5f);
    const float inertia = 0.5f * m * 1.0f;  // solid disc
    // The arm (0, -1) crossed with the push (1, 0) gives an angular impulse of +1. The inertia is
    // 0.5 * 6.283 = 3.142, so the spin is 0.318 radians or about 18.2 degrees per second.
    EXPECT_NEAR(world.angularVelocity(ball), (1.0f / inertia) * kRadToDeg, 1e-2f);

    // Impulses add to the present spin, so it is cleared to measure the next one alone.
    world.setAngularVelocity(ball, 0);
    world.applyAngularImpulse(ball, -2);
    EXPECT_NEAR(world.angularVelocity(ball), (-2.0f / inertia) * kRadToDeg, 1e-2f);
}

TEST(Bodies, GravityAndGravityScale) {
    PhysicsWorld world;
    EXPECT_EQ(world.gravity(), Vector2(0, -9.81f));
    BodyId falling = addBall(world, {0, 0}, 0.5f);
    BodyId floating = addBall(world, {5, 0}, 0.5f, {.gravityScale = 0});
    BodyId doubled = addBall(world, {10, 0}, 0.5f, {.gravityScale = 2});
    stepMany(world, 50);  // one second
    // Speed after one second is gravity times scale: -9.81 for scale 1 and -19.62 for scale 2.
    EXPECT_NEAR(world.linearVelocity(falling).y, -9.81f, 1e-3f);
    EXPECT_EQ(world.linearVelocity(floating), Vector2{});
    EXPECT_NEAR(world.linearVelocity(doubled).y, -19.62f, 2e-3f);

    world.setGravity({1, 0});
    // The floating ball has been at rest for a whole second by now and must still answer to the
    // new gravity and scale, even if it has fallen asleep.
    world.setGravityScale(floating, 1);
    stepMany(world, 50);
    EXPECT_NEAR(world.linearVelocity(floating).x, 1.0f, 1e-3f);
    // The new gravity has no y part, so the fall speed gained in the first second stays as it was.
    EXPECT_NEAR(world.linearVelocity(falling).y, -9.81f, 1e-3f);
}

TEST(Bodies, SleepingBodyWakesWhenAskedOrMoved) {
    PhysicsWorld world;
    addWall(world, {-5, -1}, {5, 0});
    // The centre is one radius above the floor's top at y = 0, so the ball starts in contact and
    // can settle straight away. The 200 steps give it four seconds.
    BodyId ball = addBall(world, {0, 0.5f}, 0.5f);
    stepMany(world, 200);
    ASSERT_FALSE(world.isAwake(ball)) << "a ball resting on the floor falls asleep";
    world.wake(ball);
    EXPECT_TRUE(world.isAwake(ball));
    stepMany(world, 200);
    ASSERT_FALSE(world.isAwake(ball));
    world.setPosition(ball, {0, 3});
    EXPECT_TRUE(world.isAwake(ball)) << "a moved body must fall again";
    stepMany(world, 10);
    EXPECT_LT(world.position(ball).y, 3.0f);
}

TEST(Bodies, DisabledBodiesTakeNoPart) {
    PhysicsWorld world;
    ColliderId floor = addWall(world, {-5, -1}, {5, 0});
    BodyId floorBody = world.body(floor);
    world.setEnabled(floorBody, false);
    EXPECT_FALSE(world.isEnabled(floorBody));
    // The ray runs from y = 5 down to y = -5 and would cross the floor; the point tested next lies
    // in the middle of it.
    EXPECT_FALSE(world.rayCast({0, 5}, {0, -1}, 10, kAllLayers).has_value());
    EXPECT_FALSE(world.overlapPoint({0, -0.5f}, kAllLayers).has_value());
    BodyId ball = addBall(world, {0, 1}, 0.5f);
    stepMany(world, 50);
    // One second of free fall is about 5 units, which takes the ball from y = 1 to about -4, well
    // below the floor's underside at -1.
    EXPECT_LT(world.position(ball).y, -1.0f) << "the ball falls through a disabled floor";
    EXPECT_TRUE(world.takeContactEvents().empty());

    world.setEnabled(floorBody, true);
    // The same ray as before now hits, so enabling brings the existing collider back into queries
    // without creating it again.
    EXPECT_TRUE(world.rayCast({0, 5}, {0, -1}, 10, kAllLayers).has_value());
}

}  // namespace
}  // namespace engine

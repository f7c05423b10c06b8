// Collider creation: bad shapes and materials are refused with a clear message instead of reaching
// Box2D (whose checks abort), and good ones get the material, mass and outline asked for.

#include <cmath>
#include <limits>
#include <string>

#include "physics_test_support.h"

namespace engine {
namespace {

using physics_test::addStatic;
using physics_test::expectNear;

// Hands shapes and collider definitions to validateShape and PhysicsWorld::createCollider and
// checks both outcomes. Bad input must come back as an error text naming the problem, with nothing
// added to the body; good input must give a collider whose material, mass and debug outline can be
// read back. The bad shapes sit in a table that runs as one named test per row, while the other
// tests build their own world and use plain loops or single cases.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One row of the table. The label becomes part of a test name, so it must be unique and hold only
// letters, digits and underscores, as GoogleTest requires.
struct BadShape {
    const char* label;
    ColliderShape shape;
    const char* message;  // a part of the error text
};

// Adds nothing to the parameterised base; the world is made inside the test body, so rows share no
// state.
class BadShapes : public ::testing::TestWithParam<BadShape> {};

// Asks validateShape first, then createCollider with the same shape, and wants the very same text
// from both. A rule kept in only one of the two would show up here. The body must own no collider
// after the refusal.
TEST_P(BadShapes, AreRefusedWithAMessage) {
    const BadShape& c = GetParam();
    auto checked = validateShape(c.shape);
    ASSERT_FALSE(checked.has_value());
    EXPECT_NE(checked.error().find(c.message), std::string::npos) << checked.error();

    PhysicsWorld world;
    auto body = world.createBody({});
    ASSERT_TRUE(body);
    auto collider = world.createCollider(*body, c.shape);
    ASSERT_FALSE(collider.has_value());
    EXPECT_EQ(collider.error(), checked.error());
    EXPECT_TRUE(world.colliders(*body).empty());
}

// Most rows break a single rule. In the duplicate polygon, vertices 1 and 2 are only 0.001 apart.
// The concave one is dented at (1, 0.5) between two top corners. The star visits five points so
// that its edges cross: every corner turns the same way, so looking at turn directions alone would
// take it for convex. In the last row the short segment is the closing one, from vertex 3 back to
// vertex 0, which exists only because the chain is looped.
const BadShape kBadShapes[] = {
    {"box_zero_width", BoxShape{.size = {0, 1}}, "box collider: size (0, 1)"},
    {"box_negative", BoxShape{.size = {-1, 1}}, "at least"},
    {"box_nan_offset", BoxShape{.offset = {kNaN, 0}}, "finite"},
    {"box_inf_angle", BoxShape{.angleDeg = kInf}, "finite"},
    {"circle_zero", CircleShape{.radius = 0}, "circle collider: radius 0"},
    {"circle_nan", CircleShape{.radius = kNaN}, "finite"},
    {"polygon_two_points", PolygonShape{{{0, 0}, {1, 0}}}, "polygon collider: 2 vertices"},
    {"polygon_nine_points",
     PolygonShape{{{1, 0},
                   {0.77f, 0.64f},
                   {0.17f, 0.98f},
                   {-0.5f, 0.87f},
                   {-0.94f, 0.34f},
                   {-0.94f, -0.34f},
                   {-0.5f, -0.87f},
                   {0.17f, -0.98f},
                   {0.77f, -0.64f}}},
     "9 vertices, needs 3 to 8"},
    {"polygon_duplicate", PolygonShape{{{0, 0}, {1, 0}, {1, 0.001f}, {0, 1}}},
     "vertices 1 and 2 are closer"},
    {"polygon_collinear", PolygonShape{{{0, 0}, {1, 1}, {2, 2}}}, "no area"},
    {"polygon_concave", PolygonShape{{{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}}, "not convex"},
    {"polygon_star",
     PolygonShape{
         {{0, 1}, {-0.588f, -0.809f}, {0.951f, 0.309f}, {-0.951f, 0.309f}, {0.588f, -0.809f}}},
     "not convex"},
    {"polygon_nan", PolygonShape{{{0, 0}, {1, kNaN}, {0, 1}}}, "vertex 1 is not a finite"},
    {"chain_one_point", EdgeChainShape{.vertices = {{0, 0}}}, "an open chain needs at least 2"},
    {"loop_two_points", EdgeChainShape{.vertices = {{0, 0}, {1, 0}}, .loop = true},
     "a looped chain needs at least 3"},
    {"chain_zero_segment", EdgeChainShape{.vertices = {{0, 0}, {1, 0}, {1, 0}, {2, 0}}},
     "vertices 1 and 2 are closer"},
    {"loop_closing_segment_zero",
     EdgeChainShape{.vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 0.001f}}, .loop = true},
     "vertices 3 and 0 are closer"},
};

// The label is used as the test's suffix, so a failure reads like
// Shapes/BadShapes.AreRefusedWithAMessage/circle_zero.
INSTANTIATE_TEST_SUITE_P(Shapes, BadShapes, ::testing::ValuesIn(kBadShapes),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Colliders, GoodShapesOfEveryKindAreAccepted) {
    // Several of these sit right at a limit: polygons with 3 and with 8 vertices, an open chain
    // with 2 and a loop with 3. Winding order does not matter for a polygon, and a point in the
    // middle of a straight edge is allowed as long as the whole has an area.
    const ColliderShape good[] = {
        BoxShape{.size = {2, 1}, .offset = {1, 0}, .angleDeg = 30},
        CircleShape{.radius = 0.25f},
        PolygonShape{{{0, 0}, {1, 0}, {0, 1}}},
        PolygonShape{{{0, 0}, {0, 1}, {1, 0}}},                     // clockwise
        PolygonShape{{{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}},  // a collinear point
        PolygonShape{{{1, 0},
                      {0.71f, 0.71f},
                      {0, 1},
                      {-0.71f, 0.71f},
                      {-1, 0},
                      {-0.71f, -0.71f},
                      {0, -1},
                      {0.71f, -0.71f}}},
        EdgeChainShape{.vertices = {{0, 0}, {1, 0}}},
        EdgeChainShape{.vertices = {{0, 0}, {1, 0}, {1, 1}}, .loop = true, .oneSided = true},
        EdgeChainShape{.vertices = {{0, 0}, {1, 0}, {2, 1}}, .oneSided = true},
    };
    PhysicsWorld world;
    auto body = world.createBody({.type = BodyType::Static});
    ASSERT_TRUE(body);
    for (const ColliderShape& s : good) {
        auto c = world.createCollider(*body, s);
        EXPECT_TRUE(c.has_value()) << (c ? "" : c.error());
    }
    // All shapes went onto one body, so the count also shows that each of them was really
    // attached.
    EXPECT_EQ(world.colliders(*body).size(), std::size(good));
}

TEST(Colliders, BadDefinitionsAreRefused) {
    struct Case {
        ColliderDef def;
        const char* message;
    };
    // 32 and -1 are the first layers beyond either end of the range. Each row spoils one field and
    // leaves the others at their defaults.
    const Case cases[] = {
        {{.layer = 32}, "layer 32 is outside 0..31"},
        {{.layer = -1}, "layer -1"},
        {{.friction = -0.1f}, "friction"},
        {{.bounciness = kNaN}, "bounciness"},
        {{.density = kInf}, "density"},
    };
    PhysicsWorld world;
    auto body = world.createBody({});
    ASSERT_TRUE(body);
    for (const Case& c : cases) {
        // The default circle is a valid shape, so the refusal can only come from the definition.
        auto r = world.createCollider(*body, CircleShape{}, c.def);
        ASSERT_FALSE(r.has_value()) << c.message;
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
    }
}

TEST(Colliders, NeedALiveBody) {
    PhysicsWorld world;
    auto body = world.createBody({});
    ASSERT_TRUE(body);
    // The handle was valid a moment ago; creating a collider on it must now give an error that
    // says so, not attach to whatever holds the slot. The default handle at the end is refused
    // too.
    world.destroyBody(*body);
    auto r = world.createCollider(*body, CircleShape{});
    ASSERT_FALSE(r.has_value());
    EXPECT_NE(r.error().find("destroyed"), std::string::npos);
    EXPECT_FALSE(world.createCollider(BodyId{}, CircleShape{}).has_value());
}

TEST(Colliders, MaterialAndIdentityRoundTrip) {
    PhysicsWorld world;
    // Each value is set away from what a neighbouring field holds, so two fields swapped on the
    // way would be noticed. The user value needs 40 bits, more than a 32-bit field could keep.
    ColliderId c = addStatic(world, {}, BoxShape{},
                             {.isTrigger = true,
                              .friction = 0.7f,
                              .bounciness = 0.9f,
                              .density = 2,
                              .layer = 9,
                              .userValue = 0xabcdef0123ull});
    EXPECT_TRUE(world.isTrigger(c));
    EXPECT_FLOAT_EQ(world.friction(c), 0.7f);
    EXPECT_FLOAT_EQ(world.bounciness(c), 0.9f);
    EXPECT_FLOAT_EQ(world.density(c), 2.0f);
    EXPECT_EQ(world.layer(c), 9);
    EXPECT_EQ(world.userValue(c), 0xabcdef0123ull);

    world.setTrigger(c, false);
    // This setter returns nothing, so the refusal shows only in the friction still being 0.7
    // below.
    world.setFriction(c, -1);  // refused
    world.setBounciness(c, 0.5f);
    world.setUserValue(c, 7);
    // setLayer does report a refusal, through its result. 31 is the highest layer it takes.
    EXPECT_FALSE(world.setLayer(c, 32));
    EXPECT_TRUE(world.setLayer(c, 31));
    EXPECT_FALSE(world.isTrigger(c));
    EXPECT_FLOAT_EQ(world.friction(c), 0.7f);
    EXPECT_FLOAT_EQ(world.bounciness(c), 0.5f);
    EXPECT_EQ(world.userValue(c), 7u);
    EXPECT_EQ(world.layer(c), 31);
}

TEST(Colliders, MassFollowsDensity) {
    PhysicsWorld world;
    auto body = world.createBody({});
    ASSERT_TRUE(body);
    auto box = world.createCollider(*body, BoxShape{.size = {2, 1}}, {.density = 3});
    ASSERT_TRUE(box);
    // Area 2 * 1 times density 3.
    EXPECT_NEAR(world.mass(*body), 6.0f, 1e-4f);
    auto circle =
        world.createCollider(*body, CircleShape{.radius = 1, .offset = {3, 0}}, {.density = 1});
    ASSERT_TRUE(circle);
    // Masses of all colliders on the body add up: the circle brings pi * 1 * 1 at density 1, and
    // its offset does not matter for the mass.
    EXPECT_NEAR(world.mass(*body), 6.0f + kPi, 1e-4f);
    // The box drops from 6 to 2 * 1 * 1 = 2. The body's mass has to follow at once, without a step
    // in between.
    world.setDensity(*box, 1);
    EXPECT_NEAR(world.mass(*body), 2.0f + kPi, 1e-4f);
    world.destroyCollider(*circle);
    EXPECT_FALSE(world.isValid(*circle));
    EXPECT_NEAR(world.mass(*body), 2.0f, 1e-4f);
    // Destroying the circle takes it off the body's list and leaves the box handle valid.
    EXPECT_EQ(world.colliders(*body), std::vector<ColliderId>{*box});

    auto wall = world.createBody({.type = BodyType::Static});
    ASSERT_TRUE(wall);
    ASSERT_TRUE(world.createCollider(*wall, BoxShape{.size = {5, 5}}, {.density = 10}));
    // By area and density this would be 5 * 5 * 10 = 250, but a static body reports no mass.
    EXPECT_EQ(world.mass(*wall), 0.0f);
}

TEST(Colliders, DebugOutlinesAreInWorldSpace) {
    PhysicsWorld world;
    // A quarter turn about (10, 5) maps a local point (x, y) to (10 - y, 5 + x). All the expected
    // world positions below follow from this.
    auto body = world.createBody({.type = BodyType::Static, .position = {10, 5}, .angleDeg = 90});
    ASSERT_TRUE(body);
    auto box =
        world.createCollider(*body, BoxShape{.size = {2, 1}, .offset = {1, 0}}, {.layer = 8});
    auto circle = world.createCollider(*body, CircleShape{.radius = 0.5f, .offset = {0, 2}},
                                       {.isTrigger = true});
    auto chain = world.createCollider(
        *body, EdgeChainShape{.vertices = {{0, 0}, {1, 0}, {1, 1}}, .loop = true});
    ASSERT_TRUE(box && circle && chain);
    // The body gets a valid circle, so being disabled is the only reason for it to be absent from
    // the drawing data.
    auto hidden = world.createBody({.type = BodyType::Static});
    ASSERT_TRUE(hidden && world.createCollider(*hidden, CircleShape{}));
    world.setEnabled(*hidden, false);

    PhysicsDebugData data = world.debugData();
    ASSERT_EQ(data.shapes.size(), 3u) << "disabled bodies are not drawn";
    // The indices rely on the shapes being listed in the order they were created: box, circle,
    // chain.
    const DebugShape& b = data.shapes[0];
    EXPECT_EQ(b.collider, *box);
    EXPECT_EQ(b.kind, DebugShapeKind::Polygon);
    EXPECT_TRUE(b.closed);
    EXPECT_EQ(b.layer, 8);
    ASSERT_EQ(b.points.size(), 4u);
    // Local (0..2, -0.5..0.5) turned by 90 degrees about (10, 5): x in 9.5..10.5, y in 5..7.
    for (Vector2 p : b.points) {
        EXPECT_NEAR(std::fabs(p.x - 10.0f), 0.5f, 1e-4f);
        EXPECT_TRUE(std::fabs(p.y - 5.0f) < 1e-4f || std::fabs(p.y - 7.0f) < 1e-4f) << p.y;
    }
    const DebugShape& c = data.shapes[1];
    EXPECT_EQ(c.kind, DebugShapeKind::Circle);
    EXPECT_TRUE(c.isTrigger);
    EXPECT_FLOAT_EQ(c.radius, 0.5f);
    // The local offset (0, 2) becomes (10 - 2, 5 + 0) = (8, 5).
    expectNear(c.center, {8, 5}, 1e-4f);
    const DebugShape& ch = data.shapes[2];
    EXPECT_EQ(ch.kind, DebugShapeKind::Chain);
    EXPECT_TRUE(ch.closed);
    // A loop is marked by the closed flag and does not repeat its first point, so three vertices
    // give three points.
    ASSERT_EQ(ch.points.size(), 3u);
    // The local vertex (1, 1) becomes (10 - 1, 5 + 1) = (9, 6).
    expectNear(ch.points[2], {9, 6}, 1e-4f);
    EXPECT_EQ(ch.bodyType, BodyType::Static);
}

}  // namespace
}  // namespace engine

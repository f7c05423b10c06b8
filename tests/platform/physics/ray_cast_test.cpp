// Ray casts and point queries: nearest hit under masks and lengths, the rules for bad input and
// for start points on or just off a surface, and the guide-line pattern of reflecting rays.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "physics_test_support.h"

namespace engine {
namespace {

using physics_test::addStatic;
using physics_test::addWall;
using physics_test::expectNear;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kOff = 0.0001f;  // how far the game starts a bounce ray off the surface

// Makes a floor whose top surface is the line y = `top`, built from the given kind of collider.
enum class Surface { Box, Polygon, Edge, OneSidedChain, Loop };

// The strings become part of the parameterised test names, where gtest accepts only letters,
// digits and underscores.
const char* surfaceName(Surface s) {
    switch (s) {
        case Surface::Box:
            return "Box";
        case Surface::Polygon:
            return "Polygon";
        case Surface::Edge:
            return "Edge";
        case Surface::OneSidedChain:
            return "OneSidedChain";
        case Surface::Loop:
            return "Loop";
    }
    return "?";
}

// A vertical wall whose face toward +x (facesRight) or -x is the line x = `face`, over y in
// [-h, h].
ColliderId addVerticalSurface(PhysicsWorld& world, Surface kind, float face, bool facesRight,
                              float h) {
    // The solid kinds extend one unit behind the face, away from the side it looks at. Face 0
    // looking right fills x from -1 to 0, and face 1 looking left fills 1 to 2, so the gap between
    // them stays empty.
    const float back = facesRight ? face - 1.0f : face + 1.0f;
    const float lo = std::min(face, back);
    const float hi = std::max(face, back);
    switch (kind) {
        case Surface::Box:
            return addWall(world, {lo, -h}, {hi, h});
        case Surface::Polygon:
            // The body is at the origin, so the vertices are world coordinates. They run
            // counter-clockwise, as they do for the loop below.
            return addStatic(world, {}, PolygonShape{{{lo, -h}, {hi, -h}, {hi, h}, {lo, h}}});
        case Surface::Edge:
            // A plain edge has no thickness and blocks from both sides, so facesRight makes no
            // difference here.
            return addStatic(world, {}, EdgeChainShape{.vertices = {{face, -h}, {face, h}}});
        // For a face toward -x the two vertices swap places: walking down, the right-hand side is
        // -x.
        case Surface::OneSidedChain:
            // Solid to the right of the vertex order: walking up, the right is +x.
            return addStatic(
                world, {},
                EdgeChainShape{.vertices = facesRight ? std::vector<Vector2>{{face, -h}, {face, h}}
                                                      : std::vector<Vector2>{{face, h}, {face, -h}},
                               .oneSided = true});
        case Surface::Loop:
            return addStatic(
                world, {},
                EdgeChainShape{.vertices = {{lo, -h}, {hi, -h}, {hi, h}, {lo, h}}, .loop = true});
    }
    return {};
}

// Each kind spans x from -20 to 20 with its top at the same height, so one set of expected numbers
// serves all of them. The solid kinds reach one unit below that line.
ColliderId addFloor(PhysicsWorld& world, Surface kind, float top) {
    switch (kind) {
        case Surface::Box:
            return addWall(world, {-20, top - 1}, {20, top});
        case Surface::Polygon:
            return addStatic(world, {},
                             PolygonShape{{{-20, top - 1}, {20, top - 1}, {20, top}, {-20, top}}});
        case Surface::Edge:
            return addStatic(world, {}, EdgeChainShape{.vertices = {{-20, top}, {20, top}}});
        // The vertices run from +20 to -20 because a one-sided chain is solid on the right of its
        // direction, and walking toward -x that side is up. In the opposite order, rays from above
        // would pass through.
        case Surface::OneSidedChain:
            return addStatic(
                world, {},
                EdgeChainShape{.vertices = {{20, top}, {0, top}, {-20, top}}, .oneSided = true});
        case Surface::Loop:
            return addStatic(
                world, {},
                EdgeChainShape{.vertices = {{-20, top - 1}, {20, top - 1}, {20, top}, {-20, top}},
                               .loop = true});
    }
    return {};
}

const Surface kSurfaces[] = {Surface::Box, Surface::Polygon, Surface::Edge, Surface::OneSidedChain,
                             Surface::Loop};

// Every TEST_P of this suite runs once for each surface kind, so the kinds must agree on points,
// normals and distances within the same tolerances.
class RaySurfaces : public ::testing::TestWithParam<Surface> {};
INSTANTIATE_TEST_SUITE_P(Kinds, RaySurfaces, ::testing::ValuesIn(kSurfaces),
                         [](const auto& info) { return std::string(surfaceName(info.param)); });

// The guide line's worked example: from the origin toward a floor at y = -2.
TEST_P(RaySurfaces, WorkedExampleHitAndReflection) {
    PhysicsWorld world;
    ColliderId floor = addFloor(world, GetParam(), -2.0f);
    const Vector2 start{0, 0};
    const Vector2 d = Vector2{1, -1}.normalized();

    auto hit = world.rayCast(start, d, 100, kAllLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, floor);
    // The ray drops 2 units on a 45 degree diagonal, so it also moves 2 units in x. Its length is
    // 2 * sqrt(2), about 2.828, which is the fraction 0.02828 of the 100 asked for.
    expectNear(hit->point, {2, -2}, 1e-5f);
    expectNear(hit->normal, {0, 1}, 1e-6f);
    EXPECT_NEAR(hit->distance, 2.0f * std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(hit->fraction, 2.0f * std::sqrt(2.0f) / 100.0f, 1e-6f);

    const Vector2 in = (hit->point - start).normalized();
    // Reflecting about (0, 1) flips only the y part: (0.7071, -0.7071) becomes (0.7071, 0.7071).
    const Vector2 r = Vector2::reflect(in, hit->normal);
    expectNear(r, {0.70710678f, 0.70710678f}, 1e-5f);
    // The start of the next ray is moved along the reflected direction, not along the normal. Each
    // coordinate grows by 0.0001 * 0.7071, about 0.0000707.
    const Vector2 next = hit->point + r * kOff;
    expectNear(next, {2.0000707f, -1.9999293f}, 1e-6f);
    EXPECT_FALSE(world.rayCast(next, r, 50, kAllLayers).has_value())
        << "the bounce ray must not report the floor it leaves";
    // This is the end of a bounce ray that meets nothing: 100 units along the diagonal add
    // 70.71068 to both coordinates of (2, -2).
    expectNear(hit->point + r * 100.0f, {72.71068f, 68.71068f}, 1e-3f);
}

// Two walls one unit apart (faces x = 0 and x = 1), bounced between as the guide line does: every
// ray hits the opposite wall; none slips through or reports the wall it starts from.
TEST_P(RaySurfaces, BouncingBetweenTwoWalls) {
    const Vector2 directions[] = {{1, 0}, {-1, 0}, {1, 0.3f}, {-1, -0.05f}, {0.2f, 1}};
    for (Vector2 raw : directions) {
        SCOPED_TRACE(::testing::Message() << "direction (" << raw.x << ", " << raw.y << ")");
        PhysicsWorld world;
        // The walls must outreach the steepest direction, (0.2, 1), which climbs 5 units for each
        // unit crossed. Half a gap and then 100 full gaps add up to 502.5, well inside 1000.
        const float h = 1000;
        ColliderId left = addVerticalSurface(world, GetParam(), 0, true, h);
        ColliderId right = addVerticalSurface(world, GetParam(), 1, false, h);
        const bool separateWalls = left != right;

        Vector2 origin{0.5f, 0};
        auto hit = world.rayCast(origin, raw.normalized(), 100, kAllLayers);
        ASSERT_TRUE(hit.has_value());
        int hits = 1;
        while (hits < 101) {
            const Vector2 p = hit->point;
            // Checked before each bounce, so a drift away from both faces stops the test at the
            // hit where it first appears.
            ASSERT_TRUE(std::fabs(p.x) < 1e-4f || std::fabs(p.x - 1) < 1e-4f)
                << "hit " << hits << " at x = " << p.x;
            // The incoming direction is recomputed from the two latest points. The start offset
            // lies along the ray itself, so the last surface point, the shifted start and the new
            // hit are on one line, and using the unshifted point gives the same direction.
            const Vector2 r = Vector2::reflect((p - origin).normalized(), hit->normal);
            auto next = world.rayCast(p + r * kOff, r, 50, kAllLayers);
            ASSERT_TRUE(next.has_value()) << "ray " << hits + 1 << " met nothing";
            // Hitting the start surface again would give a distance near 0.0001, while a true
            // crossing is about 1 or more, so 0.5 separates the two clearly.
            EXPECT_GT(next->distance, 0.5f) << "ray " << hits + 1 << " hit its own start surface";
            EXPECT_GT(std::fabs(next->point.x - p.x), 0.99f) << "ray " << hits + 1;
            if (separateWalls) {
                EXPECT_NE(next->collider, hit->collider);
            }
            // Both variables move on together: origin must be the point from which the ray that
            // produced hit set out, or the next reflection would use a wrong direction.
            origin = p;
            hit = next;
            ++hits;
        }
        EXPECT_EQ(hits, 101);
    }
}

// Starting just off (or on) a surface and pointing away never reports that surface; pointing
// back at it does, at the small distance.
TEST_P(RaySurfaces, StartOnOrJustOffASurface) {
    PhysicsWorld world;
    addFloor(world, GetParam(), 0.0f);
    // Both starts matter: a bounce ray normally begins 0.0001 off the surface, but for large
    // coordinates rounding can swallow such a small offset and leave the start exactly on it.
    for (float off : {kOff, 0.0f}) {
        // The last direction is almost parallel to the floor and rises only about 0.5 over the 50
        // units, so it stays close to the surface for its whole length.
        for (Vector2 away : {Vector2{0, 1}, Vector2{1, 1}, Vector2{-1, 0.01f}}) {
            EXPECT_FALSE(world.rayCast({3, off}, away, 50, kAllLayers).has_value())
                << "off " << off << " dir (" << away.x << ", " << away.y << ")";
        }
    }
    // The same offset start aimed at the floor must still hit it, which shows that near surfaces
    // are not simply skipped.
    auto back = world.rayCast({3, kOff}, {0, -1}, 50, kAllLayers);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->distance, kOff, 1e-6f);
    expectNear(back->normal, {0, 1}, 1e-6f);
}

TEST(RayCast, StartOnOrJustOffACircle) {
    PhysicsWorld world;
    addStatic(world, {0, 0}, CircleShape{.radius = 1});
    // The circle has radius 1 and is centred on the origin, so this unit vector serves as the
    // outward normal and also as the point on the rim.
    const Vector2 outward = Vector2{1, 1}.normalized();
    const Vector2 rim = outward;
    EXPECT_FALSE(world.rayCast(rim + outward * kOff, outward, 50, kAllLayers).has_value());
    EXPECT_FALSE(world.rayCast(rim, outward, 50, kAllLayers).has_value());
    EXPECT_FALSE(world.rayCast(rim, -outward, 50, kAllLayers).has_value())
        << "a start on the rim counts as inside, pointing in or out";
    auto back = world.rayCast(rim + outward * kOff, -outward, 50, kAllLayers);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->distance, kOff, 2e-6f);
    expectNear(back->normal, outward, 1e-4f);
}

// A ray reports surfaces it enters from outside. From the centre of the box the first hit is
// therefore the circle, at 5 - 1 = 4, and from inside the circle it is the wall at x = 10.
TEST(RayCast, StartInsideAColliderSeesWhatLiesBeyond) {
    PhysicsWorld world;
    ColliderId box = addWall(world, {-1, -1}, {1, 1});
    ColliderId circle = addStatic(world, {5, 0}, CircleShape{.radius = 1});
    ColliderId beyond = addWall(world, {10, -1}, {11, 1});
    auto fromBox = world.rayCast({0, 0}, {1, 0}, 100, kAllLayers);
    ASSERT_TRUE(fromBox.has_value());
    EXPECT_EQ(fromBox->collider, circle) << "the containing box is not reported";
    expectNear(fromBox->point, {4, 0}, 1e-5f);
    auto fromCircle = world.rayCast({5.5f, 0}, {1, 0}, 100, kAllLayers);
    ASSERT_TRUE(fromCircle.has_value());
    EXPECT_EQ(fromCircle->collider, beyond);
    // Straight up, only the box that contains the start lies on the line, and leaving it does not
    // count as a hit.
    EXPECT_FALSE(world.rayCast({0, 0}, {0, 1}, 100, kAllLayers).has_value());
    EXPECT_NE(box, beyond);
}

// Layers along +x: a trigger on Default at 1, Default at 2, Target at 4, Enemy at 6.
class LineOfColliders : public ::testing::Test {
  protected:
    // The four boxes are ordered by distance from the origin, and their user values rise in the
    // same order, so the value of a hit tells which box stopped a ray along +x.
    void SetUp() override {
        trigger = addWall(world, {1, -1}, {1.5f, 1}, {.isTrigger = true, .userValue = 10});
        wall = addWall(world, {2, -1}, {2.5f, 1}, {.userValue = 20});
        target = addWall(world, {4, -1}, {4.5f, 1}, {.layer = Layers::kTarget, .userValue = 30});
        enemy = addWall(world, {6, -1}, {6.5f, 1}, {.layer = Layers::kEnemy, .userValue = 40});
    }
    PhysicsWorld world;
    Layers layers;
    ColliderId trigger, wall, target, enemy;
};

TEST_F(LineOfColliders, NearestHitByMaskAndLength) {
    struct Case {
        std::uint32_t mask;
        float length;
        RayCastOptions options;
        std::uint64_t expected;  // user value of the collider hit, 0 for none
    };
    const std::uint32_t targets = layers.mask({"Target", "Enemy"});
    // Triggers are hit unless an option turns them off, so the first case stops at the box at x =
    // 1 and the second goes on to x = 2. With the target mask the nearer boxes are passed over,
    // and the nearest remaining face is at x = 4. The last case ends at 0.5, before the first box.
    const Case cases[] = {
        {kAllLayers, 100, {}, 10},
        {kAllLayers, 100, {.hitTriggers = false}, 20},
        {targets, 100, {}, 30},
        {layers.mask({"Enemy"}), 100, {}, 40},
        {layers.mask({"Hurdle"}), 100, {}, 0},
        {0, 100, {}, 0},
        {targets, 3.99f, {}, 0},  // stops just short of the target's face
        {targets, 4.01f, {}, 30},
        {targets, kInf, {}, 30},   // unlimited
        {targets, 1e30f, {}, 30},  // huge
        {kAllLayers, 0.5f, {}, 0},
    };
    for (const Case& c : cases) {
        auto hit = world.rayCast({0, 0}, {1, 0}, c.length, c.mask, c.options);
        // Zero can stand for a miss because every collider in the fixture has a non-zero user
        // value.
        EXPECT_EQ(hit ? hit->userValue : 0, c.expected)
            << "mask " << c.mask << " length " << c.length;
    }
    // The distance is in world units and not in multiples of the direction: a direction of (2, 0)
    // still gives 4, not 2, and the fraction is 4 / 100.
    auto hit = world.rayCast({0, 0}, {2, 0}, 100, targets);  // direction need not be unit
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, target);
    EXPECT_EQ(hit->body, world.body(target));
    EXPECT_NEAR(hit->distance, 4.0f, 1e-5f);
    EXPECT_NEAR(hit->fraction, 0.04f, 1e-6f);
    expectNear(hit->normal, {-1, 0}, 1e-6f);
}

TEST_F(LineOfColliders, AllHitsNearestFirst) {
    auto all = world.rayCastAll({0, 0}, {1, 0}, 100, kAllLayers);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider, trigger);
    EXPECT_EQ(all[1].collider, wall);
    EXPECT_EQ(all[2].collider, target);
    EXPECT_EQ(all[3].collider, enemy);
    // A length of 5 reaches the faces at 2 and 4 but not the one at 6, and the trigger at 1 is
    // filtered out, which leaves two hits.
    EXPECT_EQ(world.rayCastAll({0, 0}, {1, 0}, 5, kAllLayers, {.hitTriggers = false}).size(), 2u);

    // A chain crossed by the ray on two segments counts once, at its nearer crossing.
    ColliderId zigzag = addStatic(
        world, {}, EdgeChainShape{.vertices = {{0.2f, 1}, {0.3f, -1}, {0.4f, 1}, {0.5f, -1}}});
    // The zigzag crosses y = 0 at x = 0.25, 0.35 and 0.45, yet the list grows only from four
    // entries to five. Its entry comes first because 0.25 is nearer than the trigger at 1.
    auto withChain = world.rayCastAll({0, 0}, {1, 0}, 100, kAllLayers);
    ASSERT_EQ(withChain.size(), 5u);
    EXPECT_EQ(withChain[0].collider, zigzag);
    EXPECT_NEAR(withChain[0].point.x, 0.25f, 1e-5f);
}

// The world is never stepped here, so a new layer has to reach ray queries straight away. The
// target's handle stays the same through both changes.
TEST_F(LineOfColliders, LayerChangeTakesEffectForTheNextRay) {
    const std::uint32_t targets = layers.mask({"Target"});
    ASSERT_EQ(world.rayCast({0, 0}, {1, 0}, 100, targets)->collider, target);
    // A hit target leaves the hit layers, as the level's targets do.
    ASSERT_TRUE(world.setLayer(target, 12));
    EXPECT_FALSE(world.rayCast({0, 0}, {1, 0}, 100, targets).has_value());
    EXPECT_EQ(world.rayCast({0, 0}, {1, 0}, 100, layerBit(12))->collider, target);
    ASSERT_TRUE(world.setLayer(target, Layers::kTarget));
    EXPECT_EQ(world.rayCast({0, 0}, {1, 0}, 100, targets)->collider, target);
}

TEST_F(LineOfColliders, BadRaysReportNoHitWithoutAborting) {
    struct Case {
        const char* label;
        Vector2 origin;
        Vector2 direction;
        float length;
    };
    // The tiny direction is finite and not zero, but still too short to give a usable heading. In
    // the last case neighbouring floats near 1e30 are far more than 1 apart, so start plus length
    // rounds back to the start and the ray has no extent.
    const Case cases[] = {
        {"zero direction", {0, 0}, {0, 0}, 100},
        {"tiny direction", {0, 0}, {1e-7f, 0}, 100},
        {"NaN direction", {0, 0}, {kNaN, 1}, 100},
        {"infinite direction", {0, 0}, {kInf, 0}, 100},
        {"zero length", {0, 0}, {1, 0}, 0},
        {"negative length", {0, 0}, {1, 0}, -5},
        {"NaN length", {0, 0}, {1, 0}, kNaN},
        {"NaN origin", {kNaN, 0}, {1, 0}, 100},
        {"infinite origin", {0, -kInf}, {1, 0}, 100},
        {"far origin, end rounds onto start", {1e30f, 0}, {1, 0}, 1},
    };
    // Recording is switched on before the loop, because otherwise the list of rays would be empty
    // whether or not the bad ones were refused.
    world.setDebugRecording(true);
    for (const Case& c : cases) {
        EXPECT_FALSE(world.rayCast(c.origin, c.direction, c.length, kAllLayers).has_value())
            << c.label;
        EXPECT_TRUE(world.rayCastAll(c.origin, c.direction, c.length, kAllLayers).empty())
            << c.label;
    }
    EXPECT_TRUE(world.debugData().rays.empty()) << "refused rays are not drawn";
    // A huge but finite direction still works once normalised.
    auto hit = world.rayCast({0, 0}, {3e38f, 0}, 100, layerBit(Layers::kEnemy));
    // The square of 3e38 is beyond the float range, so a length computed naively in floats would
    // be infinite. The hit shows that size alone does not get a finite direction refused.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, enemy);
}

// An infinite length is replaced by kMaxRayLength, and the fraction is measured against that
// bound; dividing by infinity would give 0. The wall at 5000 is within it, while the face at
// -19999 is not.
TEST(RayCast, UnlimitedLengthIsAFiniteBound) {
    PhysicsWorld world;
    addWall(world, {5000, -1}, {5001, 1}, {.userValue = 1});
    addWall(world, {-20000, -1}, {-19999, 1}, {.userValue = 2});
    auto near = world.rayCast({0, 0}, {1, 0}, kInf, kAllLayers);
    ASSERT_TRUE(near.has_value());
    EXPECT_NEAR(near->distance, 5000, 1e-2f);
    EXPECT_NEAR(near->fraction, 5000 / kMaxRayLength, 1e-5f);
    EXPECT_FALSE(world.rayCast({0, 0}, {-1, 0}, kInf, kAllLayers).has_value())
        << "beyond kMaxRayLength";
}

TEST(RayCast, DebugRecordingKeepsTheLastRays) {
    PhysicsWorld world;
    addWall(world, {2, -1}, {3, 1});
    world.rayCast({0, 0}, {1, 0}, 10, kAllLayers);
    EXPECT_TRUE(world.debugData().rays.empty()) << "nothing is recorded while off";
    // The second argument is the number of rays kept. Four casts follow, so the oldest, which is
    // the hit, is dropped and three misses remain in the order they were cast.
    world.setDebugRecording(true, 3);
    ASSERT_TRUE(world.debugRecording());
    world.rayCast({0, 0}, {1, 0}, 10, kAllLayers);   // hit
    world.rayCast({0, 0}, {0, 1}, 10, kAllLayers);   // miss
    world.rayCast({0, 0}, {-1, 0}, 10, kAllLayers);  // miss
    world.rayCast({0, 5}, {1, 0}, 4, kAllLayers);    // miss, pushes the first one out
    auto rays = world.debugData().rays;
    ASSERT_EQ(rays.size(), 3u);
    // A miss is recorded with its full length: from the origin, 10 units up, it ends at (0, 10).
    expectNear(rays[0].end, {0, 10}, 1e-5f);
    EXPECT_FALSE(rays[0].hit);
    expectNear(rays[2].origin, {0, 5}, 0);
    expectNear(rays[2].end, {4, 5}, 1e-5f);

    world.setDebugRecording(true, 3);
    world.rayCast({0, 0}, {1, 0}, 10, kAllLayers);
    rays = world.debugData().rays;
    // A hit is recorded only as far as the surface, so this ray ends at x = 2 and not at its full
    // length of 10.
    EXPECT_TRUE(rays.back().hit);
    expectNear(rays.back().end, {2, 0}, 1e-5f);
    expectNear(rays.back().normal, {-1, 0}, 1e-6f);
    // Switching recording off also discards what was recorded, so no old rays stay in the debug
    // data.
    world.setDebugRecording(false);
    EXPECT_TRUE(world.debugData().rays.empty());
}

TEST(OverlapPoint, NearestDepthThenNewest) {
    PhysicsWorld world;
    // All boxes are 2 by 2 around the origin and differ in depth, layer, trigger flag and age. The
    // def parameter is a copy, so setting the user value on it does not reach the caller.
    auto makeBox = [&](float depth, std::uint64_t user, ColliderDef def = {}) {
        auto b = world.createBody({.type = BodyType::Static, .depth = depth});
        def.userValue = user;
        return world.createCollider(*b, BoxShape{.size = {2, 2}}, def).value();
    };
    makeBox(0, 1);
    makeBox(-1, 2);
    makeBox(-1, 3, {.layer = Layers::kTarget});
    makeBox(-5, 4, {.isTrigger = true});
    addStatic(world, {}, EdgeChainShape{.vertices = {{-1, 0}, {1, 0}}}, {.userValue = 5});

    // The smallest depth wins, so the trigger at -5 comes first. Without triggers, boxes 2 and 3
    // tie at -1 and the later one, 3, is chosen. Limiting the mask to Default removes 3 and leaves
    // 2 ahead of 1, whose depth is 0.
    EXPECT_EQ(world.overlapPoint({0, 0}, kAllLayers)->userValue, 4u);
    EXPECT_EQ(world.overlapPoint({0, 0}, kAllLayers, {.hitTriggers = false})->userValue, 3u);
    EXPECT_EQ(
        world.overlapPoint({0, 0}, layerBit(Layers::kDefault), {.hitTriggers = false})->userValue,
        2u);
    // The full list follows the same order as the single query: depth -5, then the two at -1 with
    // the newer first, then 0.
    auto all = world.overlapPointAll({0.5f, 0.5f}, kAllLayers);
    std::vector<std::uint64_t> order;
    for (const PointHit& h : all) order.push_back(h.userValue);
    EXPECT_EQ(order, (std::vector<std::uint64_t>{4, 3, 2, 1})) << "edges contain no points";
    expectNear(all.front().point, {0.5f, 0.5f}, 0);
    EXPECT_EQ(all.front().depth, -5.0f);

    EXPECT_TRUE(world.overlapPoint({1.0f, 1.0f}, kAllLayers).has_value()) << "the rim counts";
    // The boxes end at x = 1, so 0.01 beyond is already outside: the rim counts, but with no wide
    // margin.
    EXPECT_FALSE(world.overlapPoint({1.01f, 0}, kAllLayers).has_value());
    EXPECT_FALSE(world.overlapPoint({kNaN, 0}, kAllLayers).has_value());
    EXPECT_FALSE(world.overlapPoint({0, 0}, layerBit(Layers::kEnemy)).has_value());
}

}  // namespace
}  // namespace engine

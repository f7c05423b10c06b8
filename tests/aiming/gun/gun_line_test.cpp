// The gun character's arm and aim line: the arm turns toward the finger (away from it when facing
// left), the aim eases, and the line from the muzzle bounces at full ray length off whatever it
// meets, targets included, with no colour of its own.

#include <gtest/gtest.h>

#include "gun_fixture.h"
#include "platform/core/transform.h"

namespace guntest {
namespace {

using engine::Vector2;

// The floor's top is y = -2 and the roof's underside y = 48, so at 45 degrees the ray drops to (2,
// -2), climbs 50 to (52, 48) and drops 50 to (102, -2). The roof spans x = 47 to 57 only, so the
// last bounce passes y = 48 at x = 152, clear of it, and ends 100 units on at (102 + 70.71, -2 +
// 70.71).
TEST_F(GunTest, BouncesRunTheFullRayLengthAndTheFreeEndToo) {
    // Each test that reads points() calls this before trace(), because without a gunMuzzle the
    // line gets no positions at all.
    bareMuzzle();
    box("Floor", {0.0f, -2.5f}, {400.0f, 1.0f});
    // 70.7 units up the first bounce: out of reach of a half-length ray, within a full one.
    box("Roof", {52.0f, 48.5f}, {10.0f, 1.0f});
    holdAim({0.7071f, -0.7071f});
    trace();
    auto p = points();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_TRUE(near(p[0], {0.0f, 0.0f}));
    EXPECT_TRUE(near(p[1], {2.0f, -2.0f}));
    EXPECT_TRUE(near(p[2], {52.0f, 48.0f}, 0.01f)) << "the roof is met";
    EXPECT_TRUE(near(p[3], {102.0f, -2.0f}, 0.01f));
    EXPECT_TRUE(near(p[4], {172.71f, 68.71f}, 0.02f)) << "a free end of the full length";
    // Contacts are counted, not points: floor, roof and floor again make 3, while p also holds the
    // start and the free end.
    EXPECT_EQ(gunner->currentReflections, 3);
    for (const auto& v : gunner->Points) EXPECT_EQ(v.z, 0.0f);
}

TEST_F(GunTest, AMissDrawsInfinityUnitsAlongTheAim) {
    bareMuzzle();
    // The aim has length 2, yet the line must end at 999 and not at 1998, so its length may not
    // scale the ray.
    holdAim({0.0f, 2.0f});
    trace();
    auto p = points();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(near(p[1], {0.0f, 999.0f}));
}

class FirstHitLayer : public GunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FirstHitLayer, TheLineBouncesOnUpToTheLimitAndKeepsItsMaterial) {
    bareMuzzle();
    gunner->maxReflections = 5;
    // Held from before the trace, so the checks at the end can tell a recoloured material from a
    // swapped one.
    auto look = gunner->lineMaterial;
    const engine::Color before = look->GetColor(engine::kEmissionColorProperty);
    // Wall faces at x = -0.5 and 0.5; the first thing met is on the layer under test.
    box("First", {1.0f, 0.0f}, {1.0f, 10.0f}, GetParam());
    box("Back", {-1.0f, 0.0f}, {1.0f, 10.0f});
    holdAim({1.0f, 0.0f});
    trace();
    auto p = points();
    // A limit of 5 gives 6 contacts, right and left in turn, and the start makes 7 points. Odd
    // indices therefore lie on the right face at 0.5 and even ones on the left at -0.5; a free end
    // would show up as an eighth point.
    ASSERT_EQ(p.size(), 7u) << "the start and maxReflections + 1 contact points, no free end";
    for (std::size_t i = 1; i < p.size(); ++i)
        EXPECT_TRUE(near(p[i], {i % 2 == 1 ? 0.5f : -0.5f, 0.0f})) << "point " << i;
    EXPECT_EQ(gunner->maxReflections, 5) << "whatever is met first, the limit stays";
    EXPECT_EQ(look->GetColor(engine::kEmissionColorProperty), before);
    EXPECT_EQ(gunner->lineMaterial, look);
}

INSTANTIATE_TEST_SUITE_P(Layers, FirstHitLayer,
                         ::testing::Values("Default", "Target", "Enemy", "Hurdle"));

// maxReflections is left untouched here. The start and 101 contacts make 102 points, which by the
// rule of limit plus one means a default of 100.
TEST_F(GunTest, TheDefaultLimitAllowsOneHundredAndOneContacts) {
    bareMuzzle();
    box("Right", {1.0f, 0.0f}, {1.0f, 10.0f}, "Target");
    box("Left", {-1.0f, 0.0f}, {1.0f, 10.0f}, "Target");
    holdAim({1.0f, 0.0f});
    trace();
    EXPECT_EQ(points().size(), 102u);
    EXPECT_EQ(gunner->currentReflections, 101);
}

TEST_F(GunTest, TheArmTurnsBySlerpAndTheAimEasesAtTheSameRate) {
    ASSERT_EQ(gunner->sensitivity, 2.0f);
    trace({0.0f, 3.0f});
    // Factor 2 x 1/60: a thirtieth of the way from 0 to 90 degrees, and of the gap to (0, 3).
    EXPECT_NEAR(armAngle(), 3.0f, 1e-3f);
    EXPECT_TRUE(near(gunner->lerpDir, {0.0f, 0.1f}, 1e-5f));
    trace({0.0f, 3.0f});
    // Each step closes a thirtieth of the gap that is left, not a fixed angle: 90 - 3 = 87 degrees
    // remain, so the second step adds 2.9 and the arm stands at 5.9 instead of 6.
    EXPECT_NEAR(armAngle(), 3.0f + 87.0f / 30.0f, 1e-3f);
    // AimDirection holds the target itself, at full length from the first frame; only lerpDir
    // eases toward it.
    EXPECT_TRUE(near(gunner->AimDirection, {0.0f, 3.0f}));
}

TEST_F(GunTest, BeforeAGunIsLoadedOnlyVisibilityArmAndAimChange) {
    ASSERT_FALSE(gunner->gunMuzzle);
    trace({3.0f, 3.0f});
    EXPECT_TRUE(line->enabled());
    EXPECT_TRUE(gunner->canShow);
    EXPECT_GT(armAngle(), 0.0f);
    EXPECT_GT(gunner->lerpDir.magnitude(), 0.0f);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(gunner->Points.empty());
}

TEST_F(GunTest, AHiddenLineLeavesTheArmAndTheAimAsTheyAre) {
    bareMuzzle();
    trace({3.0f, 3.0f});
    const float angle = armAngle();
    const Vector2 aim = gunner->lerpDir;
    const auto shown = points();
    // The finger moves to the opposite side while the line is hidden. Arm and aim are compared
    // exactly, since even one small easing step would be wrong, but aimPoint must still take the
    // new place, in screen coordinates.
    trace({-3.0f, -3.0f}, false);
    EXPECT_FALSE(line->enabled());
    EXPECT_FALSE(gunner->canShow);
    EXPECT_EQ(armAngle(), angle);
    EXPECT_EQ(gunner->lerpDir, aim);
    EXPECT_EQ(points(), shown);
    EXPECT_TRUE(near(gunner->aimPoint, play.screenOf({-3.0f, -3.0f})));
}

struct FacingCase {
    const char* face;
    bool reversed;
    float armDegrees;  // where the arm ends up after a long hold at the finger (0, 4)
};

class Facing : public GunTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, TheArmFollowsTheFacingWhileTheLineAndTheShotGoTowardTheFinger) {
    const FacingCase& c = GetParam();
    engine::GameObject& spot = play.world.CreateGameObject("Spot");
    gunner->setPlayer(spot, c.face);
    EXPECT_EQ(gunner->revertAngle, c.reversed);
    bareMuzzle();
    // After 600 steps about (29/30)^600 of the gap is left, some 1.5 billionths, so the arm and
    // the aim have settled well within the tolerances below.
    for (int i = 0; i < 600; ++i) trace({0.0f, 4.0f});
    EXPECT_TRUE(near(gunner->AimDirection, {0.0f, 4.0f}));
    // Facing left negates the arm's direction only, which turns 90 degrees into -90. AimDirection,
    // the line and lerpDir keep pointing at the finger.
    EXPECT_TRUE(
        near(gunner->Armdirection, c.reversed ? Vector2{0.0f, -4.0f} : Vector2{0.0f, 4.0f}));
    EXPECT_NEAR(armAngle(), c.armDegrees, 0.01f);
    auto p = points();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(near(p[1], {0.0f, 999.0f}, 0.01f)) << "the line goes toward the finger";
    EXPECT_GT(gunner->lerpDir.y, 3.99f) << "and so will the shot";
}

INSTANTIATE_TEST_SUITE_P(Faces, Facing,
                         ::testing::Values(FacingCase{"Right", false, 90.0f},
                                           FacingCase{"Left", true, -90.0f}),
                         [](const auto& info) { return std::string(info.param.face); });

TEST_F(GunTest, SetPlayerTakesTheMarkersLocalPlaceAndScale) {
    engine::GameObject& parent = play.world.CreateGameObject("Level");
    // The parent is shifted so that local and world places differ: a world reading would give
    // (94.5, 98.4). The marker's z of 3 and z scale of 7 must not carry over either; the gunner
    // gets 0 and 1.
    parent.transform().setPosition({100.0f, 100.0f, 0.0f});
    engine::GameObject& marker = play.world.CreateGameObject("Spot", &parent.transform());
    marker.transform().setLocalPosition({-5.5f, -1.6f, 3.0f});
    marker.transform().setLocalScale({-1.2f, 1.2f, 7.0f});
    gunner->setPlayer(marker, "Right");
    EXPECT_EQ(gunner->transform().position(), (engine::Vector3{-5.5f, -1.6f, 0.0f}));
    EXPECT_EQ(gunner->transform().localScale(), (engine::Vector3{-1.2f, 1.2f, 1.0f}));
    EXPECT_FALSE(gunner->revertAngle);
}

}  // namespace
}  // namespace guntest

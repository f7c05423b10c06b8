/*
 * Checks that the pointer drags the end of the sight line and that a click leaves a decal where a
 * ray from the shooter meets a collider on the chosen layer. The ray's direction is the pointer's
 * world position taken as a vector, not the way from shooter to pointer, so the two agree only
 * when the shooter stands at the world origin. Tests name world points, which the helpers turn
 * into screen positions, and then look for Splatter objects in the world.
 */
#include "aiming/arc/shooter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arc_fixture.h"
#include "fx/decor/decor_registration.h"
#include "fx/decor/splatter.h"
#include "platform/input/input.h"
#include "platform/render/components/line_renderer.h"

namespace {

using arctest::near;
using engine::Vector2;
using engine::Vector3;

// A camera at the origin, a shooter whose line starts at its own place, and walls 4.5 units to
// the right (Default, which takes splats) and to the left (Hurdle, which does not).
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera"}]},
  {"name": "Shooter", "components": [
    {"type": "LineRenderer", "fields": {"useWorldSpace": true}},
    {"type": "Shooter", "fields": {"splatter": "Effects/Splats/Splatter",
      "splatterLayer": ["Default"]}}]}
]})";

class ShooterTest : public arctest::ArcTest {
  protected:
    ShooterTest() {
        // The base fixture registers only the arc types, so the decal types are added before a
        // click can create one.
        registerFxDecorTypes();
        load(kScene);
        shooter = object("Shooter").GetComponent<Shooter>();
        line = object("Shooter").GetComponent<engine::LineRenderer>();
        // Centred at 5 and 1 wide, so the face toward the shooter is at x = 4.5; 9 high, so the
        // top is at y = 4.5.
        box("Right", {5.0f, 0.0f}, {1.0f, 9.0f});
        box("Left", {-5.0f, 0.0f}, {1.0f, 9.0f}, "Hurdle");
        play.frames(1);
    }
    void placeShooter(Vector2 p) { object("Shooter").transform().setPosition({p.x, p.y, 0.0f}); }
    // A whole click, released again so that the next one counts as a new press. Tests read the
    // decals right after it without stepping a frame.
    void clickAt(Vector2 worldPoint) {
        Vector2 screen = play.screenOf(worldPoint);
        play.press(screen);
        play.release(screen);
    }
    std::vector<Splatter*> splats() const { return play.world.FindObjectsOfType<Splatter>(); }

    Shooter* shooter = nullptr;
    engine::LineRenderer* line = nullptr;
};

TEST_F(ShooterTest, TheLineEndFollowsThePointerAndItsStartStays) {
    // The start differs from the shooter's own place, so a rewrite of point 0 would show.
    line->SetPositions(std::vector<Vector3>{{-1.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}});
    play.move(play.screenOf({2.0f, 1.5f}));
    EXPECT_EQ(shooter->lineRenderer.get(), line);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_TRUE(near(line->GetPosition(0), {-1.0f, -1.0f, 0.0f}));
    EXPECT_TRUE(near(line->GetPosition(1), {2.0f, 1.5f, 0.0f}, 0.02f));
    EXPECT_TRUE(splats().empty()) << "moving does not shoot";
}

// at is read only when splat is true.
struct ShotCase {
    const char* name;
    Vector2 shooter;
    Vector2 pointer;
    bool splat;
    Vector2 at;
};

class ShooterShot : public ShooterTest, public ::testing::WithParamInterface<ShotCase> {};

// For ElsewhereNotTowardThePointer the direction (2, 3) reaches x = 4.5 after 2.25 lengths, at y =
// -3 + 6.75 = 3.75. Aimed at the pointer it would be (2, 6) and arrive at y = 10.5, far over the
// wall.
TEST_P(ShooterShot, AClickSplatsWhereTheRayMeetsASurfaceOfTheLayer) {
    const ShotCase& c = GetParam();
    placeShooter(c.shooter);
    clickAt(c.pointer);
    std::vector<Splatter*> made = splats();
    ASSERT_EQ(made.size(), c.splat ? 1u : 0u);
    if (c.splat) {
        EXPECT_TRUE(near(made[0]->transform().position(), {c.at.x, c.at.y, 0.0f}, 0.03f));
    }
    EXPECT_TRUE(play.logLines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Shots, ShooterShot,
    ::testing::Values(
        // From the world origin the ray points at the pointer.
        ShotCase{"AtTheOriginTowardThePointer", {0, 0}, {2, 1}, true, {4.5f, 2.25f}},
        // From (0, -3) the direction is the pointer's position (2, 0): straight right, y = -3.
        ShotCase{"ElsewhereAlongThePointersPosition", {0, -3}, {2, 0}, true, {4.5f, -3.0f}},
        // Along (2, 3) from (0, -3) the wall is met at y = 3.75; toward the pointer it would
        // pass over the wall's top.
        ShotCase{"ElsewhereNotTowardThePointer", {0, -3}, {2, 3}, true, {4.5f, 3.75f}},
        ShotCase{"ASurfaceOffTheLayerTakesNothing", {0, 0}, {-2, 0}, false, {}},
        ShotCase{"EmptySpaceTakesNothing", {0, 0}, {0, 3}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pointer is 3 units from the shooter, but its position as a direction has zero length and
// cannot be normalized.
TEST_F(ShooterTest, APointerOnTheWorldOriginGivesNoDirectionAndNoShot) {
    placeShooter({0.0f, -3.0f});
    clickAt({0.0f, 0.0f});
    EXPECT_TRUE(splats().empty());
    EXPECT_TRUE(play.logLines.empty());
}

TEST_F(ShooterTest, EachClickLeavesOneMoreDecal) {
    clickAt({2.0f, 0.0f});
    clickAt({2.0f, -1.0f});
    play.frames(1);
    EXPECT_EQ(splats().size(), 2u);
}

TEST_F(ShooterTest, ATemplateWithoutASplatterIsReportedAndLeavesNoCopy) {
    shooter->splatter = engine::TemplateRef{"Effects/ExplosionFx"};
    clickAt({2.0f, 0.0f});
    // Gives a copy made by the click a frame to leave the world before the lookup.
    play.frames(1);
    EXPECT_EQ(play.world.findPath("ExplosionFx"), nullptr);
    ASSERT_EQ(play.logLines.size(), 1u);
    EXPECT_NE(play.logLines[0].find("has no Splatter"), std::string::npos) << play.logLines[0];
}

}  // namespace

// The scrolling camera: where its advancing point starts for each direction, how it eases after
// the point, and the holder that undoes direction changes while playing.

#include <gtest/gtest.h>

#include <string>

#include "fx/camera/camera_movement.h"
#include "fx/camera/camera_registration.h"
#include "fx/camera/space_manager.h"
#include "platform/core/transform.h"
#include "play/play_world.h"

namespace {

using engine::Vector3;

// The frame length is taken from PlayWorld, so the expected positions below follow it if it
// changes.
constexpr float kDt = playtest::PlayWorld::kFrameSec;

class CameraMovementTest : public ::testing::Test {
  protected:
    // The fixture's types are registered here, before any test loads a scene that names
    // CameraMovement or SpaceManager in its JSON.
    CameraMovementTest() : play(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        registerFxCameraTypes();
    }

    /// The camera (listed before its holder, so the holder's order is what makes it start
    /// first) at `start`, scrolling `direction`.
    CameraMovement& scene(const std::string& direction, Vector3 start, float speed = 8.0f) {
        // Numbers are spliced into the JSON with std::to_string, which writes six decimals; a
        // start or speed needing finer steps would be rounded on its way in.
        play.loadSceneText(R"({"objects": [
          {"name": "Cam", "position": [)" +
                           std::to_string(start.x) + ", " + std::to_string(start.y) + ", " +
                           std::to_string(start.z) +
                           R"(], "components": [{"type": "CameraMovement",
             "fields": {"cameraSpeed": )" +
                           std::to_string(speed) + R"(}}]},
          {"name": "Space", "components": [{"type": "SpaceManager",
             "fields": {"scrollDirection": ")" +
                           direction + R"("}}]}]})");
        // Reached only when the load succeeds: if the loader throws, holder keeps its null value
        // and no reference is returned.
        holder = play.world.findPath("Space")->GetComponent<SpaceManager>();
        return *play.world.findPath("Cam")->GetComponent<CameraMovement>();
    }
    Vector3 at(const CameraMovement& c) const { return c.transform().position(); }

    playtest::PlayWorld play;
    // Points into the world held by play and does not own the component. It is null until scene()
    // has loaded, and stays null in tests that load their own text.
    SpaceManager* holder = nullptr;
};

struct FirstFrameCase {
    std::string direction;
    bool horizontal;
    // Multiplies speed times count to place the point, so -1 puts it on the other side of the
    // origin, not on the other side of the camera.
    float sign;
};

class CameraFirstFrame : public CameraMovementTest,
                         public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(CameraFirstFrame, StartsThePointAtItsOwnCoordinateMirroredForTheNegativeSense) {
    const FirstFrameCase c = GetParam();
    // x and y both start at 4, so one set of expected numbers serves the horizontal and the
    // vertical directions.
    CameraMovement& cam = scene(c.direction, {4.0f, 4.0f, -10.0f});
    play.frames(1);
    // The count starts at 4 / 8 s and gains one frame before the first move.
    EXPECT_NEAR(cam.currentScrollPosition, 0.5f + kDt, 1e-6f);
    // The camera closes the share kDt of its gap to the point in one frame. With 1/60 s frames the
    // point is at 4.133 for the positive sense, which moves the camera to 4.0022; for the negative
    // sense it is at -4.133, a gap of 8.133, which moves it to 3.864.
    float target = c.sign * (4.0f + 8.0f * kDt);
    float expected = 4.0f + (target - 4.0f) * kDt;
    Vector3 p = at(cam);
    EXPECT_NEAR(c.horizontal ? p.x : p.y, expected, 1e-5f);
    // The axis across the scroll and the depth must come through untouched.
    EXPECT_FLOAT_EQ(c.horizontal ? p.y : p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.z, -10.0f);
}

INSTANTIATE_TEST_SUITE_P(Directions, CameraFirstFrame,
                         ::testing::Values(FirstFrameCase{"LeftToRight", true, 1.0f},
                                           FirstFrameCase{"RightToLeft", true, -1.0f},
                                           FirstFrameCase{"DownToUp", false, 1.0f},
                                           FirstFrameCase{"UpToDown", false, -1.0f}));

TEST_F(CameraMovementTest, LeftToRightDriftsRightAndSettlesAtItsSpeedTrailingThePoint) {
    CameraMovement& cam = scene("LeftToRight", {4.0f, 0.0f, -10.0f});
    float last = 4.0f;
    // Eight seconds let the start die out: a gap that closes at a rate of 1 per second keeps about
    // e^-8, or 0.0003, of its first error.
    for (int i = 0; i < 60 * 8; ++i) {
        play.frames(1);
        ASSERT_GT(at(cam).x, last) << "frame " << i;
        last = at(cam).x;
    }
    float before = at(cam).x;
    play.frames(1);
    EXPECT_NEAR((at(cam).x - before) / kDt, 8.0f, 0.05f);
    // Settled means the camera gains as much as the point does, so the gap times 1 per second
    // equals the speed of 8, hence a gap of 8. With 1/60 s steps, measured after the move, it is 8
    // * (1 - 1/60) = 7.87, which the 0.25 tolerance admits.
    float point = cam.cameraSpeed * cam.currentScrollPosition;
    EXPECT_NEAR(point - at(cam).x, 8.0f, 0.25f);
}

TEST_F(CameraMovementTest, RightToLeftFirstTravelsTowardTheMirroredStartThenLeftwards) {
    CameraMovement& cam = scene("RightToLeft", {4.0f, 0.0f, -10.0f});
    // The point starts at -4: the camera heads left at once, fast, since the gap is 8.
    play.frames(1);
    // The first step is about 8.133 / 60 = 0.136, so 0.1 is a bound that a camera starting with no
    // gap, which moves 0.002, could not reach.
    EXPECT_LT(at(cam).x, 4.0f - 0.1f);
    play.frames(60 * 8);
    float before = at(cam).x;
    play.frames(1);
    EXPECT_NEAR((at(cam).x - before) / kDt, -8.0f, 0.05f);
    // The count itself grows for both senses; the minus sign turns it into the mirrored point. The
    // camera now trails on the right, so the difference is taken the other way round from the
    // left-to-right test.
    float point = -cam.cameraSpeed * cam.currentScrollPosition;
    EXPECT_NEAR(at(cam).x - point, 8.0f, 0.25f);
}

TEST_F(CameraMovementTest, ChangingTheHoldersDirectionWhilePlayingIsUndone) {
    CameraMovement& cam = scene("LeftToRight", {0.0f, 0.0f, -10.0f});
    play.frames(30);
    // Written straight into the public field, as an edit during play would be. One frame is then
    // enough for the holder to put the starting direction back.
    holder->scrollDirection = ScrollDirection::UpToDown;
    float x = at(cam).x;
    float y = at(cam).y;
    play.frames(1);
    EXPECT_EQ(holder->scrollDirection, ScrollDirection::LeftToRight);
    EXPECT_EQ(holder->startDirection(), ScrollDirection::LeftToRight);
    EXPECT_GT(at(cam).x, x);
    // An exact y shows that the changed direction did not steer the camera even for the one frame
    // in which it was set.
    EXPECT_FLOAT_EQ(at(cam).y, y);
    EXPECT_EQ(SpaceManager::instance.get(), holder);
}

TEST_F(CameraMovementTest, WithoutAHolderTheCameraStaysWhereItIs) {
    play.loadSceneText(R"({"objects": [{"name": "Cam", "position": [2, 3, -10],
        "components": [{"type": "CameraMovement"}]}]})");
    // The instance is static and outlives a test's world, so this also checks that no holder from
    // an earlier test in the same process is still registered.
    ASSERT_EQ(SpaceManager::instance.get(), nullptr);
    play.frames(10);
    Vector3 p = play.world.findPath("Cam")->transform().position();
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
}

TEST_F(CameraMovementTest, AnUnknownDirectionNameIsRejectedWithItsPlace) {
    try {
        // The bad name must stop the load itself. The message has to contain the field's name, so
        // that whoever edits a scene can find the entry.
        scene("Sideways", {0, 0, 0});
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("scrollDirection"), std::string::npos) << e.what();
    }
}

}  // namespace

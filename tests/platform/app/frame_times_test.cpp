// The frame-time averages behind the F3 readout, and the readout's text.

#include <gtest/gtest.h>

#include "platform/core/frame_times.h"
#include "platform/render/components/frame_time_overlay.h"

namespace engine {
namespace {

TEST(FrameTimes, SplitsThePhysicsStepsOutOfTheTick) {
    FrameTimes times;
    // Two steps in one frame add up; the update is the rest of the tick.
    times.addPhysics(0.001);
    times.addPhysics(0.002);
    times.endFrame(0.010, 0.004, 0.001, 0.016);
    FrameTimes::Averages a = times.averages();
    EXPECT_EQ(a.frames, 1u);
    EXPECT_NEAR(a.physicsMs, 3.0, 1e-9);
    EXPECT_NEAR(a.updateMs, 7.0, 1e-9);
    EXPECT_NEAR(a.drawMs, 4.0, 1e-9);
    EXPECT_NEAR(a.presentMs, 1.0, 1e-9);
    EXPECT_NEAR(a.frameMs, 16.0, 1e-9);

    // The next frame starts with no physics of its own.
    times.endFrame(0.002, 0.0, 0.0, 0.016);
    a = times.averages();
    EXPECT_NEAR(a.physicsMs, 1.5, 1e-9);
    EXPECT_NEAR(a.updateMs, 4.5, 1e-9);
}

TEST(FrameTimes, AveragesOnlyTheLastWindowOfFrames) {
    FrameTimes times;
    EXPECT_EQ(times.averages().frames, 0u);
    // A slow start, then a full window of fast frames: the slow ones no longer count.
    for (int i = 0; i < 10; ++i) times.endFrame(0.1, 0.1, 0.1, 0.3);
    for (std::size_t i = 0; i < FrameTimes::kWindow; ++i)
        times.endFrame(0.001, 0.002, 0.0005, 0.004);
    FrameTimes::Averages a = times.averages();
    EXPECT_EQ(a.frames, FrameTimes::kWindow);
    EXPECT_NEAR(a.updateMs, 1.0, 1e-9);
    EXPECT_NEAR(a.drawMs, 2.0, 1e-9);
    EXPECT_NEAR(a.presentMs, 0.5, 1e-9);
    EXPECT_NEAR(a.frameMs, 4.0, 1e-9);
}

TEST(FrameTimes, PhysicsNeverExceedsTheTickItRanIn) {
    FrameTimes times;
    times.addPhysics(0.005);
    times.endFrame(0.004, 0.0, 0.0, 0.016);
    FrameTimes::Averages a = times.averages();
    EXPECT_NEAR(a.physicsMs, 4.0, 1e-9);
    EXPECT_NEAR(a.updateMs, 0.0, 1e-9);
}

TEST(FrameTimeText, NamesTheRateAndEachPart) {
    EXPECT_EQ(frameTimeText({}), "-- fps");
    FrameTimes::Averages a;
    a.updateMs = 0.44;
    a.physicsMs = 0.06;
    a.drawMs = 12.34;
    a.presentMs = 3.96;
    a.frameMs = 1000.0 / 60.0;
    a.frames = 30;
    EXPECT_EQ(frameTimeText(a),
              "60 fps  update 0.4 ms  physics 0.1 ms  draw 12.3 ms  present 4.0 ms");
}

}  // namespace
}  // namespace engine

// Every shipped target can be reached with a comfortable margin of aim, checked with a plain
// geometric model of the kick (tests/level/ball_flight.h); and that model itself behaves.

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/ball_flight.h"
#include "level/level_set.h"
#include "level/level_test_support.h"
#include "level/piece_motion.h"
#include "level/tiled_level.h"

namespace levels::testing {
namespace {

LevelShape box(float x0, float y0, float x1, float y1) {
    LevelShape s;
    s.points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return s;
}

/// A framed field: the player at (-5, 0) facing right, an Earth target at (4, -0.25), which is
/// level with the ball at the foot.
LevelDescription openField() {
    LevelDescription level;
    level.sizeUnits = {16, 9};
    level.figures = {1, 1, 100};
    int id = 1;
    for (LevelShape shape : {box(-8, 4.1f, 8, 4.5f), box(-8, -4.5f, 8, -4.1f),
                             box(-8, -4.1f, -7.6f, 4.1f), box(7.6f, -4.1f, 8, 4.1f)}) {
        SolidDescription border;
        border.source = {id++, "Border", "Border"};
        border.shape = std::move(shape);
        level.borders.push_back(std::move(border));
    }
    TargetDescription target;
    target.source = {10, "Earth", "Target/Earth"};
    target.position = {4, -0.25f};
    level.targets.push_back(target);
    PlayerSpot player;
    player.source = {11, "Player", "Player"};
    player.position = {-5, 0};
    level.player = player;
    return level;
}

SolidDescription wallOf(LevelShape shape) {
    SolidDescription wall;
    wall.source = {20, "Wall", "Wall"};
    wall.shape = std::move(shape);
    return wall;
}

TEST(BallFlight, EndsOnWhatItMeetsFirst) {
    LevelDescription level = openField();
    const FlightSettings settings;
    EXPECT_EQ(kickStart(level, settings), (Vector2{-4.4f, -0.25f}));

    FlightResult straight = flyBall(level, 0.0f, settings);
    EXPECT_EQ(straight.end, FlightEnd::Target);
    EXPECT_EQ(straight.target, 0);
    EXPECT_EQ(straight.bounces, 0);
    EXPECT_EQ(flyBall(level, 90.0f, settings).end, FlightEnd::Border);

    EnemyDescription spike;
    spike.shape.kind = ShapeKind::Circle;
    spike.shape.centre = {0, -0.25f};
    spike.shape.radius = 0.4f;
    level.enemies.push_back(spike);
    EXPECT_EQ(flyBall(level, 0.0f, settings).end, FlightEnd::Enemy);

    FlightSettings brief = settings;
    brief.lifetimeSec = 0.1f;
    EXPECT_EQ(flyBall(level, 90.0f, brief).end, FlightEnd::Lifetime);
}

TEST(BallFlight, BouncesOffWallsLikeAMirror) {
    LevelDescription level = openField();
    // The ceiling's underside at y = 2: the ball's centre turns at 1.75, two units up and two
    // along from the foot at (-4.4, -0.25), and comes down on (-0.4, -0.25).
    level.walls.push_back(wallOf(box(-7.6f, 2, 7.6f, 2.5f)));
    level.targets[0].position = {-0.4f, -0.25f};
    const FlightResult bank = flyBall(level, 45.0f, FlightSettings{});
    EXPECT_EQ(bank.end, FlightEnd::Target);
    EXPECT_EQ(bank.bounces, 1);
    EXPECT_EQ(flyBall(level, 30.0f, FlightSettings{}).end, FlightEnd::Border)
        << "a flatter bank misses";
}

TEST(BallFlight, FacingLeftKicksFromTheOtherFoot) {
    LevelDescription level = openField();
    level.player->facing = PlayerFacing::Left;
    EXPECT_EQ(kickStart(level, FlightSettings{}), (Vector2{-5.6f, -0.25f}));
}

TEST(BallFlight, MovingWallsBlockOnlyWhileTheyAreThere) {
    LevelDescription level = openField();
    SolidDescription gate = wallOf(box(-0.25f, -4.1f, 0.25f, 1.0f));
    gate.mover = Mover{{0, 6}, 4.0f};
    level.walls.push_back(gate);
    FlightSettings settings;
    settings.kickTimeSec = 0.0f;
    EXPECT_EQ(flyBall(level, 0.0f, settings).end, FlightEnd::Border) << "bounced back by the gate";
    // The ball needs half a second to the gate, which is then near the top of its travel.
    settings.kickTimeSec = 1.75f;
    EXPECT_EQ(flyBall(level, 0.0f, settings).end, FlightEnd::Target) << "the gate is up";
}

TEST(BallFlight, WindowsCoverTheTargetsAngle) {
    const LevelDescription level = openField();
    const auto windows = winningWindows(level, 0, FlightSettings{}, 0.1f);
    ASSERT_EQ(windows.size(), 1u);
    // Centre distance 8.4, reach 0.45 + 0.25: about +-4.8 degrees.
    EXPECT_NEAR(windows[0].middle(), 0.0f, 0.15f);
    EXPECT_NEAR(windows[0].width(), 9.5f, 0.4f);
}

// The ball's size and the kick are not settled yet, so each target must be reachable with a
// small and a large ball, a slow kick and a short life, and an aim a quarter degree off either
// way from the middle of the window.
constexpr float kLeastWindowDeg = 1.5f;
constexpr float kNudgeDeg = 0.25f;

struct Reach {
    bool ok = false;
    std::string note;
};

Reach reachAt(const LevelDescription& level, int target, float kickTimeSec,
              const PieceState& pieces = {}) {
    Reach reach{true, {}};
    for (float radius : {0.2f, 0.3f}) {
        FlightSettings settings;
        settings.pieces = pieces;
        settings.ballRadius = radius;
        settings.speed = 8.0f;
        settings.lifetimeSec = 2.5f;
        settings.kickTimeSec = kickTimeSec;
        const auto best = widest(winningWindows(level, target, settings, 0.2f));
        const float width = best ? best->width() : 0.0f;
        reach.note += fmt::format(" r{}: {:.1f} deg", radius, width);
        if (width < kLeastWindowDeg) {
            reach.ok = false;
            continue;
        }
        for (float nudge : {-kNudgeDeg, 0.0f, kNudgeDeg}) {
            const FlightResult r = flyBall(level, best->middle() + nudge, settings);
            if (r.end != FlightEnd::Target || r.target != target) reach.ok = false;
        }
    }
    return reach;
}

/// The states earlier shots can leave glass and switches in, fewest changes first: a target
/// behind glass or a gate need only be reachable once the way is open.
std::vector<PieceState> pieceStates(const LevelDescription& level) {
    const std::size_t glass = level.glass.size();
    const std::size_t count = glass + level.switches.size();
    std::vector<unsigned> masks;
    for (unsigned m = 0; m < (1u << count); ++m) masks.push_back(m);
    std::stable_sort(masks.begin(), masks.end(), [](unsigned a, unsigned b) {
        return __builtin_popcount(a) < __builtin_popcount(b);
    });
    std::vector<PieceState> states;
    for (unsigned m : masks) {
        PieceState state;
        for (std::size_t i = 0; i < count; ++i) {
            const bool set = (m >> i) & 1u;
            if (i < glass) {
                state.glassBroken.push_back(set);
            } else {
                state.switchUsed.push_back(set);
            }
        }
        states.push_back(std::move(state));
    }
    return states;
}

TEST(ShippedLevels, EveryTargetHasAWideWindowOfAim) {
    const auto files = findLevelFiles(shippedLevelFolder());
    ASSERT_GE(files.size(), 12u);
    for (const auto& file : files) {
        auto level = loadTiledLevel(file);
        ASSERT_TRUE(level) << level.error().describe();
        // A level with moving parts needs the right moment, not every moment: try a few.
        const int moments = hasMotion(*level) ? 4 : 1;
        const float period = longestPeriod(*level);
        for (int t = 0; t < static_cast<int>(level->targets.size()); ++t) {
            SCOPED_TRACE(fmt::format("{} target {} \"{}\"", file.filename().string(),
                                     level->targets[t].source.id, level->targets[t].source.name));
            Reach reach;
            std::string notes;
            for (const PieceState& pieces : pieceStates(*level)) {
                for (int m = 0; m < moments && !reach.ok; ++m) {
                    reach = reachAt(*level, t,
                                    period * static_cast<float>(m) / static_cast<float>(moments),
                                    pieces);
                    notes += reach.note;
                }
                if (reach.ok) break;
            }
            EXPECT_TRUE(reach.ok) << "widest windows:" << notes;
        }
    }
}

}  // namespace
}  // namespace levels::testing

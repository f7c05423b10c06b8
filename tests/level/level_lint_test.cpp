// The level linter over every shipped level, the faults it must catch, and the plane geometry
// it rests on.

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/hand_made_level.h"
#include "level/level_lint.h"
#include "level/level_set.h"
#include "level/level_test_support.h"
#include "level/tiled_level.h"

namespace levels {
namespace {

using ::testing::HasSubstr;

// Runs the level linter both ways: the shipped maps must come back without problems, and a sound
// level with one thing spoiled must come back with a message naming that fault. Shipped maps go
// from folder listing to loadTiledLevel to lintLevel, and their order and contents are checked
// against a teaching plan. The fault tests start from a hand-built level, let a table row alter
// it, and search the linter's messages for the expected text. The last tests pin down the geometry
// helpers by themselves, with shapes small enough to work out by hand. The small builders for
// walls, shapes and spinners serve several of these groups and keep no state between tests.
std::vector<std::filesystem::path> allMapFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // Takes any .tmj whatever its name, so that a misnamed map still shows up in the count and
    // still gets linted.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".tmj") files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps the tests' sequence and output the
    // same on each machine.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ShippedLevels, AreNumberedFromOneWithoutGaps) {
    const auto files = allMapFiles(testing::shippedLevelFolder());
    const auto levels = findLevelFiles(testing::shippedLevelFolder());
    ASSERT_GE(levels.size(), 12u);
    // A map the game would not pick up is a map nobody plays.
    EXPECT_EQ(levels.size(), files.size()) << "every .tmj in assets/levels is named level-NN.tmj";
    // Index 0 must be level-01.tmj. If level-03 were missing, level-04 would sit at index 2, where
    // level-03.tmj is expected, and the names after it would fail as well.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].filename(), fmt::format("level-{:02}.tmj", i + 1));
    }
}

TEST(ShippedLevels, LoadAndPassTheLinter) {
    const auto files = allMapFiles(testing::shippedLevelFolder());
    // An empty folder would skip the loop and let the test pass without checking a map.
    ASSERT_FALSE(files.empty());
    std::set<std::string> titles;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        auto level = loadTiledLevel(file);
        // Leaves the test on a failed load, since the lines below dereference the result.
        ASSERT_TRUE(level) << level.error().describe();
        const auto problems = lintLevel(*level);
        EXPECT_TRUE(problems.empty()) << fmt::format("{}", fmt::join(problems, "\n"));
        EXPECT_FALSE(level->title.empty());
        // insert reports false in second when the title is already in the set, so the later of two
        // files with the same title is the one that fails.
        EXPECT_TRUE(titles.insert(level->title).second) << "title used twice: " << level->title;
    }
}

TEST(ShippedLevels, TeachOneThingAtATime) {
    const auto files = findLevelFiles(testing::shippedLevelFolder());
    // Guards the fixed indices below, which go up to 10. Each load must then succeed or the test
    // ends, so levels stays as long as files and in the same order.
    ASSERT_GE(files.size(), 12u);
    std::vector<LevelDescription> levels;
    for (const auto& file : files) {
        auto level = loadTiledLevel(file);
        ASSERT_TRUE(level) << level.error().describe();
        levels.push_back(std::move(*level));
    }
    // Looks for movers on walls, hurdles and enemies. Spinning parts and moving targets do not
    // count, so an early level may have those and still pass. The inner lambda is generic because
    // the lists hold different element types.
    auto moving = [](const LevelDescription& l) {
        auto any = [](const auto& list) {
            return std::any_of(list.begin(), list.end(),
                               [](const auto& x) { return x.mover.has_value(); });
        };
        return any(l.walls) || any(l.hurdles) || any(l.enemies);
    };
    // The first level is an open field; walls, hurdles and enemies arrive in that order.
    EXPECT_TRUE(levels[0].hurdles.empty() && levels[0].enemies.empty());
    EXPECT_EQ(levels[0].targets.size(), 1u);
    // Indices are one below the level number: levels[2] is level 3, the last one here checked to
    // have neither hurdles nor enemies. Level 4 must bring hurdles without enemies, and level 5
    // enemies.
    EXPECT_TRUE(levels[2].hurdles.empty() && levels[2].enemies.empty());
    EXPECT_FALSE(levels[3].hurdles.empty());
    EXPECT_TRUE(levels[3].enemies.empty());
    EXPECT_FALSE(levels[4].enemies.empty());
    // totalTargets counts hits needed, not targets placed: the linter allows up to 3 hits for each
    // target. Level 6 asks for two hits and level 10 for three.
    EXPECT_EQ(levels[5].figures.totalTargets, 2);
    EXPECT_EQ(levels[9].figures.totalTargets, 3);
    EXPECT_TRUE(moving(levels[10]));
    // Level 11 must be the first with a moving part, so levels 1 to 10 are all checked to have
    // none.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_FALSE(moving(levels[i])) << "level " << i + 1;
    const int leftFacing =
        static_cast<int>(std::count_if(levels.begin(), levels.end(), [](const auto& l) {
            return l.player->facing == PlayerFacing::Left;
        }));
    EXPECT_GE(leftFacing, 2);
    // Integer division: with 12 levels the limit is 6, so between 2 and 5 of them may have the
    // player facing left.
    EXPECT_LT(leftFacing, static_cast<int>(levels.size()) / 2);
}

/// A clean hand-built level: the 16 x 9 frame of borders, a player on the left, a target ahead.
LevelDescription cleanLevel() {
    return handMadeLevel();
}

SolidDescription wall(int id, LevelShape shape) {
    SolidDescription w;
    // Id, name and class come back in the linter's messages as, for example, object 20 "Wall 20"
    // (Wall), which the expected texts below rely on.
    w.source = {id, fmt::format("Wall {}", id), "Wall"};
    w.shape = std::move(shape);
    return w;
}

LevelShape polygon(std::vector<Vector2> points, ShapeKind kind = ShapeKind::Polygon) {
    LevelShape s;
    s.kind = kind;
    s.points = std::move(points);
    // A chain built here is closed by default. A test that needs an open one must set loop to
    // false afterwards.
    s.loop = kind == ShapeKind::Chain;
    return s;
}

/// A spinning hurdle: an arm of `length` from `pivot` along +x (a thin bar from the pivot out),
/// so it sweeps a disc of about `length` round the pivot.
SolidDescription spinner(int id, Vector2 pivot, float length, float degPerSec) {
    SolidDescription s;
    s.source = {id, fmt::format("Spinner {}", id), "SpinningHurdle"};
    // The bar is 0.2 thick and starts 0.1 behind the pivot. Its far corners lie slightly beyond
    // `length`: for 1.5 that is sqrt(1.5² + 0.1²), about 1.503.
    s.shape = polygon({{pivot.x - 0.1f, pivot.y - 0.1f},
                       {pivot.x + length, pivot.y - 0.1f},
                       {pivot.x + length, pivot.y + 0.1f},
                       {pivot.x - 0.1f, pivot.y + 0.1f}});
    // The pivot is in the same coordinates as the points, not relative to the shape. The sign of
    // degPerSec gives the direction of turning.
    s.spin = Spin{degPerSec, pivot};
    return s;
}

TEST(LintLevel, AcceptsTheCleanLevel) {
    EXPECT_THAT(lintLevel(cleanLevel()), ::testing::IsEmpty());
}

// Touching must not count as passing through. The gate's left side and the column's right side
// share x = 2.1, and the travel of 2.4 takes the gate from y -2.7..-0.5 to -0.3..1.9, right beside
// the column. The mover_sinking_into_its_column case is the same layout with the gate shifted into
// the column.
TEST(LintLevel, AcceptsAGateSlidingFlushAlongItsColumn) {
    LevelDescription level = cleanLevel();
    level.walls.push_back(wall(40, polygon({{1.5f, -0.5f}, {2.1f, -0.5f}, {2.1f, 3}, {1.5f, 3}})));
    SolidDescription gate =
        wall(41, polygon({{2.1f, -2.7f}, {2.6f, -2.7f}, {2.6f, -0.5f}, {2.1f, -0.5f}}));
    gate.mover = Mover{{0, 2.4f}, 3.0f};
    level.walls.push_back(gate);
    EXPECT_THAT(lintLevel(level), ::testing::IsEmpty());
}

// One way to spoil a clean level: `spoil` edits the level in place, and `expected` is a piece of
// text that at least one of the resulting messages must contain.
struct LintCase {
    const char* name;
    std::function<void(LevelDescription&)> spoil;
    std::string expected;
};

// Each row gets its own fresh level, so ids such as 30, 31 and 40 can be used again in different
// rows. To add a check to the linter, add a row here that breaks as little else as possible.
std::vector<LintCase> lintCases() {
    return {
        {"open_field", [](LevelDescription& l) { l.borders.pop_back(); },
         "the play field is not closed by borders (no border toward 0 degrees from the player)"},
        {"no_borders", [](LevelDescription& l) { l.borders.clear(); }, "no Border objects"},
        {"concave_polygon_marked_polygon",
         [](LevelDescription& l) {
             // The vertex (1, 0.5) dents the top side. The outline does not cross itself, so
             // convexity is what fails.
             l.walls.push_back(wall(20, polygon({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}})));
         },
         "object 20 \"Wall 20\" (Wall): the polygon is not convex"},
        {"polygon_of_nine_vertices",
         [](LevelDescription& l) {
             // Nine points 40 degrees apart on a circle of radius 1 make a convex outline, which
             // leaves the vertex count as the thing to report.
             std::vector<Vector2> ring;
             for (int i = 0; i < 9; ++i) {
                 const float a = 2.0f * engine::kPi * static_cast<float>(i) / 9.0f;
                 ring.push_back(Vector2{1 + std::cos(a), 2 + std::sin(a)});
             }
             l.walls.push_back(wall(21, polygon(ring)));
         },
         "a polygon of 9 vertices"},
        {"chain_with_zero_segment",
         [](LevelDescription& l) {
             // The second and third points are both (1, 2), so the segment between them has no
             // length.
             l.walls.push_back(wall(22, polygon({{0, 2}, {1, 2}, {1, 2}}, ShapeKind::Chain)));
         },
         "zero-length segment"},
        {"wall_outside_map",
         [](LevelDescription& l) {
             l.walls.push_back(wall(23, polygon({{0, 3}, {9, 3}, {9, 4}})));
         },
         "the shape reaches outside the map"},
        {"player_inside_wall",
         [](LevelDescription& l) {
             l.walls.push_back(wall(24, polygon({{-6, -1}, {-4, -1}, {-4, 1}, {-6, 1}})));
         },
         "the player's spot is inside object 24"},
        {"wall_crowding_the_player",
         [](LevelDescription& l) {
             // The near side is at x = -4.5, where the row above has -6: the player's spot is now
             // outside the box but still too close to it.
             l.walls.push_back(wall(25, polygon({{-4.5f, -1}, {-4, -1}, {-4, 1}, {-4.5f, 1}})));
         },
         "object 25 \"Wall 25\" comes within 0.50 units of the player's spot"},
        {"mover_crowding_the_player",
         [](LevelDescription& l) {
             // As drawn the wall is well clear. Moved by -2.5 it covers x -4.5..-4, the same box
             // as in the row above, so the linter has to look at the travel and not just the drawn
             // position.
             SolidDescription w = wall(26, polygon({{-2, -1}, {-1.5f, -1}, {-1.5f, 1}, {-2, 1}}));
             w.mover = Mover{{-2.5f, 0}, 3.0f};
             l.walls.push_back(w);
         },
         "object 26 \"Wall 26\" comes within"},
        {"mover_sinking_into_its_column",
         [](LevelDescription& l) {
             l.walls.push_back(
                 wall(40, polygon({{1.5f, -0.5f}, {2.1f, -0.5f}, {2.1f, 3}, {1.5f, 3}})));
             // The gate's x range 1.55..2.05 lies within the column's 1.5..2.1. At rest they just
             // touch at y = -0.5; at the end of the travel the gate is wholly inside the column.
             SolidDescription gate = wall(
                 41, polygon({{1.55f, -2.7f}, {2.05f, -2.7f}, {2.05f, -0.5f}, {1.55f, -0.5f}}));
             gate.mover = Mover{{0, 2.4f}, 3.0f};
             l.walls.push_back(gate);
         },
         "object 41 \"Wall 41\" (Wall): the moving part passes through object 40 \"Wall 40\""},
        {"mover_leaving_the_map",
         [](LevelDescription& l) {
             // Drawn at y 2..3 it fits; the travel carries it up to y 5..6.
             SolidDescription w = wall(27, polygon({{2, 2}, {3, 2}, {3, 3}, {2, 3}}));
             w.mover = Mover{{0, 3}, 3.0f};
             l.walls.push_back(w);
         },
         "the moving part travels outside the map"},
        {"mover_without_period",
         [](LevelDescription& l) {
             SolidDescription w = wall(28, polygon({{2, 2}, {3, 2}, {3, 3}, {2, 3}}));
             w.mover = Mover{{1, 0}, 0.0f};
             l.walls.push_back(w);
         },
         "period 0 must be above 0 s"},
        {"spinner_too_fast",
         [](LevelDescription& l) {
             l.hurdles.push_back(spinner(30, {1, 2}, 1.0f, 400.0f));
         },
         "object 30 \"Spinner 30\" (SpinningHurdle): a spinner's degreesPerSecond 400 must be "
         "non-zero and at most 360 either way"},
        {"spinner_sweeping_outside_the_map",
         [](LevelDescription& l) {
             // As drawn it fits; turned upright its tip passes the top edge.
             l.hurdles.push_back(spinner(31, {1, 3.5f}, 1.5f, 90.0f));
         },
         "object 31 \"Spinner 31\" (SpinningHurdle): the spinning part sweeps outside the map"},
        {"spinner_sweep_crowding_the_player",
         [](LevelDescription& l) {
             // Its arm points away from the player at first, and at it half a turn later.
             l.hurdles.push_back(spinner(32, {-3, 0}, 1.5f, -60.0f));
         },
         "object 32 \"Spinner 32\" comes within 0.50 units of the player's spot"},
        {"target_in_a_spinners_sweep",
         [](LevelDescription& l) {
             // As drawn the bar's lowest edge is at y = 1.7. Pointing straight down, its tip
             // reaches 1.8 - 1.5 = 0.3, close enough to the target to be reported.
             l.hurdles.push_back(spinner(33, {4, 1.8f}, 1.5f, 90.0f));
         },
         "object 10 \"Earth\" (Target/Earth): the target is within the sweep of spinning object "
         "33"},
        {"moving_target_leaving_the_map",
         [](LevelDescription& l) {
             l.targets[0].mover = Mover{{0, 5}, 3.0f};
         },
         "object 10 \"Earth\" (Target/Earth): the moving target travels outside the map"},
        {"moving_target_into_a_wall",
         [](LevelDescription& l) {
             // The wall lies across the target's path. Neither is at fault where it is drawn; the
             // upward travel of 3 brings them together.
             l.walls.push_back(wall(34, polygon({{3, 2}, {5, 2}, {5, 3}, {3, 3}})));
             l.targets[0].mover = Mover{{0, 3}, 3.0f};
         },
         "object 10 \"Earth\" (Target/Earth): the moving target runs into object 34"},
        {"moving_target_crowding_the_player",
         [](LevelDescription& l) {
             l.targets[0].mover = Mover{{-8, 0}, 3.0f};
         },
         "target 10 \"Earth\" is within"},
        {"moving_target_without_period",
         [](LevelDescription& l) {
             l.targets[0].mover = Mover{{0, 1}, 0.0f};
         },
         "a moving target's period 0 must be above 0 s"},
        {"target_beyond_the_border",
         [](LevelDescription& l) {
             // The right border moved in, the target left behind it.
             l.borders.back().shape = polygon({{5, -4.1f}, {5.4f, -4.1f}, {5.4f, 4.1f}, {5, 4.1f}});
             // x = 6.5 is past the border's outer side at 5.4, so a ray from the target toward +x
             // finds no border. The same ray from the player still meets the border at x = 5,
             // which is why the field has to be checked from the target too.
             l.targets[0].position = {6.5f, 0};
         },
         "object 10 \"Earth\" (Target/Earth): the target is outside the play field (no border "
         "toward 0 degrees)"},
        {"target_outside_map",
         [](LevelDescription& l) {
             l.targets[0].position = {0, 6};
         },
         "the target lies outside the map"},
        {"target_in_a_wall",
         [](LevelDescription& l) {
             l.walls.push_back(wall(29, polygon({{3, -1}, {5, -1}, {5, 1}, {3, 1}})));
         },
         "the target sits inside object 29"},
        {"target_next_to_player",
         [](LevelDescription& l) {
             // Targets have their own clearance of 0.55, a little more than the 0.50 for solid
             // shapes.
             l.targets[0].position = {-4, 0};
         },
         "target 10 \"Earth\" is within 0.55 units of the player's spot"},
        {"backwards_delay",
         [](LevelDescription& l) {
             // The first number is the lower end, so 2 followed by 1 runs backwards.
             l.targets[0].startingDelay = {2, 1};
         },
         "the starting delay 2,1 is not a range"},
        {"no_targets", [](LevelDescription& l) { l.targets.clear(); }, "no target"},
        {"no_player", [](LevelDescription& l) { l.player.reset(); }, "no Player"},
        {"player_outside_map",
         [](LevelDescription& l) {
             l.player->position = {-9, 0};
         },
         "the player's spot lies outside the map"},
        {"zero_scale", [](LevelDescription& l) { l.player->scale = 0; }, "the scale must not be 0"},
        {"no_hits_needed", [](LevelDescription& l) { l.figures.totalTargets = 0; },
         "totalTargets is 0"},
        {"too_many_hits", [](LevelDescription& l) { l.figures.totalTargets = 4; },
         "totalTargets 4 is more than 3 hits for each of its 1 targets"},
        {"par_zero", [](LevelDescription& l) { l.figures.possibleShot = 0; }, "possibleShot is 0"},
        {"par_four", [](LevelDescription& l) { l.figures.possibleShot = 4; }, "possibleShot is 4"},
        {"par_below_hits",
         [](LevelDescription& l) {
             // Copying an element of a vector into the same vector is allowed by push_back. Two
             // targets allow up to 6 hits, so totalTargets 2 is in range and what remains wrong is
             // the par of 1.
             l.targets.push_back(l.targets[0]);
             l.targets.back().position = {4, 2};
             l.figures.totalTargets = 2;
         },
         "possibleShot 1 is below totalTargets 2"},
        {"no_xp", [](LevelDescription& l) { l.figures.levelXpPoints = 0; }, "levelXpPoints is 0"},
        {"map_not_the_view",
         [](LevelDescription& l) {
             l.sizeUnits = {20, 9};
         },
         "the map is 20 x 9 units"},
        {"wall_polyline_of_8000_points",
         [](LevelDescription& l) {
             std::vector<Vector2> zigzag;
             // x advances by 0.00075 a point while y alternates between 2 and 2.5, so neighbouring
             // points never coincide and no zero-length segment is added to the point count.
             for (int i = 0; i < 8000; ++i)
                 zigzag.push_back(
                     {-3.0f + 6.0f * static_cast<float>(i) / 8000.0f, i % 2 == 0 ? 2.0f : 2.5f});
             LevelShape chain = polygon(zigzag, ShapeKind::Chain);
             chain.loop = false;
             l.walls.push_back(wall(31, chain));
         },
         "object 31 \"Wall 31\" (Wall): 8000 points; a shape may have at most 128"},
        {"too_many_objects",
         [](LevelDescription& l) {
             // The 100 triangles join the 6 objects already in the clean level, giving 106. Each
             // is 0.03 wide on a 0.06 step, which leaves a gap between neighbours, and the ids run
             // from 100 to 199.
             for (int i = 0; i < 100; ++i) {
                 const float x = -3.0f + 0.06f * static_cast<float>(i);
                 l.walls.push_back(wall(100 + i, polygon({{x, 2}, {x + 0.03f, 2}, {x, 2.5f}})));
             }
         },
         "106 objects; a map may hold at most 100"},
        {"spike_without_size",
         [](LevelDescription& l) {
             EnemyDescription spike;
             spike.source = {30, "Spike", "Enemy/Spike"};
             spike.shape.kind = ShapeKind::Circle;
             spike.shape.centre = {0, 2};
             // A radius of exactly 0 must be refused as well, not just negative ones.
             spike.shape.radius = 0;
             l.enemies.push_back(spike);
         },
         "the circle's radius 0 must be above 0"},
    };
}

TEST(LintLevel, NamesEachFault) {
    for (const LintCase& c : lintCases()) {
        SCOPED_TRACE(c.name);
        LevelDescription level = cleanLevel();
        c.spoil(level);
        const auto problems = lintLevel(level);
        // Each() passes on an empty list, so the list must be known to hold something first. As an
        // ASSERT this also ends the loop, and later rows do not run.
        ASSERT_FALSE(problems.empty());
        // Other messages may appear beside the expected one, because one change can break several
        // rules.
        EXPECT_THAT(problems, ::testing::Contains(HasSubstr(c.expected)))
            << fmt::format("{}", fmt::join(problems, "\n"));
        // Every message has to name the map file, so a report over many maps can be traced to its
        // source.
        EXPECT_THAT(problems, ::testing::Each(HasSubstr("hand-made.tmj")));
    }
}

TEST(LintLevel, CatchesAnOpenFieldInAShippedLevel) {
    auto level = loadTiledLevel(testing::shippedLevelFolder() / "level-01.tmj");
    ASSERT_TRUE(level) << level.error().describe();
    // A reference, so that the erase below changes the level that is linted. If the map had no
    // border of that name nothing would be removed, and the missing "not closed" message would
    // fail the test.
    auto& borders = level->borders;
    borders.erase(
        std::remove_if(borders.begin(), borders.end(),
                       [](const SolidDescription& b) { return b.source.name == "Border Top"; }),
        borders.end());
    const auto problems = lintLevel(*level);
    EXPECT_THAT(problems, ::testing::Contains(HasSubstr("level-01.tmj: object")));
    EXPECT_THAT(problems, ::testing::Contains(HasSubstr("not closed by borders")));
}

TEST(LevelGeometry, ConvexOutlines) {
    EXPECT_TRUE(isConvexOutline({{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_TRUE(isConvexOutline({{0, 0}, {0, 1}, {1, 0}})) << "either winding";
    EXPECT_TRUE(isConvexOutline({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}))
        << "collinear points allowed";
    // The turn at (1, 0.5) goes the opposite way from the other corners, which is what makes an
    // outline concave.
    EXPECT_FALSE(isConvexOutline({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}));
    // The edges (0,0)-(1,1) and (1,0)-(0,1) cross at (0.5, 0.5); two corners turn one way and two
    // the other.
    EXPECT_FALSE(isConvexOutline({{0, 0}, {1, 1}, {1, 0}, {0, 1}})) << "a bow tie";
    EXPECT_FALSE(isConvexOutline({{0, 0}, {1, 0}, {2, 0}})) << "no area";
    EXPECT_FALSE(isConvexOutline({{0, 0}, {1, 0}}));
}

TEST(LevelGeometry, SimpleOutlines) {
    // Simple is the weaker condition: the dented outline refused as convex above is accepted here.
    EXPECT_TRUE(isSimpleOutline({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}));
    EXPECT_FALSE(isSimpleOutline({{0, 0}, {1, 1}, {1, 0}, {0, 1}}));
    // The vertex (2, 0) lies in the middle of the edge from (0, 0) to (4, 0). Touching without
    // crossing is already enough to fail.
    EXPECT_FALSE(isSimpleOutline({{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}))
        << "a vertex on another edge";
}

// The arguments are shape, origin, direction and reach; the result is the distance to the first
// edge met, or nullopt when there is none within reach.
TEST(LevelGeometry, RayCastsMeetTheNearestEdge) {
    const LevelShape square = polygon({{1, -1}, {3, -1}, {3, 1}, {1, 1}});
    // The ray crosses the sides at x = 1 and x = 3, and the nearer one counts.
    EXPECT_THAT(rayCastShape(square, {0, 0}, {1, 0}, 10),
                ::testing::Optional(::testing::FloatNear(1, 1e-5f)));
    EXPECT_EQ(rayCastShape(square, {0, 0}, {1, 0}, 0.5f), std::nullopt) << "beyond reach";
    EXPECT_EQ(rayCastShape(square, {0, 0}, {-1, 0}, 10), std::nullopt) << "behind the ray";
    EXPECT_THAT(rayCastShape(square, {2, 0}, {0, 1}, 10),
                ::testing::Optional(::testing::FloatNear(1, 1e-5f)))
        << "from inside, the way out";

    LevelShape circle;
    circle.kind = ShapeKind::Circle;
    circle.centre = {5, 0};
    circle.radius = 1;
    // The centre is 5 away and the radius is 1, so the ray enters at 4.
    EXPECT_THAT(rayCastShape(circle, {0, 0}, {1, 0}, 10),
                ::testing::Optional(::testing::FloatNear(4, 1e-5f)));

    LevelShape open = polygon({{1, -1}, {1, 1}, {3, 1}}, ShapeKind::Chain);
    open.loop = false;
    // The missing edge from (3, 1) back to (1, -1) would pass through (2, 0), the ray's own
    // origin, so a wrongly closed chain would give a hit.
    EXPECT_THAT(rayCastShape(open, {2, 0}, {0, -1}, 10), std::nullopt)
        << "an open chain has no closing edge";
}

TEST(LevelGeometry, InsideAndDistance) {
    const LevelShape square = polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    EXPECT_TRUE(shapeContains(square, {1, 1}));
    EXPECT_FALSE(shapeContains(square, {3, 1}));
    // Any point inside counts as distance 0, not as the distance to the nearest side.
    EXPECT_FLOAT_EQ(distanceToShape(square, {1, 1}), 0.0f);
    EXPECT_FLOAT_EQ(distanceToShape(square, {5, 1}), 3.0f);
    // From (3, 3) the nearest point is the corner (2, 2), one unit off on both axes.
    EXPECT_NEAR(distanceToShape(square, {3, 3}), std::sqrt(2.0f), 1e-5f);
    // The copy keeps loop false from polygon(), so as a chain it has no left side.
    LevelShape open = square;
    open.kind = ShapeKind::Chain;
    // A chain is a line without an interior, so the same point that was inside the polygon is not
    // inside here, and a distance is measured to the nearest edge: 0.25 up from the bottom one.
    EXPECT_FALSE(shapeContains(open, {1, 1}));
    EXPECT_FLOAT_EQ(distanceToShape(open, {1, 0.25f}), 0.25f);
    // The shift gives a new shape covering x 10..12 and leaves the const original as it was.
    const LevelShape moved = translatedShape(square, {10, 0});
    EXPECT_TRUE(shapeContains(moved, {11, 1}));
}

}  // namespace
}  // namespace levels

// The Tiled map loader: conversion to world units, and one clear error per malformed file.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/level_lint.h"
#include "level/level_set.h"
#include "level/level_test_support.h"
#include "level/tiled_level.h"

namespace levels {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using testing::mapObject;
using testing::objectLayer;
using testing::property;
using testing::ScratchFolder;
using testing::smallMap;

// Each axis is compared on its own and a difference equal to the tolerance still passes. It takes
// any two values with x and y members.
MATCHER_P2(Near, expected, tolerance, "") {
    return std::fabs(arg.x - expected.x) <= tolerance && std::fabs(arg.y - expected.y) <= tolerance;
}

// In world units: at 64 px per unit this is under a hundredth of a pixel, enough to absorb the
// rounding of turned shapes without hiding a wrong conversion.
constexpr float kTol = 1e-4f;

/// The point list rotated so that it starts at its lowest-left point, for order-free compares
/// of closed outlines that keep their winding.
std::vector<Vector2> fromLowestLeft(std::vector<Vector2> points) {
    // Heights are compared in thousandths first, because the two ends of a turned bottom edge can
    // differ by rounding noise. At -2 and -1.9999999 they count as one row, and x then picks the
    // left one.
    auto first = std::min_element(points.begin(), points.end(), [](Vector2 a, Vector2 b) {
        return std::lround(a.y * 1000) != std::lround(b.y * 1000) ? a.y < b.y : a.x < b.x;
    });
    // Rotating changes only where the list starts. An outline that runs the other way round still
    // fails the comparison.
    std::rotate(points.begin(), first, points.end());
    return points;
}

// ASSERT_EQ returns from the function it stands in, so this has to return void. On a size mismatch
// only this helper stops, before the loop could read past the shorter list; the calling test goes
// on.
void expectPoints(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_THAT(actual[i], Near(expected[i], kTol)) << "point " << i;
    }
}

void addObjectTo(json& map, json object) {
    // Layer 1 is "Actors" in smallMap, so the new object is read after the player and the Earth
    // target.
    map["layers"][1]["objects"].push_back(std::move(object));
}

class TiledLevelTest : public ::testing::Test {
  protected:
    // Goes through a real file, so reading and parsing are tested along with the conversion. The
    // name matters only to tests that look for it in the error text.
    tl::expected<LevelDescription, LevelError> load(const json& map,
                                                    const std::string& name = "level.tmj") {
        return loadTiledLevel(folder_.write(name, map.dump(1)));
    }

    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    ScratchFolder folder_;
};

// A map with one of every kind of object at hand-computed places: 64 px per unit, y flipped,
// the map centre (512, 288) px at the world origin.
json conversionFixture() {
    // World x is (px - 512) / 64 and world y is (288 - py) / 64. The Block's corner at (64, 128)
    // px therefore lands on (-7, 2.5).
    json map = smallMap();
    // The order here fixes the indices used by the tests: Block, Turned, Wedge, Ell and Rail
    // become walls 0 to 4, and Saw and Thorn become enemies 0 and 1.
    json objects = json::array({
        mapObject(10, "Block", "Wall", 64, 128, {{"width", 128}, {"height", 64}}),
        // Turned 90 degrees clockwise about its top-left corner, which sits at the map centre.
        mapObject(11, "Turned", "Wall", 512, 288,
                  {{"width", 128}, {"height", 64}, {"rotation", 90}}),
        mapObject(
            12, "Wedge", "Wall", 640, 192,
            {{"polygon",
              json::array({{{"x", 0}, {"y", 0}}, {{"x", 64}, {"y", 0}}, {{"x", 64}, {"y", 64}}})}}),
        mapObject(13, "Ell", "Wall", 0, 0,
                  {{"polygon", json::array({{{"x", 64}, {"y", 64}},
                                            {{"x", 192}, {"y", 64}},
                                            {{"x", 192}, {"y", 128}},
                                            {{"x", 128}, {"y", 128}},
                                            {{"x", 128}, {"y", 192}},
                                            {{"x", 64}, {"y", 192}}})}}),
        mapObject(14, "Rail", "Wall", 256, 64,
                  {{"polyline",
                    json::array(
                        {{{"x", 0}, {"y", 0}}, {{"x", 128}, {"y", 0}}, {{"x", 128}, {"y", 64}}})}}),
        mapObject(15, "Bumper", "Hurdle", 320, 320,
                  {{"width", 64},
                   {"height", 32},
                   {"properties", json::array({property("bounciness", "float", 1.25)})}}),
        mapObject(16, "Saw", "Enemy/SpikeBar", 384, 448,
                  {{"width", 128},
                   {"height", 32},
                   {"properties",
                    json::array({property("moveX", "float", 2), property("moveY", "float", 1),
                                 property("period", "float", 4)})}}),
        mapObject(17, "Thorn", "Enemy/Spike", 256, 480, {{"point", true}}),
        mapObject(18, "Giant", "Target/Jubiter", 768, 96,
                  {{"point", true},
                   {"properties", json::array({property("startingDelay", "string", "0.25, 1.5"),
                                               property("radius", "float", 0.5)})}}),
        mapObject(19, "Morning Star", "", 832, 384,
                  {{"class", "Target/Venus"},
                   {"ellipse", true},
                   {"width", 64},
                   {"height", 64},
                   {"properties", json::array({property("startingDelayMin", "float", 0),
                                               property("startingDelayMax", "int", 3)})}}),
        mapObject(20, "A note for the designer", "", 10, 10, {{"text", {{"text", "bank it!"}}}}),
    });
    // Player moved to the lower left, facing left, enlarged.
    map["layers"][1]["objects"][0] =
        mapObject(5, "Hero", "Player", 128, 416,
                  {{"point", true},
                   {"properties", json::array({property("_PlayerFacing", "string", "Left"),
                                               property("scale", "float", 1.5)})}});
    // Added behind the layers of smallMap, so its Earth stays target 0 and the two targets from
    // this list become 1 and 2.
    map["layers"].push_back(objectLayer("Everything", objects));
    // Group layers add their offset to everything inside.
    map["layers"].push_back(
        {{"type", "group"},
         {"name", "Shifted"},
         {"offsetx", 64},
         {"offsety", -64},
         {"layers",
          json::array({objectLayer("Inner", json::array({mapObject(21, "Moved", "Enemy/Spike", 448,
                                                                   352, {{"point", true}})}))})}});
    // A tile layer is a known type that holds no objects: it must be passed over without an error,
    // unlike the made-up layer type in the malformed maps.
    map["layers"].push_back({{"type", "tilelayer"}, {"name", "Decor"}, {"data", json::array()}});
    // The title is optional: smallMap has none and still loads.
    map["properties"].push_back(property("title", "string", "Fixture"));
    return map;
}

TEST_F(TiledLevelTest, ConvertsEveryKindOfObjectToWorldUnits) {
    auto level = load(conversionFixture());
    // Has to stop the test here, since everything below dereferences the result; the loader's own
    // error text is printed as the reason.
    ASSERT_TRUE(level) << level.error().describe();

    EXPECT_EQ(level->title, "Fixture");
    EXPECT_EQ(level->sizeUnits, (Vector2{16, 9}));
    // The figures are taken from the map properties as written. The total stays 1 although this
    // map has three targets, so the loader does not compare the two.
    EXPECT_EQ(level->figures.totalTargets, 1);
    EXPECT_EQ(level->figures.possibleShot, 1);
    EXPECT_EQ(level->figures.levelXpPoints, 100);
    // The sizes are asserted before any indexing, because a dropped object would otherwise make
    // the reads below run past the end.
    ASSERT_EQ(level->walls.size(), 5u);
    ASSERT_EQ(level->borders.size(), 4u);

    const SolidDescription& block = level->walls[0];
    EXPECT_EQ(block.source.id, 10);
    EXPECT_EQ(block.source.name, "Block");
    EXPECT_EQ(block.source.kind, "Wall");
    EXPECT_EQ(block.shape.kind, ShapeKind::Polygon);
    // The block covers 64 to 192 px across and 128 to 192 px down, which gives x from -7 to -5 and
    // y from 1.5 to 2.5.
    expectPoints(fromLowestLeft(block.shape.points),
                 {{-7, 1.5f}, {-5, 1.5f}, {-5, 2.5f}, {-7, 2.5f}});
    // Tiled stores a rectangle's top-left corner, but the placement holds its centre: (128, 160)
    // px becomes (-6, 2).
    EXPECT_THAT(block.placement.position, Near(Vector2{-6, 2}, kTol));
    EXPECT_THAT(block.placement.size, Near(Vector2{2, 1}, kTol));
    EXPECT_FALSE(block.mover);

    const SolidDescription& turned = level->walls[1];
    EXPECT_EQ(turned.shape.kind, ShapeKind::Polygon);
    // Turned clockwise about the top-left corner at the origin, the 2 unit width runs down and the
    // 1 unit height runs left. The shape therefore lies below and to the left of the origin.
    expectPoints(fromLowestLeft(turned.shape.points), {{-1, -2}, {0, -2}, {0, 0}, {-1, 0}});
    EXPECT_THAT(turned.placement.position, Near(Vector2{-0.5f, -1}, kTol));
    // Tiled counts clockwise angles as positive and the world counter-clockwise ones, so the sign
    // flips along with the y axis.
    EXPECT_FLOAT_EQ(turned.placement.angleDeg, -90.0f);

    const SolidDescription& wedge = level->walls[2];
    EXPECT_EQ(wedge.shape.kind, ShapeKind::Polygon);
    // The map lists these corners clockwise as seen, while the expected list is counter-clockwise,
    // so the loader has to reverse the order as well as convert the points.
    expectPoints(fromLowestLeft(wedge.shape.points), {{3, 0.5f}, {3, 1.5f}, {2, 1.5f}});

    const SolidDescription& ell = level->walls[3];
    // The outline has an inward corner, so it cannot be a convex polygon and becomes a chain that
    // closes on itself.
    EXPECT_EQ(ell.shape.kind, ShapeKind::Chain);
    EXPECT_TRUE(ell.shape.loop);
    // The sign gives the direction. The shape covers 3 square units, so the value should be about
    // 6, and about -6 if the points ran clockwise.
    EXPECT_GT(twiceSignedArea(ell.shape.points), 0.0f) << "closed outlines are counter-clockwise";
    expectPoints(fromLowestLeft(ell.shape.points),
                 {{-7, 1.5f}, {-6, 1.5f}, {-6, 2.5f}, {-5, 2.5f}, {-5, 3.5f}, {-7, 3.5f}});

    const SolidDescription& rail = level->walls[4];
    EXPECT_EQ(rail.shape.kind, ShapeKind::Chain);
    EXPECT_FALSE(rail.shape.loop);
    // Compared without rotating the list: an open line has a real first point, and its order must
    // be kept as drawn.
    expectPoints(rail.shape.points, {{-4, 3.5f}, {-2, 3.5f}, {-2, 2.5f}});

    ASSERT_EQ(level->hurdles.size(), 1u);
    // Bounciness is optional, so its presence is asserted before the value is read.
    ASSERT_TRUE(level->hurdles[0].bounciness);
    EXPECT_FLOAT_EQ(*level->hurdles[0].bounciness, 1.25f);
    // The rectangle spans 320 to 384 px across and 320 to 352 px down. Its centre (352, 336) px is
    // 160 px left of the map centre and 48 px below it.
    EXPECT_THAT(level->hurdles[0].placement.position, Near(Vector2{-2.5f, -0.75f}, kTol));

    // Saw, Thorn and the spike inside the group layer, in that order.
    ASSERT_EQ(level->enemies.size(), 3u);
    const EnemyDescription& saw = level->enemies[0];
    EXPECT_EQ(saw.kind, EnemyKind::SpikeBar);
    EXPECT_EQ(saw.shape.kind, ShapeKind::Polygon);
    ASSERT_TRUE(saw.mover);
    // moveY is down in the map, so it is negative in the world.
    EXPECT_EQ(saw.mover->travel, (Vector2{2, -1}));
    EXPECT_FLOAT_EQ(saw.mover->periodSec, 4.0f);
    const EnemyDescription& thorn = level->enemies[1];
    EXPECT_EQ(thorn.kind, EnemyKind::Spike);
    EXPECT_EQ(thorn.shape.kind, ShapeKind::Circle);
    EXPECT_THAT(thorn.shape.centre, Near(Vector2{-4, -3}, kTol));
    // The map gives this spike no size, so 0.4 is the loader's default for a spike drawn as a
    // point.
    EXPECT_FLOAT_EQ(thorn.shape.radius, 0.4f);

    ASSERT_EQ(level->targets.size(), 3u);
    const TargetDescription& giant = level->targets[1];
    EXPECT_EQ(giant.type, TargetPlanet::Jubiter);
    EXPECT_EQ(planetName(giant.type), "Jubiter");
    EXPECT_THAT(giant.position, Near(Vector2{4, 3}, kTol));
    EXPECT_FLOAT_EQ(giant.radius, 0.5f);
    // Written as "0.25, 1.5" in the map: the space after the comma must not stop the second number
    // from being read.
    EXPECT_EQ(giant.startingDelay, (Vector2{0.25f, 1.5f}));
    const TargetDescription& venus = level->targets[2];
    EXPECT_EQ(venus.source.kind, "Target/Venus") << "\"class\" is read like \"type\"";
    EXPECT_EQ(venus.type, TargetPlanet::Venus);
    // An ellipse is stored by the top-left corner of its box, unlike a point, so half its size is
    // added first: (832 + 32, 384 + 32) px is (864, 416) px, or (5.5, -2).
    EXPECT_THAT(venus.position, Near(Vector2{5.5f, -2}, kTol));
    // No radius property here: it comes from the drawn circle, half of 64 px being half a unit.
    EXPECT_FLOAT_EQ(venus.radius, 0.5f);
    // The same pair as the text form, given as two properties. One is declared int, so a whole
    // number must be accepted where a float is expected.
    EXPECT_EQ(venus.startingDelay, (Vector2{0, 3}));
    const TargetDescription& earth = level->targets[0];
    // Earth sets neither radius nor delay, so this and the next line pin the loader's defaults.
    EXPECT_FLOAT_EQ(earth.radius, 0.45f);
    EXPECT_EQ(earth.startingDelay, (Vector2{0.5f, 2.0f}));

    ASSERT_TRUE(level->player);
    EXPECT_EQ(level->player->source.name, "Hero");
    EXPECT_THAT(level->player->position, Near(Vector2{-6, -2}, kTol));
    EXPECT_EQ(level->player->facing, PlayerFacing::Left);
    EXPECT_EQ(facingName(level->player->facing), "Left");
    EXPECT_FLOAT_EQ(level->player->scale, 1.5f);
}

// The pieces that move on their own: a spinning hurdle turns about its outline's box centre,
// a moving target takes the mover properties walls have (moveY down in the map).
TEST_F(TiledLevelTest, ReadsSpinningHurdlesAndMovingTargets) {
    json map = smallMap();
    // Ids 1 to 6 are taken by smallMap, and a repeated id is an error, so added objects have to
    // use higher ones.
    addObjectTo(map,
                mapObject(8, "Paddle", "SpinningHurdle", 448, 256,
                          {{"width", 128},
                           {"height", 32},
                           {"rotation", 30},
                           {"properties", json::array({property("degreesPerSecond", "float", -45),
                                                       property("bounciness", "float", 0.9)})}}));
    // moveX is left out and counts as 0, and the period is a whole number declared int; both must
    // be accepted.
    addObjectTo(map, mapObject(9, "Glider", "Target/Mars", 640, 160,
                               {{"point", true},
                                {"properties", json::array({property("moveY", "float", 2),
                                                            property("period", "int", 3)})}}));
    auto level = load(map);
    ASSERT_TRUE(level) << level.error().describe();
    ASSERT_EQ(level->hurdles.size(), 1u);
    const SolidDescription& paddle = level->hurdles[0];
    EXPECT_EQ(paddle.source.kind, "SpinningHurdle");
    ASSERT_TRUE(paddle.spin);
    // The rate keeps the sign it has in the map, while a rotation angle changes sign on loading.
    EXPECT_FLOAT_EQ(paddle.spin->degPerSec, -45.0f) << "negative: clockwise as seen";
    // Checked against the placement, not fixed numbers: the 30 degree turn is about the corner and
    // shifts the centre, and the pivot has to shift with it.
    EXPECT_THAT(paddle.spin->pivot, Near(paddle.placement.position, kTol))
        << "a rectangle turns about its centre";
    EXPECT_FLOAT_EQ(*paddle.bounciness, 0.9f);
    // Spinning and sliding are separate: a spin must not leave a mover behind.
    EXPECT_FALSE(paddle.mover);
    ASSERT_EQ(level->targets.size(), 2u);
    const TargetDescription& glider = level->targets[1];
    ASSERT_TRUE(glider.mover);
    EXPECT_EQ(glider.mover->travel, (Vector2{0, -2}));
    EXPECT_FLOAT_EQ(glider.mover->periodSec, 3.0f);
    EXPECT_FALSE(level->targets[0].mover) << "a target without them stays put";
}

TEST_F(TiledLevelTest, GroupLayerOffsetsMoveTheirObjects) {
    // The group comes after the layer with the other enemies, which puts its spike at index 2.
    auto level = load(conversionFixture());
    ASSERT_TRUE(level) << level.error().describe();
    // (448, 352) px plus the group's (64, -64) px offset is the map centre.
    EXPECT_EQ(level->enemies[2].source.name, "Moved");
    EXPECT_THAT(level->enemies[2].shape.centre, Near(Vector2{0, 0}, kTol));
}

TEST_F(TiledLevelTest, ConvexPolygonsOfMoreThanEightVerticesBecomeChains) {
    json map = smallMap();
    json points = json::array();
    // Nine corners, 40 degrees apart on a circle of one unit radius: convex, and just one over the
    // limit for a polygon.
    for (int i = 0; i < 9; ++i) {
        const double a = 2.0 * engine::kPi * i / 9.0;
        points.push_back({{"x", 64 * std::cos(a)}, {"y", 64 * std::sin(a)}});
    }
    // The JSON object takes its own copy of the points, so removing one below does not change this
    // wall.
    map["layers"][0]["objects"].push_back(
        mapObject(30, "Round", "Wall", 512, 288, {{"polygon", points}}));
    // Without one corner of the nine the outline is still convex, so the two walls differ in their
    // number of points and not in kind of outline.
    points.erase(points.end() - 1);
    map["layers"][0]["objects"].push_back(
        mapObject(31, "Eight", "Wall", 512, 288, {{"polygon", points}}));
    auto level = load(map);
    ASSERT_TRUE(level) << level.error().describe();
    ASSERT_EQ(level->walls.size(), 2u);
    // Being convex is not enough: with nine points the wall becomes a closed chain, while the
    // eight of the next wall still make a polygon.
    EXPECT_EQ(level->walls[0].shape.kind, ShapeKind::Chain);
    EXPECT_TRUE(level->walls[0].shape.loop);
    EXPECT_EQ(level->walls[1].shape.kind, ShapeKind::Polygon);
    EXPECT_EQ(level->walls[1].shape.points.size(), 8u);
}

struct BadMapCase {
    // Used both in the trace and as the file name, so it has to be unique and valid as a file
    // name.
    const char* name;
    // Changes a freshly built small map in place; that map loads without error until this runs.
    std::function<void(json&)> spoil;
    // The object the error must carry, or nothing when the fault lies in the map as a whole.
    std::optional<int> objectId;
    // Pieces that must all occur in the error line; their order is not checked.
    std::vector<std::string> expected;
};

// The player, id 5. The reference points into the map's own array, so it must not be kept across
// an added or erased object.
json& firstActor(json& map) {
    return map["layers"][1]["objects"][0];
}
// The Earth target, id 6, at index 1 only as long as the player is still in front of it.
json& target(json& map) {
    return map["layers"][1]["objects"][1];
}
void addObject(json& map, json object) {
    map["layers"][1]["objects"].push_back(std::move(object));
}

std::vector<BadMapCase> badMapCases() {
    using P = std::vector<std::string>;
    return {
        {"wrong_orientation", [](json& m) { m["orientation"] = "isometric"; }, std::nullopt,
         P{"orientation is \"isometric\"", "orthogonal"}},
        {"infinite_map", [](json& m) { m["infinite"] = true; }, std::nullopt, P{"infinite"}},
        {"small_tiles", [](json& m) { m["tilewidth"] = 32; }, std::nullopt,
         P{"32 x 64 px", "64 x 64"}},
        {"not_a_map", [](json& m) { m["type"] = "tileset"; }, std::nullopt,
         P{"\"tileset\", not a map"}},
        {"no_layers", [](json& m) { m.erase("layers"); }, std::nullopt, P{"no \"layers\" array"}},
        {"missing_map_property", [](json& m) { m["properties"].erase(2); }, std::nullopt,
         P{"map property \"levelXpPoints\" is missing"}},
        {"map_property_of_wrong_type",
         [](json& m) { m["properties"][0] = property("totalTargets", "string", "two"); },
         std::nullopt, P{"property \"totalTargets\" must be an int property, not string property"}},
        {"float_figure",
         [](json& m) { m["properties"][1] = property("possibleShot", "float", 1.5); }, std::nullopt,
         P{"\"possibleShot\" must be an int property"}},
        {"unknown_map_property",
         [](json& m) { m["properties"].push_back(property("totalTarget", "int", 1)); },
         std::nullopt, P{"unknown property \"totalTarget\" on the map", "\"totalTargets\""}},
        {"value_not_matching_declared_type",
         [](json& m) { m["properties"][2] = property("levelXpPoints", "int", "lots"); },
         std::nullopt, P{"property \"levelXpPoints\" is declared int but its value is string"}},
        {"unknown_class",
         [](json& m) {
             // The size is valid, so the misspelt class is the only thing wrong with this object.
             addObject(m, mapObject(7, "Thing", "Wal", 300, 300, {{"width", 64}, {"height", 64}}));
         },
         7, P{"object 7 \"Thing\"", "unknown class \"Wal\""}},
        {"no_class",
         [](json& m) {
             addObject(m, mapObject(7, "Nameless", "", 300, 300, {{"width", 64}, {"height", 64}}));
         },
         7, P{"object 7 \"Nameless\"", "has no class"}},
        {"class_and_type_disagree",
         [](json& m) {
             // "class" and "type" are two spellings of one field. Each value is fine alone, and
             // the loader must refuse to pick one.
             addObject(m, mapObject(7, "Odd", "Wall", 300, 300,
                                    {{"class", "Hurdle"}, {"width", 64}, {"height", 64}}));
         },
         7, P{"\"class\" \"Hurdle\" and \"type\" \"Wall\" disagree"}},
        {"unknown_planet", [](json& m) { target(m)["type"] = "Target/Saturn"; }, 6,
         P{"object 6 \"Earth\"", "unknown planet \"Saturn\"", "Jubiter"}},
        {"target_as_rectangle",
         [](json& m) {
             // In Tiled an object with no shape key is a rectangle, so removing the point flag and
             // giving a size is enough to change its kind.
             target(m).erase("point");
             target(m)["width"] = 64;
             target(m)["height"] = 64;
         },
         6, P{"a target must be a point or an ellipse, not a rectangle"}},
        {"oval_target",
         [](json& m) {
             target(m).erase("point");
             target(m)["ellipse"] = true;
             target(m)["width"] = 64;
             // Half the width makes it an oval. A target has a single radius, so there is no right
             // value to take from it.
             target(m)["height"] = 32;
         },
         6, P{"the ellipse must be a circle"}},
        {"polygon_of_two_points",
         [](json& m) {
             addObject(
                 m, mapObject(
                        8, "Sliver", "Wall", 300, 300,
                        {{"polygon", json::array({{{"x", 0}, {"y", 0}}, {{"x", 64}, {"y", 0}}})}}));
         },
         8, P{"object 8 \"Sliver\"", "bad polygon: 2 points"}},
        {"crossing_polygon",
         [](json& m) {
             // The edge from (0, 0) to (64, 64) and the one from (64, 0) to (0, 64) cross at (32,
             // 32).
             addObject(m, mapObject(8, "Bow Tie", "Wall", 300, 300,
                                    {{"polygon", json::array({{{"x", 0}, {"y", 0}},
                                                              {{"x", 64}, {"y", 64}},
                                                              {{"x", 64}, {"y", 0}},
                                                              {{"x", 0}, {"y", 64}}})}}));
         },
         8, P{"bad polygon: its edges cross"}},
        {"flat_polygon",
         [](json& m) {
             // Three different points are enough for a polygon, but these lie on one line, so the
             // area check has to catch them.
             addObject(m, mapObject(8, "Line", "Wall", 300, 300,
                                    {{"polygon", json::array({{{"x", 0}, {"y", 0}},
                                                              {{"x", 32}, {"y", 0}},
                                                              {{"x", 64}, {"y", 0}}})}}));
         },
         8, P{"bad polygon: its points enclose no area"}},
        {"repeated_polygon_point",
         [](json& m) {
             // The other points still form a proper triangle, so only the repeat is wrong. This
             // message counts points from 0.
             addObject(m, mapObject(8, "Stutter", "Wall", 300, 300,
                                    {{"polygon", json::array({{{"x", 0}, {"y", 0}},
                                                              {{"x", 0}, {"y", 0}},
                                                              {{"x", 64}, {"y", 0}},
                                                              {{"x", 0}, {"y", 64}}})}}));
         },
         8, P{"points 0 and 1 lie on top of each other"}},
        {"point_not_a_number",
         [](json& m) {
             addObject(m, mapObject(8, "Text Point", "Wall", 300, 300,
                                    {{"polygon", json::array({{{"x", 0}, {"y", "zero"}},
                                                              {{"x", 64}, {"y", 0}},
                                                              {{"x", 0}, {"y", 64}}})}}));
         },
         8, P{"\"y\" must be a number, not string"}},
        {"point_far_away",
         [](json& m) {
             // 1e30 is finite and fits in a float, so a check for infinity alone would let it
             // through. This message counts points from 1, so the second one is "point 2".
             addObject(m, mapObject(8, "Far", "Wall", 300, 300,
                                    {{"polygon", json::array({{{"x", 0}, {"y", 0}},
                                                              {{"x", 1e30}, {"y", 0}},
                                                              {{"x", 0}, {"y", 64}}})}}));
         },
         8, P{"object 8 \"Far\": \"polygon\" point 2 \"x\" is not a usable number"}},
        {"polygon_of_200_points",
         [](json& m) {
             json ring = json::array();
             // A proper convex ring, with neighbours about 1.3 px apart. Above eight points it
             // would become a chain, but 200 is also over the limit of 128 for any shape.
             for (int i = 0; i < 200; ++i) {
                 const double a = 2.0 * 3.14159265358979 * i / 200.0;
                 ring.push_back({{"x", 40 * std::cos(a)}, {"y", 40 * std::sin(a)}});
             }
             addObject(m, mapObject(8, "Round", "Wall", 300, 300, {{"polygon", ring}}));
         },
         8, P{"bad polygon: 200 points; a shape may have at most 128"}},
        {"empty_rectangle",
         [](json& m) {
             // mapObject sets the height to 0 and only the width is replaced, so the rectangle is
             // 64 px wide and has no height.
             addObject(m, mapObject(8, "Flat", "Wall", 300, 300, {{"width", 64}}));
         },
         8, P{"the rectangle has no area"}},
        {"wall_as_point",
         [](json& m) {
             // An Enemy/Spike may be drawn as a point because it has a default radius; a wall has
             // no size to fall back on.
             addObject(m, mapObject(8, "Dot", "Wall", 300, 300, {{"point", true}}));
         },
         8, P{"a Wall must be a rectangle, polygon or polyline, not a point"}},
        {"missing_position", [](json& m) { target(m).erase("x"); }, 6, P{"\"x\" is missing"}},
        {"object_property_of_wrong_type",
         [](json& m) {
             addObject(m, mapObject(8, "Soft", "Hurdle", 300, 300,
                                    {{"width", 64},
                                     {"height", 64},
                                     {"properties",
                                      json::array({property("bounciness", "string", "high")})}}));
         },
         8,
         P{"object 8 \"Soft\"",
           "property \"bounciness\" must be a float property, not string property"}},
        {"misspelt_property",
         [](json& m) {
             // The error has to name the misspelt property and also the right one, so a designer
             // can see what was meant.
             addObject(
                 m, mapObject(8, "Soft", "Hurdle", 300, 300,
                              {{"width", 64},
                               {"height", 64},
                               {"properties", json::array({property("bouncyness", "float", 1)})}}));
         },
         8, P{"unknown property \"bouncyness\" on a Hurdle", "\"bounciness\""}},
        {"property_twice",
         [](json& m) {
             // The values differ on purpose: taking either the first or the last would silently
             // drop the other.
             target(m)["properties"] =
                 json::array({property("radius", "float", 0.4), property("radius", "float", 0.5)});
         },
         6, P{"property \"radius\" is given twice"}},
        {"bad_starting_delay_text",
         [](json& m) {
             target(m)["properties"] = json::array({property("startingDelay", "string", "soon")});
         },
         6, P{"\"startingDelay\" must be two numbers \"min,max\", not \"soon\""}},
        {"starting_delay_backwards",
         [](json& m) {
             // Both numbers are valid alone; the fault is that the least delay, 2, is above the
             // greatest, 1.
             target(m)["properties"] = json::array({property("startingDelayMin", "float", 2),
                                                    property("startingDelayMax", "float", 1)});
         },
         6, P{"the starting delay 2,1"}},
        {"starting_delay_half_given",
         [](json& m) {
             // One half of the pair does not borrow the default for the other; the missing half is
             // reported.
             target(m)["properties"] = json::array({property("startingDelayMin", "float", 2)});
         },
         6, P{"property \"startingDelayMax\" is missing"}},
        {"mover_without_period",
         [](json& m) {
             // Any one of the mover properties makes the object a mover, so the missing period is
             // an error and the wall is not simply left standing.
             addObject(m,
                       mapObject(8, "Slider", "Wall", 300, 300,
                                 {{"width", 64},
                                  {"height", 64},
                                  {"properties", json::array({property("moveX", "float", 2)})}}));
         },
         8, P{"property \"period\" is missing"}},
        {"mover_that_stays",
         [](json& m) {
             // The reverse of the case before: a period without any travel. With both distances at
             // 0 the wall would never move.
             addObject(m,
                       mapObject(8, "Slider", "Wall", 300, 300,
                                 {{"width", 64},
                                  {"height", 64},
                                  {"properties", json::array({property("period", "float", 2)})}}));
         },
         8, P{"non-zero \"moveX\" or \"moveY\""}},
        {"spinner_without_rate",
         [](json& m) {
             addObject(m, mapObject(8, "Paddle", "SpinningHurdle", 300, 300,
                                    {{"width", 128}, {"height", 32}}));
         },
         8, P{"object 8 \"Paddle\"", "property \"degreesPerSecond\" is missing"}},
        {"spinner_standing_still",
         [](json& m) {
             // A rate of 0 is a fault of its own, with another message than a rate left out.
             addObject(m, mapObject(8, "Paddle", "SpinningHurdle", 300, 300,
                                    {{"width", 128},
                                     {"height", 32},
                                     {"properties",
                                      json::array({property("degreesPerSecond", "float", 0)})}}));
         },
         8, P{"\"degreesPerSecond\" must not be 0"}},
        {"spinner_rate_as_text",
         [](json& m) {
             addObject(
                 m, mapObject(8, "Paddle", "SpinningHurdle", 300, 300,
                              {{"width", 128},
                               {"height", 32},
                               {"properties",
                                json::array({property("degreesPerSecond", "string", "fast")})}}));
         },
         8, P{"property \"degreesPerSecond\" must be a float property, not string property"}},
        {"spinner_that_also_slides",
         [](json& m) {
             // moveX is valid on a plain wall, so which properties are known depends on the class.
             // A spinning hurdle may not slide as well.
             addObject(
                 m,
                 mapObject(8, "Paddle", "SpinningHurdle", 300, 300,
                           {{"width", 128},
                            {"height", 32},
                            {"properties", json::array({property("degreesPerSecond", "float", 90),
                                                        property("moveX", "float", 1)})}}));
         },
         8, P{"unknown property \"moveX\" on a SpinningHurdle"}},
        {"spinner_as_point",
         [](json& m) {
             // The rate is given and valid, so the point shape is the only fault.
             addObject(m, mapObject(8, "Paddle", "SpinningHurdle", 300, 300,
                                    {{"point", true},
                                     {"properties",
                                      json::array({property("degreesPerSecond", "float", 90)})}}));
         },
         8, P{"a SpinningHurdle must be a rectangle, polygon or polyline, not a point"}},
        {"moving_target_without_period",
         [](json& m) { target(m)["properties"] = json::array({property("moveX", "float", 2)}); }, 6,
         P{"object 6 \"Earth\"", "property \"period\" is missing"}},
        {"moving_target_with_negative_period",
         [](json& m) {
             // The travel is valid, so the period is what fails; the limit is above 0, which rules
             // out 0 as well.
             target(m)["properties"] =
                 json::array({property("moveY", "float", 2), property("period", "float", -1)});
         },
         6, P{"\"period\" must be above 0 seconds, not -1"}},
        {"moving_target_that_stays",
         [](json& m) { target(m)["properties"] = json::array({property("period", "float", 2)}); },
         6, P{"non-zero \"moveX\" or \"moveY\""}},
        {"target_with_spin",
         [](json& m) {
             // Targets take the mover properties but not the spin. The message gives the full
             // class with the planet.
             target(m)["properties"] = json::array({property("degreesPerSecond", "float", 90)});
         },
         6, P{"unknown property \"degreesPerSecond\" on a Target/Earth"}},
        {"moving_border",
         [](json& m) {
             // Object 0 of layer 0 is the top border, id 1. Travel and period together would make
             // a valid mover on a wall, but borders take no mover properties.
             m["layers"][0]["objects"][0]["properties"] =
                 json::array({property("moveX", "float", 1), property("period", "float", 2)});
         },
         1, P{"object 1 \"Top\"", "unknown property \"moveX\" on a Border"}},
        {"bad_facing",
         [](json& m) {
             // Replaces the player's whole property list, so the wrong facing is the only value
             // left in it.
             firstActor(m)["properties"] = json::array({property("_PlayerFacing", "string", "Up")});
         },
         5, P{"\"_PlayerFacing\" must be \"Right\" or \"Left\", not \"Up\""}},
        {"player_as_rectangle",
         [](json& m) {
             firstActor(m).erase("point");
             firstActor(m)["width"] = 64;
             firstActor(m)["height"] = 64;
         },
         5, P{"the Player must be a point, not a rectangle"}},
        {"two_players",
         [](json& m) {
             // The error belongs to the second player, id 9, and its text also names the first, so
             // both can be found in the editor.
             addObject(m, mapObject(9, "Twin", "Player", 200, 200, {{"point", true}}));
         },
         9, P{"object 9 \"Twin\"", "a second Player (object 5 \"Player\" is the first)"}},
        {"no_player", [](json& m) { m["layers"][1]["objects"].erase(0); }, std::nullopt,
         P{"no Player object"}},
        {"duplicate_id", [](json& m) { target(m)["id"] = 5; }, 5,
         P{"another object has the same id"}},
        {"template_object",
         [](json& m) {
             // The object has no size either, so the template has to be refused before the shape
             // is looked at; otherwise the error would be about a missing area.
             addObject(m, mapObject(8, "From Template", "Wall", 300, 300,
                                    {{"template", "../../etc/wall.tx"}}));
         },
         8, P{"templates are not supported"}},
        {"tile_object",
         [](json& m) {
             // A tile object is known by its "gid" key. As above, the size is 0 and the tile fault
             // has to be reported first.
             addObject(m, mapObject(8, "Tile", "Wall", 300, 300, {{"gid", 3}}));
         },
         8, P{"tile objects are not supported"}},
        {"unknown_layer_type",
         [](json& m) {
             // A layer has no object id, so the message names the layer itself, and the case
             // expects no id.
             m["layers"].push_back({{"type", "mystery"}, {"name", "X"}});
         },
         std::nullopt, P{"layer \"X\" has an unknown type \"mystery\""}},
    };
}

TEST_F(TiledLevelTest, MalformedMapsNameTheFileTheObjectAndTheFault) {
    for (const BadMapCase& c : badMapCases()) {
        SCOPED_TRACE(c.name);
        // Built again for every case, so each map carries exactly one case's change.
        json map = smallMap();
        c.spoil(map);
        const std::string fileName = std::string(c.name) + ".tmj";
        auto level = load(map, fileName);
        // Reading the error of a loaded level would be invalid, so the test stops here; the trace
        // tells which case it was.
        ASSERT_FALSE(level) << "the spoilt map loaded";
        const LevelError& error = level.error();
        EXPECT_EQ(error.file.filename(), fileName);
        // Two optionals are equal when both are empty or both hold the same id, so a fault of the
        // whole map fails this if it blames an object.
        EXPECT_EQ(error.objectId, c.objectId);
        const std::string text = error.describe();
        EXPECT_THAT(text, HasSubstr(fileName));
        for (const std::string& part : c.expected) EXPECT_THAT(text, HasSubstr(part));
    }
}

TEST_F(TiledLevelTest, TextThatIsNotJsonSaysWhere) {
    // The stray word is on the third line, which is the line the message has to give.
    const auto file = folder_.write("broken.tmj", "{\n  \"width\": 16,\n  oops\n}\n");
    auto level = loadTiledLevel(file);
    ASSERT_FALSE(level);
    EXPECT_FALSE(level.error().objectId);
    EXPECT_THAT(level.error().describe(), HasSubstr("broken.tmj: not valid JSON"));
    EXPECT_THAT(level.error().message, HasSubstr("line 3"));
    // The texts of nlohmann's exceptions start with a bracketed "json.exception" tag, which means
    // nothing to a level designer and must be kept out of the message.
    EXPECT_THAT(level.error().message, ::testing::Not(HasSubstr("json.exception")));
}

TEST_F(TiledLevelTest, MissingOrEmptyFilesAreErrorsNotCrashes) {
    // Only the path is made and nothing is written, so opening the file fails. The empty file
    // below can be opened and fails in the parser instead.
    auto missing = loadTiledLevel(folder_.path() / "absent.tmj");
    ASSERT_FALSE(missing);
    EXPECT_THAT(missing.error().describe(), HasSubstr("absent.tmj: cannot be read"));

    auto empty = loadTiledLevel(folder_.write("empty.tmj", ""));
    ASSERT_FALSE(empty);
    EXPECT_THAT(empty.error().describe(), HasSubstr("empty.tmj: not valid JSON"));

    // Valid JSON, but the root is an array. It gets past the parser and must be refused before any
    // key is looked up in it.
    auto array = loadTiledLevel(folder_.write("array.tmj", "[1, 2]"));
    ASSERT_FALSE(array);
    EXPECT_THAT(array.error().describe(), HasSubstr("not a Tiled map"));
}

TEST(FindLevelFiles, OrdersByNumberAndSkipsOtherFiles) {
    ScratchFolder folder;
    for (const char* name : {"level-10.tmj", "level-2.tmj", "level-01.tmj", "level-x.tmj",
                             "level-3.tmx", "notes.txt", "level-.tmj", "other-4.tmj"}) {
        // The content is not a level map, which shows that files are chosen by name alone and not
        // opened as maps.
        folder.write(name, "{}");
    }
    // A folder with a fitting level name: it must be skipped, because only files can be loaded.
    std::filesystem::create_directory(folder.path() / "level-05.tmj");
    std::vector<std::string> names;
    for (const auto& file : findLevelFiles(folder.path()))
        names.push_back(file.filename().string());
    // Sorted by number, so 2 comes before 10 although text order would put "level-10" first.
    // ElementsAre also fails on an extra entry, which covers the names that must be skipped.
    EXPECT_THAT(names, ::testing::ElementsAre("level-01.tmj", "level-2.tmj", "level-10.tmj"));
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(findLevelFiles(folder.path() / "nowhere").empty());
}

}  // namespace
}  // namespace levels

// The generic Tiled map reader: any map reads, whatever its tile size, orientation or classes
// (those are the level's business), with group offsets applied and properties typed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/level_test_support.h"
#include "level/tiled_map.h"

namespace levels {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Wraps the given layers in a minimal map that each test dumps to text and parses. Width and
// height differ, as do the two tile sizes, so a reader that swaps a pair fails the checks. The two
// properties, a float and a string, are what the getter tests rely on.
json anyMap(json layers) {
    return {{"type", "map"},
            {"orientation", "isometric"},
            {"infinite", true},
            {"width", 3},
            {"height", 2},
            {"tilewidth", 32},
            {"tileheight", 16},
            {"layers", std::move(layers)},
            {"properties", json::array({testing::property("speed", "float", 2.5),
                                        testing::property("name", "string", "x")})}};
}

TEST(TiledMap, ReadsAnyMapWithItsObjectsInFileOrderAndGroupOffsetsApplied) {
    json inner = testing::objectLayer(
        "Inner", json::array({testing::mapObject(
                     2, "Path", "Rail", 10, 20,
                     {{"polyline", json::array({{{"x", 0}, {"y", 0}}, {{"x", 5}, {"y", 1}}})}})}));
    // Only x is shifted on the inner layer, so its y contribution must come out as zero.
    inner["offsetx"] = 3;
    json group = {{"type", "group"},
                  {"name", "G"},
                  {"offsetx", 100},
                  {"offsety", 50},
                  {"layers", json::array({inner})}};
    json first = testing::objectLayer(
        "First",
        json::array(
            {testing::mapObject(1, "Box", "Crate", 4, 8,
                                {{"width", 16},
                                 {"height", 8},
                                 {"rotation", 90},
                                 {"properties", json::array({testing::property("hp", "int", 3)})}}),
             testing::mapObject(3, "Note", "", 0, 0, {{"text", {{"text", "hello"}}}}),
             testing::mapObject(4, "Spot", "", 1, 2, {{"point", true}})}));
    // The group comes after the plain layer, so the ids arrive as 1, 3, 4, 2. The rail is
    // therefore at index 3 although its id is 2: order follows the file, not the ids.
    const tiled::Map map = tiled::parseMap(anyMap(json::array({first, group})).dump());
    EXPECT_EQ(map.orientation, "isometric");
    EXPECT_TRUE(map.infinite);
    EXPECT_EQ(map.tileWidthPx, 32);
    EXPECT_EQ(map.widthTiles, 3);
    // 2.5 has an exact float form, so plain equality is enough here.
    EXPECT_EQ(map.properties.getFloat("speed"), 2.5f);
    // Fatal on a mismatch, because the indexing below would otherwise run past the end.
    ASSERT_EQ(map.objects.size(), 4u);

    const tiled::Object& box = map.objects[0];
    EXPECT_EQ(box.kind, "Crate");
    EXPECT_EQ(box.shape, tiled::Shape::Rectangle);
    EXPECT_EQ(box.sizePx, (engine::Vector2{16, 8}));
    EXPECT_EQ(box.properties.getInt("hp"), 3);
    // With y pointing down, a clockwise quarter turn takes local (16, 0) to (0, 16); adding the
    // origin (4, 8) gives (4, 24). The comparison has a tolerance because the sine and cosine of
    // 90 degrees are not exact in floating point.
    const engine::Vector2 corner = box.toMapPx({16, 0});  // turned 90 degrees clockwise on screen
    EXPECT_NEAR(corner.x, 4.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 24.0f, 1e-4f);
    EXPECT_EQ(map.objects[1].shape, tiled::Shape::Text);
    EXPECT_EQ(map.objects[2].shape, tiled::Shape::Point);

    const tiled::Object& rail = map.objects[3];
    EXPECT_EQ(rail.shape, tiled::Shape::Polyline);
    // x is 10 + 3 + 100 = 113 and y is 20 + 0 + 50 = 70, so offsets add up through nested layers.
    EXPECT_EQ(rail.originPx, (engine::Vector2{113, 70})) << "both layers' offsets";
    EXPECT_EQ(rail.localPointsPx.size(), 2u);
}

TEST(TiledMap, FaultsNameTheObjectAndTheField) {
    struct Case {
        const char* what;
        json object;
        std::string fault;
    };
    // Every case keeps id 7 and name "A", which lets one catch block check the reported object for
    // all of them.
    const Case cases[] = {
        {"a string x", testing::mapObject(7, "A", "K", 0, 0, {{"x", "left"}}),
         "\"x\" must be a number, not string"},
        {"a property of the wrong kind",
         testing::mapObject(7, "A", "K", 0, 0,
                            {{"properties", json::array({testing::property("n", "int", 1.5)})}}),
         "property \"n\" is declared int but its value is number"},
        {"a template", testing::mapObject(7, "A", "K", 0, 0, {{"template", "t.tx"}}),
         "objects from templates are not supported"},
        {"disagreeing class and type", testing::mapObject(7, "A", "K", 0, 0, {{"class", "L"}}),
         "\"class\" \"L\" and \"type\" \"K\" disagree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A try block instead of EXPECT_THROW, since the fields of the exception are checked too.
        try {
            tiled::parseMap(anyMap(json::array({testing::objectLayer("L", {c.object})})).dump());
            ADD_FAILURE() << "expected a MapError";
        } catch (const tiled::MapError& e) {
            // Must hold before the optional is dereferenced; a failure here ends the whole test,
            // skipping the remaining cases.
            ASSERT_TRUE(e.object.has_value());
            EXPECT_EQ(e.object->id, 7);
            EXPECT_EQ(e.object->name, "A");
            EXPECT_THAT(e.message, HasSubstr(c.fault));
        }
    }
}

TEST(TiledMap, TypedGettersRefuseAPropertyOfAnotherType) {
    const tiled::Map map = tiled::parseMap(anyMap(json::array()).dump());
    // An absent property yields an empty optional, while one present with another type throws, as
    // "speed" does below.
    EXPECT_FALSE(map.properties.getInt("missing").has_value());
    EXPECT_EQ(map.properties.getString("name"), "x");
    try {
        (void)map.properties.getInt("speed");
        ADD_FAILURE() << "expected a MapError";
    } catch (const tiled::MapError& e) {
        EXPECT_FALSE(e.object.has_value()) << "a map property belongs to no object";
        EXPECT_EQ(e.message, "property \"speed\" must be an int property, not float property");
    }
    // The list has to cover each property present: "name" is left out here, so the call throws,
    // and adding it makes the next call pass.
    EXPECT_THROW(map.properties.rejectUnknown({"speed"}, "the map"), tiled::MapError);
    EXPECT_NO_THROW(map.properties.rejectUnknown({"speed", "name"}, "the map"));
}

}  // namespace
}  // namespace levels

// The glass hurdle, switch and gate as the map reader and the linter see them: what each class
// reads, the faults of its properties, and a switch whose gate is missing or no gate, each
// named with the file and the object.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/glass_gate_lint.h"
#include "level/level_lint.h"
#include "level/level_test_support.h"
#include "level/tiled_level.h"

namespace levels {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using testing::mapObject;
using testing::property;

// The corner (x, y) is in map pixels and the size is fixed at 64 x 32 px, so a case can work out
// the edges: x = 448 gives 448..512. Without `props` the object still carries an empty property
// list.
json box(int id, const std::string& name, const std::string& kind, double x, double y,
         json props = json::array()) {
    return mapObject(id, name, kind, x, y,
                     {{"width", 64}, {"height", 32}, {"properties", std::move(props)}});
}

/// The small map with a glass pane, a closed gate and the switch that works it.
json piecesMap() {
    // The cases look objects up in layer 1 by the ids 7 (glass), 8 (gate) and 9 (switch).
    // Renumbering one here breaks the tables below, which also expect these ids and names in the
    // messages.
    json map = testing::smallMap();
    json& actors = map["layers"][1]["objects"];
    actors.push_back(box(7, "Pane", "Glass", 448, 128));
    actors.push_back(box(8, "Door", "Gate", 448, 384));
    // The switch points at the gate by object id, so it must carry the id of "Door" above. The
    // tests that name the gate by text replace this property.
    actors.push_back(
        box(9, "Button", "Switch", 640, 448, json::array({property("gate", "object", 8)})));
    // One above the highest id in use, 9, as Tiled keeps it.
    map["nextobjectid"] = 10;
    return map;
}

// Hands back a reference into `map`, so assigning through it edits the map itself. Use it at once:
// a later push_back on the same array may move the objects and leave it dangling.
json& objectById(json& map, int id) {
    for (json& o : map["layers"][1]["objects"])
        if (o["id"] == id) return o;
    // A wrong id stops the test here; otherwise a case would go on to check a map that was never
    // spoilt.
    throw std::runtime_error("no such object");
}

class GlassGateMaps : public ::testing::Test {
  protected:
    // Goes through a real file instead of handing over the JSON, because the loader's errors must
    // name the file. Give `name` a value of its own when a test checks for it in the message.
    tl::expected<LevelDescription, LevelError> load(const json& map,
                                                    const std::string& name = "pieces.tmj") {
        return loadTiledLevel(folder_.write(name, map.dump(1)));
    }
    // GoogleTest makes a new fixture for each test, so files written by one test are not seen
    // through another's folder object.
    testing::ScratchFolder folder_;
};

TEST_F(GlassGateMaps, ReadTheirOutlinesAndPropertiesAndPassTheLinter) {
    json map = piecesMap();
    // Assigning "properties" replaces the whole list, so the gate has just this one property
    // afterwards.
    objectById(map, 8)["properties"] = json::array({property("open", "bool", true)});
    objectById(map, 7)["properties"] = json::array({property("bounciness", "float", 0.8)});
    auto level = load(map);
    ASSERT_TRUE(level) << level.error().describe();
    // The counts are asserted, not just expected, since the lines below index element 0 of each
    // list.
    ASSERT_EQ(level->glass.size(), 1u);
    ASSERT_EQ(level->gates.size(), 1u);
    ASSERT_EQ(level->switches.size(), 1u);
    EXPECT_EQ(level->glass[0].source.name, "Pane");
    EXPECT_EQ(level->glass[0].bounciness, 0.8f);
    // 448..512 px by 128..160 px: 1 x 0.5 units, its centre at (-0.5, 2.25).
    EXPECT_EQ(level->glass[0].shape.kind, ShapeKind::Polygon);
    // At 64 px per unit the pane's centre, (480, 144) px, is 7.5 units from the left and 2.25 from
    // the top. The level's origin is in the middle with y upwards, so x = 7.5 - 8 = -0.5 and y =
    // 4.5 - 2.25 = 2.25.
    EXPECT_NEAR(level->glass[0].placement.position.x, -0.5f, 1e-4f);
    EXPECT_NEAR(level->glass[0].placement.position.y, 2.25f, 1e-4f);
    EXPECT_TRUE(level->gates[0].startsOpen);
    EXPECT_EQ(level->switches[0].gateId, 8);
    // Compares addresses: gateOf must return the gate held in this level, not an equal copy.
    EXPECT_EQ(gateOf(*level, level->switches[0]), &level->gates[0]);
    EXPECT_THAT(lintLevel(*level), ::testing::IsEmpty());
}

TEST_F(GlassGateMaps, ASwitchMayNameItsGateByName) {
    json map = piecesMap();
    // The property's type picks the route: an "object" value is kept as gateId, a "string" value
    // as gateName, and gateOf resolves either one.
    objectById(map, 9)["properties"] = json::array({property("gate", "string", "Door")});
    auto level = load(map);
    ASSERT_TRUE(level) << level.error().describe();
    EXPECT_EQ(level->switches[0].gateName, "Door");
    EXPECT_EQ(gateOf(*level, level->switches[0]), &level->gates[0]);
    EXPECT_THAT(lintLevel(*level), ::testing::IsEmpty());
}

// A fault that makes the load itself fail. Faults that load and are left to the linter belong in
// LintPieceCase.
struct BadPieceCase {
    const char* name;
    std::function<void(json&)> spoil;
    // The id the error must carry, which is the object that was spoilt.
    int objectId;
    // Each piece must occur somewhere in the error text; their order is not checked.
    std::vector<std::string> expected;
};

std::vector<BadPieceCase> badPieceCases() {
    using P = std::vector<std::string>;
    return {
        {"glass_mover",
         [](json& m) {
             objectById(m, 7)["properties"] = json::array({property("moveX", "float", 2)});
         },
         7, P{"unknown property \"moveX\" on a Glass"}},
        {"glass_negative_bounciness",
         [](json& m) {
             objectById(m, 7)["properties"] = json::array({property("bounciness", "float", -1)});
         },
         7, P{"\"bounciness\" must not be negative"}},
        {"glass_point",
         [](json& m) {
             // Replaces the whole object, since box() always gives a width and a height and so
             // cannot make a point.
             objectById(m, 7) = mapObject(7, "Pane", "Glass", 448, 128, {{"point", true}});
         },
         7, P{"a Glass must be a rectangle, polygon or polyline, not a point"}},
        {"gate_open_as_string",
         [](json& m) {
             objectById(m, 8)["properties"] = json::array({property("open", "string", "yes")});
         },
         8, P{"property \"open\" must be a bool property, not string property"}},
        {"gate_unknown_property",
         [](json& m) {
             objectById(m, 8)["properties"] = json::array({property("closed", "bool", true)});
         },
         8, P{"unknown property \"closed\" on a Gate"}},
        {"switch_without_gate", [](json& m) { objectById(m, 9)["properties"] = json::array(); }, 9,
         P{"property \"gate\" is missing"}},
        {"switch_gate_as_int",
         [](json& m) {
             // 8 is the right gate's id, yet the case must fail: the declared type is checked, not
             // just the value.
             objectById(m, 9)["properties"] = json::array({property("gate", "int", 8)});
         },
         9, P{"property \"gate\" must be an object or a string property, not int property"}},
        {"switch_gate_unset_in_tiled",
         [](json& m) {
             // Tiled writes 0 for an object property that has not been set, so this is refused on
             // load, unlike an id such as 42 that is merely not in the map.
             objectById(m, 9)["properties"] = json::array({property("gate", "object", 0)});
         },
         9, P{"points at no object"}},
        {"switch_gate_empty_name",
         [](json& m) {
             objectById(m, 9)["properties"] = json::array({property("gate", "string", "")});
         },
         9, P{"an empty name"}},
    };
}

TEST_F(GlassGateMaps, BadPropertiesNameTheFileTheObjectAndTheFault) {
    for (const BadPieceCase& c : badPieceCases()) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh map, so one case's damage does not carry over into the
        // next.
        json map = piecesMap();
        c.spoil(map);
        const std::string fileName = std::string(c.name) + ".tmj";
        auto level = load(map, fileName);
        // Must be an assert: error() may not be asked of a result that holds a level. It also ends
        // the test, so the cases after a map that wrongly loads are not run.
        ASSERT_FALSE(level) << "the spoilt map loaded";
        EXPECT_EQ(level.error().objectId, c.objectId);
        const std::string text = level.error().describe();
        EXPECT_THAT(text, HasSubstr(fileName));
        for (const std::string& part : c.expected) EXPECT_THAT(text, HasSubstr(part));
    }
}

// A fault that the loader accepts, because it shows only when objects are compared with each other
// or with the map's bounds.
struct LintPieceCase {
    const char* name;
    std::function<void(json&)> spoil;
    std::string expected;
};

std::vector<LintPieceCase> lintPieceCases() {
    return {
        {"switch_names_a_missing_object",
         [](json& m) {
             objectById(m, 9)["properties"] = json::array({property("gate", "object", 42)});
         },
         "object 9 \"Button\" (Switch): property \"gate\" names object 42, and the map has no "
         "such object"},
        {"switch_names_a_missing_name",
         [](json& m) {
             objectById(m, 9)["properties"] = json::array({property("gate", "string", "Dor")});
         },
         "object 9 \"Button\" (Switch): property \"gate\" names \"Dor\", and the map has no such "
         "object"},
        {"switch_names_a_wall",
         [](json& m) {
             // Id 10 is free, as the pieces end at 9. The added object lets the reference resolve,
             // so the complaint is about its class and not about a missing object.
             m["layers"][1]["objects"].push_back(box(10, "Post", "Wall", 256, 128));
             objectById(m, 9)["properties"] = json::array({property("gate", "object", 10)});
         },
         "object 9 \"Button\" (Switch): property \"gate\" names object 10 \"Post\", a Wall, not "
         "a Gate"},
        {"switch_names_the_glass_by_name",
         [](json& m) {
             objectById(m, 9)["properties"] = json::array({property("gate", "string", "Pane")});
         },
         "names object 7 \"Pane\", a Glass, not a Gate"},
        {"two_gates_share_the_name",
         [](json& m) {
             // Objects 8 and 10 are now both "Door". The switch has to refer by name here, since
             // an id would still pick out one gate.
             m["layers"][1]["objects"].push_back(box(10, "Door", "Gate", 256, 128));
             objectById(m, 9)["properties"] = json::array({property("gate", "string", "Door")});
         },
         "names 2 gates called \"Door\""},
        {"gate_no_switch_works",
         [](json& m) { m["layers"][1]["objects"].push_back(box(10, "Spare", "Gate", 256, 128)); },
         "object 10 \"Spare\" (Gate): no switch works this gate"},
        {"glass_on_the_player",
         [](json& m) {
             // Moves the pane to cover 140..204 px by 280..312 px, which has to contain the small
             // map's player spot.
             objectById(m, 7)["x"] = 140;
             objectById(m, 7)["y"] = 280;
         },
         "the player's spot is inside object 7 \"Pane\""},
        {"gate_outside_the_map", [](json& m) { objectById(m, 8)["x"] = 1000; },
         "object 8 \"Door\" (Gate): the shape reaches outside the map"},
    };
}

TEST_F(GlassGateMaps, TheLinterNamesEachFaultOfSwitchesAndGates) {
    for (const LintPieceCase& c : lintPieceCases()) {
        SCOPED_TRACE(c.name);
        json map = piecesMap();
        c.spoil(map);
        const std::string fileName = std::string(c.name) + ".tmj";
        auto level = load(map, fileName);
        ASSERT_TRUE(level) << level.error().describe();
        const auto problems = lintLevel(*level);
        // Contains, not an exact list, because one change can cause more than one problem: a
        // switch pointed elsewhere also leaves "Door" without a switch.
        EXPECT_THAT(problems, ::testing::Contains(HasSubstr(c.expected)))
            << fmt::format("{}", fmt::join(problems, "\n"));
        // Each holds for an empty list too, so it proves something only together with the Contains
        // check above.
        EXPECT_THAT(problems, ::testing::Each(HasSubstr(fileName)));
    }
}

}  // namespace
}  // namespace levels

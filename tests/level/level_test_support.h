#pragma once
// Helpers shared by the level tests: a scratch folder, a small Tiled map built in code, and the
// shipped level folder.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>
#include "support/temp_folder.h"

namespace levels::testing {

/// A folder of its own, removed with everything in it.
using ScratchFolder = test_support::TempFolder;

/// A custom property as Tiled writes it.
inline nlohmann::json property(const std::string& name, const std::string& type,
                               nlohmann::json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

/// A map object; `extra` is merged in (shape keys, properties).
inline nlohmann::json mapObject(int id, const std::string& name, const std::string& type, double x,
                                double y, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json o = {{"id", id},   {"name", name}, {"type", type},  {"x", x},         {"y", y},
                        {"width", 0}, {"height", 0},  {"rotation", 0}, {"visible", true}};
    o.update(extra);
    return o;
}

inline nlohmann::json objectLayer(const std::string& name, nlohmann::json objects) {
    return {{"type", "objectgroup"},
            {"name", name},
            {"objects", std::move(objects)},
            {"opacity", 1},
            {"visible", true},
            {"x", 0},
            {"y", 0}};
}

/// A valid 16 x 9 level: a border frame, a player on the left and one target ahead.
inline nlohmann::json smallMap() {
    using nlohmann::json;
    json borders = json::array({
        mapObject(1, "Top", "Border", 0, 0, {{"width", 1024}, {"height", 24}}),
        mapObject(2, "Bottom", "Border", 0, 552, {{"width", 1024}, {"height", 24}}),
        mapObject(3, "Left", "Border", 0, 24, {{"width", 24}, {"height", 528}}),
        mapObject(4, "Right", "Border", 1000, 24, {{"width", 24}, {"height", 528}}),
    });
    json actors = json::array({
        mapObject(5, "Player", "Player", 160, 288,
                  {{"point", true},
                   {"properties", json::array({property("_PlayerFacing", "string", "Right")})}}),
        mapObject(6, "Earth", "Target/Earth", 800, 288, {{"point", true}}),
    });
    return {
        {"type", "map"},
        {"version", "1.8"},
        {"orientation", "orthogonal"},
        {"renderorder", "right-down"},
        {"infinite", false},
        {"width", 16},
        {"height", 9},
        {"tilewidth", 64},
        {"tileheight", 64},
        {"nextobjectid", 7},
        {"properties",
         json::array({property("totalTargets", "int", 1), property("possibleShot", "int", 1),
                      property("levelXpPoints", "int", 100)})},
        {"layers", json::array({objectLayer("Borders", borders), objectLayer("Actors", actors)})}};
}

/// The folder of the shipped level files.
inline std::filesystem::path shippedLevelFolder() {
    return std::filesystem::path(ORBITKICK_SOURCE_DIR) / "assets" / "levels";
}

}  // namespace levels::testing

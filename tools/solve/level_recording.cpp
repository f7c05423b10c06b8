/*
 * Reads and writes recorded aims as JSON and turns one recording into the text of an automation
 * script. readSolutions checks the shape of the document while it builds the LevelSolution values,
 * and solutionsJson writes the same keys back, so its output can be read in again. solutionScript
 * turns the aims with nudged and prints them as press, wait and release commands. The functions
 * share no state; bad input ends in a std::runtime_error that begins with the file's name.
 */
#include "level_recording.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/log.h"

namespace solve {

namespace {

constexpr const char* kPlayButton = "MainMenu/MainPanel/Play";
// This count and the button path above are repeated in level_replay.cpp; a change in one place
// alone would make a replay differ from its script.
constexpr int kStartFrames = 2;

// Takes exactly two numbers. A missing key reaches this as a null value, so it is refused with the
// same message as a malformed pair.
engine::Vector2 vec(const nlohmann::json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::runtime_error(where + ": expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

std::string number(float value) {
    return engine::floatText(value);
}

// A missing key gives `fallback`, while a present one has to be a number; 0 and 60 themselves are
// accepted. The type is tested first because get<float>() throws its own exception on a
// non-number.
float seconds(const nlohmann::json& shot, const char* key, float fallback,
              const std::string& where) {
    if (!shot.contains(key)) return fallback;
    const nlohmann::json& v = shot[key];
    if (!v.is_number() || v.get<float>() < 0.0f || v.get<float>() > 60.0f)
        throw std::runtime_error(where + "." + key + ": expected seconds from 0 to 60");
    return v.get<float>();
}

}  // namespace

std::vector<LevelSolution> readSolutions(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    if (!doc.is_array()) throw std::runtime_error(file.string() + ": expected an array");
    std::vector<LevelSolution> out;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const std::string where = file.string() + ": [" + std::to_string(i) + "]";
        const auto& entry = doc[i];
        // The object test has to come first, since value() throws on anything else. An absent
        // level becomes null, which fails the integer test.
        if (!entry.is_object() || !entry.value("level", nlohmann::json()).is_number_integer() ||
            !entry.contains("shots") || !entry["shots"].is_array())
            throw std::runtime_error(where + ": expected {\"level\", \"pivot\", \"shots\"}");
        LevelSolution s;
        s.level = entry["level"].get<int>();
        s.pivot = vec(entry.value("pivot", nlohmann::json()), where + ".pivot");
        for (const auto& shot : entry["shots"]) {
            if (!shot.is_object()) throw std::runtime_error(where + ": a shot must be an object");
            RecordedShot r;
            r.finger = vec(shot.value("finger", nlohmann::json()), where + ".finger");
            // The fallbacks are the defaults of RecordedShot, so a shot with just a finger is held
            // 0.5 s and followed by 1.5 s.
            r.holdSec = seconds(shot, "holdSec", r.holdSec, where);
            r.afterSec = seconds(shot, "afterSec", r.afterSec, where);
            s.shots.push_back(r);
        }
        out.push_back(std::move(s));
    }
    return out;
}

nlohmann::json solutionsJson(const std::vector<LevelSolution>& solutions) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& s : solutions) {
        nlohmann::json shots = nlohmann::json::array();
        // The JSON library makes an object from a list of string-keyed pairs and an array from
        // other lists, so the finger becomes [x, y] as vec expects.
        for (const auto& r : s.shots)
            shots.push_back({{"finger", {r.finger.x, r.finger.y}},
                             {"holdSec", r.holdSec},
                             {"afterSec", r.afterSec}});
        out.push_back({{"level", s.level}, {"pivot", {s.pivot.x, s.pivot.y}}, {"shots", shots}});
    }
    return out;
}

// Rotates the offset from the pivot and keeps its length: a finger 3 units to the right turned by
// 90 degrees ends 3 units above.
engine::Vector2 nudged(engine::Vector2 finger, engine::Vector2 pivot, float degrees) {
    const float a = degrees * engine::kDegToRad;
    const engine::Vector2 d = finger - pivot;
    return pivot + engine::Vector2{d.x * std::cos(a) - d.y * std::sin(a),
                                   d.x * std::sin(a) + d.y * std::cos(a)};
}

// The level is chosen and preloaded before Play is tapped. Press and release use the same point,
// so the aim does not move during the hold.
std::string solutionScript(const LevelSolution& solution, float nudgeDeg) {
    std::ostringstream s;
    s << "frames " << kStartFrames << "\n";
    s << "call GameStore GameStore.setCurrentLevel " << solution.level << "\n";
    s << "call GameController GameController.PreLoadLevel\n";
    s << "tap " << kPlayButton << "\n";
    for (const RecordedShot& shot : solution.shots) {
        engine::Vector2 f = nudged(shot.finger, solution.pivot, nudgeDeg);
        s << "press-world " << number(f.x) << " " << number(f.y) << "\n";
        s << "wait " << number(shot.holdSec) << "\n";
        s << "release-world " << number(f.x) << " " << number(f.y) << "\n";
        s << "wait " << number(shot.afterSec) << "\n";
    }
    s << "wait " << number(kSettleSec) << "\n";
    return s.str();
}

}  // namespace solve

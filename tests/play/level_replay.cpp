#include "level_replay.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/named_component.h"
#include "platform/input/input.h"
#include "platform/render/camera2d.h"
#include "platform/ui/ui_system.h"
#include "play/game_controller.h"
#include "play_world.h"
#include "store/game_store.h"

namespace playtest {

namespace {

constexpr const char* kPlayButton = "MainMenu/MainPanel/Play";
constexpr int kStartFrames = 2;

engine::Vector2 vec(const nlohmann::json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::runtime_error(where + ": expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

std::string number(float value) {
    return engine::floatText(value);
}

/// Frames a script's "wait" runs for `seconds`.
int waitFrames(float seconds) {
    return static_cast<int>(std::ceil(seconds / PlayWorld::kFrameSec - 1e-6));
}

}  // namespace

std::filesystem::path solutionsFile() {
    return std::filesystem::path(ORBITKICK_SOURCE_DIR) / "tests" / "play" / "level_solutions.json";
}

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
        if (!entry.is_object() || !entry.value("level", nlohmann::json()).is_number_integer() ||
            !entry.contains("shots") || !entry["shots"].is_array())
            throw std::runtime_error(where + ": expected {\"level\", \"pivot\", \"shots\"}");
        LevelSolution s;
        s.level = entry["level"].get<int>();
        s.pivot = vec(entry.value("pivot", nlohmann::json()), where + ".pivot");
        for (const auto& shot : entry["shots"]) {
            RecordedShot r;
            r.finger = vec(shot.value("finger", nlohmann::json()), where + ".finger");
            r.holdSec = shot.value("holdSec", r.holdSec);
            r.afterSec = shot.value("afterSec", r.afterSec);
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
        for (const auto& r : s.shots)
            shots.push_back({{"finger", {r.finger.x, r.finger.y}},
                             {"holdSec", r.holdSec},
                             {"afterSec", r.afterSec}});
        out.push_back({{"level", s.level}, {"pivot", {s.pivot.x, s.pivot.y}}, {"shots", shots}});
    }
    return out;
}

engine::Vector2 nudged(engine::Vector2 finger, engine::Vector2 pivot, float degrees) {
    const float a = degrees * engine::kDegToRad;
    const engine::Vector2 d = finger - pivot;
    return pivot + engine::Vector2{d.x * std::cos(a) - d.y * std::sin(a),
                                   d.x * std::sin(a) + d.y * std::cos(a)};
}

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

ReplayResult replaySolution(const LevelSolution& solution, float nudgeDeg) {
    return replaySolution(solution, nudgeDeg, {});
}

ReplayResult replaySolution(const LevelSolution& solution, float nudgeDeg,
                            const FrameObserver& afterFrame) {
    PlayWorld play("replay-" + std::to_string(solution.level));
    int frame = 0;
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            play.frames(1);
            ++frame;
            if (afterFrame) afterFrame(play, frame);
        }
    };
    play.loadScene("scenes/game.scene.json");
    frames(kStartFrames);
    auto* store = StoreManagement::GameStore::Instance(play.world);
    GameController& gc = *GameController::Instance;
    store->setCurrentLevel(solution.level);
    gc.PreLoadLevel();
    // tap: press in one frame, release in the next, at the button's centre.
    engine::GameObject* button = play.world.findPath(kPlayButton);
    if (!button) throw std::runtime_error("no play button in the game scene");
    engine::Vector2 centre = play.ui->screenRectOf(*button)->center();
    play.input->pointerDown(centre);
    frames(1);
    play.input->pointerUp(centre);
    frames(1);
    ReplayResult result;
    for (const RecordedShot& shot : solution.shots) {
        engine::Vector2 f = nudged(shot.finger, solution.pivot, nudgeDeg);
        // The script's number text, read back exactly as the binary reads it.
        f = {std::stof(number(f.x)), std::stof(number(f.y))};
        engine::Vector2 screen = play.camera->worldToScreen(f);
        play.input->pointerDown(screen);
        frames(waitFrames(shot.holdSec));
        play.input->pointerUp(screen);
        frames(waitFrames(shot.afterSec));
    }
    frames(waitFrames(kSettleSec));
    result.won = gc.gameStatus == GameController::GameState::Completed;
    result.hits = gc.currentLevelData ? gc.currentLevelData->targetKilled : 0;
    result.shots = gc.currentLevelData ? gc.currentLevelData->playerShots : 0;
    return result;
}

}  // namespace playtest

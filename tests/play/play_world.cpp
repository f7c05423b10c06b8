/*
 * Puts a headless game on the build's assets and a data folder of its own, then lets a test drive
 * it and read back what happened. Each pointer call sets the input first and then steps the world,
 * so the game has reacted by the time the call returns. Results come from two places: log lines
 * kept in memory, and the analytics file in the data folder, which lasts only as long as the
 * world.
 */
#include "play_world.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "level/level_set.h"
#include "platform/anim/animation_system.h"
#include "platform/data/resources.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/physics/components/box_collider2d.h"
#include "platform/physics/components/physics_system.h"
#include "platform/render/camera2d.h"
#include "platform/services/analytics.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/ui/ui_system.h"
#include "store/game_store_event_handler.h"

namespace playtest {

void registerPlayTypes() {
    solve::registerGameTypes();
}

std::vector<std::filesystem::path> assetRoots() {
    // A set but empty variable counts as unset. A non-empty one replaces both build folders
    // instead of adding to them.
    if (const char* env = std::getenv("ORBITKICK_ASSETS"); env && *env)
        return engine::Resources::rootsFromList(env);
    return {std::filesystem::path(ORBITKICK_SOURCE_DIR) / "assets",
            std::filesystem::path(ORBITKICK_BINARY_DIR) / "generated-assets"};
}

std::vector<int> authoredLevelNumbers() {
    std::vector<int> numbers;
    // Without a level folder the list stays empty and nothing is thrown.
    if (auto folder = levels::findLevelFolder(assetRoots()))
        for (const auto& file : levels::findLevelFiles(*folder))
            numbers.push_back(levels::levelNumberOf(file));
    return numbers;
}

namespace {

/// Test programs run side by side and share test names, so each process has its own folder.
std::filesystem::path freshDataDir(const std::string& name) {
    const auto dir = std::filesystem::path(ORBITKICK_BINARY_DIR) / "test-data" / "play" /
                     std::to_string(::getpid()) / name;
    // Clears what an earlier world of the same name left in this process; a folder that does not
    // exist is no error here.
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace

PlayWorld::PlayWorld(const std::string& name) : HeadlessGame(assetRoots(), freshDataDir(name)) {
}

PlayWorld::~PlayWorld() {
    // Objects go first, while the data folder and the base class's members still exist. The
    // handlers are static, so without the next call they would outlive this world and reach the
    // following test.
    world.clear();
    StoreManagement::GameStoreEventHandler::RemoveAllHandlers();
    // The overloads taking an error code do not throw, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    std::filesystem::remove(dataDir.parent_path(), ignored);  // only once it is empty
}

std::vector<engine::GameObject*> PlayWorld::loadSceneText(std::string_view json) {
    return engine::loadSceneObjects(world, nlohmann::json::parse(json), "test scene");
}

void PlayWorld::seconds(float s) {
    // The small subtraction absorbs float error: 0.5 s is 30 frames, and a quotient of 30.000002
    // would otherwise round up to 31. A real fraction still counts, so 0.51 s runs 31.
    frames(static_cast<int>(std::ceil(s / kFrameSec - 1e-4f)));
}

void PlayWorld::press(engine::Vector2 screen) {
    input->pointerMove(screen);
    input->pointerDown(screen);
    frames();
}

void PlayWorld::move(engine::Vector2 screen) {
    input->pointerMove(screen);
    frames();
}

void PlayWorld::release(engine::Vector2 screen) {
    input->pointerMove(screen);
    input->pointerUp(screen);
    frames();
}

engine::Vector2 PlayWorld::screenOf(engine::Vector2 worldPoint) const {
    return camera->worldToScreen(worldPoint);
}

bool PlayWorld::logged(std::string_view line) const {
    return loggedCount(line) > 0;
}

int PlayWorld::loggedCount(std::string_view line) const {
    int n = 0;
    // Only a whole equal line counts, not a part of one.
    for (const auto& l : logLines) n += l == line ? 1 : 0;
    return n;
}

std::vector<std::string> PlayWorld::analyticsLines() const {
    std::vector<std::string> out;
    // If the file does not exist, the first read fails and the result is empty.
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

engine::GameObject& PlayWorld::box(const std::string& name, engine::Vector2 centre,
                                   engine::Vector2 size, const std::string& layer) {
    engine::GameObject& go = world.CreateGameObject(name);
    go.setLayer(engine::Layers().nameToLayer(layer));
    go.transform().setPosition({centre.x, centre.y, 0.0f});
    go.AddComponent<engine::BoxCollider2D>().setSize(size);
    return go;
}

std::vector<engine::Vector2> linePoints(const engine::LineRenderer& line) {
    std::vector<engine::Vector2> out;
    for (const engine::Vector3& p : line.GetPositions()) out.push_back(p.xy());
    return out;
}

}  // namespace playtest

#include "headless_game.h"

#include <cmath>
#include <stdexcept>

#include "app/type_registration.h"
#include "platform/anim/animation_system.h"
#include "platform/data/resources.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/physics/components/physics_system.h"
#include "platform/render/camera2d.h"
#include "platform/services/analytics.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/ui/ui_system.h"
#include "store/game_store_event_handler.h"

namespace solve {

void registerGameTypes() {
    // The app's own registration, so the solver and the tests see exactly the game's types.
    engine::World scratch;
    orbitkick::registerTypes(scratch);
}

int framesFor(float seconds) {
    return static_cast<int>(std::ceil(seconds / HeadlessGame::kFrameSec - 1e-6));
}

HeadlessGame::HeadlessGame(const std::vector<std::filesystem::path>& assetRoots,
                           const std::filesystem::path& dir, bool keepLog)
    : dataDir(dir) {
    registerGameTypes();
    // Handlers of an earlier world in this process must not reach this one.
    StoreManagement::GameStoreEventHandler::RemoveAllHandlers();
    std::filesystem::create_directories(dataDir);

    world.log().setStderrEnabled(false);
    if (keepLog)
        world.log().addListener([this](std::string_view line) { logLines.emplace_back(line); });
    world.random().seed(1);
    application = &world.emplaceService<engine::Application>(dataDir, world.log());
    application->setUrlOpener([](const std::string&) { return true; });
    preferences =
        &world.emplaceService<engine::Preferences>(dataDir / "preferences.json", &world.log());
    analytics = &world.emplaceService<engine::Analytics>(dataDir / "analytics.jsonl", world.log(),
                                                         world.time());
    input = &world.emplaceService<engine::Input>();
    camera = &world.emplaceService<engine::Camera2D>();
    camera->setOutputSize({1280.0f, 720.0f});
    resources = &world.emplaceService<engine::Resources>(assetRoots);
    // The app's frame systems: physics, silent audio, UI, animation and the scene renderer.
    orbitkick::installSystems(world, nullptr);
    physics = world.service<engine::PhysicsSystem>();
    ui = world.service<engine::UiSystem>();
    animation = world.service<engine::AnimationSystem>();
}

HeadlessGame::~HeadlessGame() {
    world.clear();
    StoreManagement::GameStoreEventHandler::RemoveAllHandlers();
}

void HeadlessGame::frames(int count) {
    for (int i = 0; i < count; ++i) {
        world.tick(kFrameSec);
        input->endFrame();
    }
}

std::vector<engine::GameObject*> HeadlessGame::loadScene(std::string_view resourcePath) {
    const nlohmann::json* document = resources->json(resourcePath);
    if (!document) throw std::runtime_error("no scene file " + std::string(resourcePath));
    return engine::loadSceneObjects(world, *document, resourcePath);
}

}  // namespace solve

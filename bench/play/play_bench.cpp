// The play's per-frame cost on a real level of the game scene: one full guide-line trace of
// 101 bounces, and one whole frame of play while the finger is held (aiming, crosshair, guide
// line at the template's limit, physics, UI and animation).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/type_registration.h"
#include "platform/core/named_component.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/resources.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/render/camera2d.h"
#include "platform/services/analytics.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "play/game_controller.h"
#include "play/player_football.h"
#include "store/game_store.h"

namespace {

constexpr float kFrameSec = 1.0f / 60.0f;

/// The game scene, headless, with level `level` loaded from the controller.
class PlayScene {
  public:
    explicit PlayScene(int level) {
        dataDir_ = std::filesystem::temp_directory_path() / "orbitkick-play-bench";
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        world.log().setStderrEnabled(false);
        orbitkick::registerTypes(world);
        auto& app = world.emplaceService<engine::Application>(dataDir_, world.log());
        world.emplaceService<engine::Preferences>(dataDir_ / "preferences.json", &world.log());
        world.emplaceService<engine::Analytics>(dataDir_ / "analytics.jsonl", world.log(),
                                                world.time());
        input = &world.emplaceService<engine::Input>();
        camera = &world.emplaceService<engine::Camera2D>();
        camera->setOutputSize({1280.0f, 720.0f});
        const char* roots = std::getenv("ORBITKICK_ASSETS");
        auto& resources = world.emplaceService<engine::Resources>(
            engine::Resources::rootsFromList(roots && *roots ? roots : ORBITKICK_ASSET_ROOT));
        (void)app;
        orbitkick::installSystems(world, nullptr);
        const auto* scene = resources.json("scenes/game.scene.json");
        if (!scene) throw std::runtime_error("no game scene in the asset folders");
        engine::loadSceneObjects(world, *scene, "scenes/game.scene.json");
        frames(2);
        StoreManagement::GameStore::Instance(world)->setCurrentLevel(level);
        controller().PreLoadLevel();
        // As the menu's play button does: the in-level screen replaces the menu, then the level
        // loads.
        if (auto* menu = engine::findComponentByType(world, "UIManager"))
            engine::callByName(menu, "OpenGame");
        else
            controller().loadLevel();
        frames(2);
    }
    ~PlayScene() {
        world.clear();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    GameController& controller() const { return *GameController::Instance; }
    PlayerFootball& player() const { return *controller().currentPlayer; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.tick(kFrameSec);
            input->endFrame();
        }
    }

    engine::World world;
    engine::Input* input = nullptr;
    engine::Camera2D* camera = nullptr;

  private:
    std::filesystem::path dataDir_;
};

// Level 3: a closed field with a roof and a bank wall; aimed at the bank wall, the line bounces
// between walls until the full limit of 100 reflections is used.
void BM_GuideLineFullTrace(benchmark::State& state) {
    PlayScene scene(3);
    PlayerFootball& player = scene.player();
    player.limtReflection = 100;
    player.sensitivity = 0.0f;
    player.lerpDir = {1.0f, 0.05f};
    const engine::Vector2 finger = scene.camera->worldToScreen({2.0f, 0.0f});
    player.DrawLineAt(true, finger.x, finger.y);
    if (player.Points.size() != 102) {
        state.SkipWithError(
            ("expected 102 points, traced " + std::to_string(player.Points.size())).c_str());
        return;
    }
    for (auto _ : state) {
        player.DrawLineAt(true, finger.x, finger.y);
        benchmark::DoNotOptimize(player.Points.data());
    }
    state.counters["raycasts"] = static_cast<double>(player.currentReflections + 1);
}
BENCHMARK(BM_GuideLineFullTrace)->Unit(benchmark::kMicrosecond);

// Level 12, the busiest layout (three targets, hurdles, a patrolling spike bar), finger held.
void BM_PlayFrameWhileAiming(benchmark::State& state) {
    PlayScene scene(12);
    const engine::Vector2 finger = scene.camera->worldToScreen({0.0f, 1.0f});
    scene.input->pointerDown(finger);
    scene.frames(30);
    for (auto _ : state) scene.frames(1);
    state.counters["linePoints"] = static_cast<double>(scene.player().Points.size());
}
BENCHMARK(BM_PlayFrameWhileAiming)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

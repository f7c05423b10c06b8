#include "app/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/ads_bridge.h"
#include "app/level_scenes.h"
#include "app/type_registration.h"
#include "level/level_set.h"
#include "platform/app/game_loop.h"
#include "platform/data/data_error.h"
#include "platform/data/resources.h"
#include "platform/input/input.h"
#include "platform/render/camera2d.h"
#include "platform/services/analytics.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/services/scene_manager.h"

#ifndef ORBITKICK_DEFAULT_ASSETS
#define ORBITKICK_DEFAULT_ASSETS ""
#endif
#ifndef ORBITKICK_INSTALLED_ASSETS
#define ORBITKICK_INSTALLED_ASSETS "/usr/local/share/orbitkick/assets"
#endif

namespace orbitkick {

namespace {
// The generated app icon at the size window managers ask for most.
constexpr const char* kWindowIcon = "icons/hicolor/64x64/apps/org.orbitkick.OrbitKick.png";

// The installed game's assets beside its binary (<prefix>/bin/../share/orbitkick/assets), so
// that any install prefix works.
std::optional<std::filesystem::path> assetsBesideExecutable() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    std::filesystem::path assets =
        exe.parent_path().parent_path() / "share" / "orbitkick" / "assets";
    if (!std::filesystem::is_directory(assets, ec)) return std::nullopt;
    return assets;
}

}  // namespace

std::vector<std::filesystem::path> gameAssetRoots() {
    if (const char* env = std::getenv("ORBITKICK_ASSETS"); env && *env)
        return engine::Resources::rootsFromList(env);
    // An installed game reads the copy beside its binary, even where a build tree is present.
    if (auto installed = assetsBesideExecutable()) return {*installed};
    std::vector<std::filesystem::path> roots;
    std::error_code ec;
    for (auto& root : engine::Resources::rootsFromList(ORBITKICK_DEFAULT_ASSETS))
        if (std::filesystem::is_directory(root, ec)) roots.push_back(root);
    // Run from the build tree, the game reads the sources and the generated art; else the copy at
    // the configured prefix.
    if (roots.empty()) roots.emplace_back(ORBITKICK_INSTALLED_ASSETS);
    return roots;
}

namespace {

/// The scenes a player or a script may open by name; the reason, naming the file, when the
/// index is missing or malformed (no scene could open, and "unknown scene" would hide why).
std::optional<std::string> registerScenes(engine::SceneManager& scenes,
                                          engine::Resources& resources) {
    constexpr std::string_view kIndex = "scenes/index.json";
    const auto file = resources.find(kIndex);
    if (!file) {
        std::string searched;
        for (const auto& root : resources.roots())
            searched += (searched.empty() ? "" : ", ") + root.string();
        return "the scene index " + std::string(kIndex) + " is missing from the asset folders (" +
               (searched.empty() ? std::string("none") : searched) + ")";
    }
    const nlohmann::json* index = nullptr;
    try {
        index = resources.json(kIndex);
    } catch (const engine::DataError& e) {
        return e.what();
    }
    if (!index || !index->is_object())
        return file->string() + ": the scene index must be an object of scene names and files";
    for (auto it = index->begin(); it != index->end(); ++it) {
        if (!it.value().is_string())
            return file->string() + ": scene \"" + it.key() + "\": expected a file name, not " +
                   it.value().type_name();
        scenes.registerScene(it.key(), it.value().get<std::string>());
    }
    return std::nullopt;
}
}  // namespace

GameApp::GameApp(Options options)
    : options_(std::move(options)), loop_(std::make_unique<engine::GameLoop>(world_)) {
}

GameApp::~GameApp() {
    // Objects go before the devices they draw and sound with.
    world_.clear();
    loop_.reset();
}

engine::Input& GameApp::input() {
    return world_.requireService<engine::Input>();
}

engine::Video* GameApp::video() {
    return loop_->video();
}

bool GameApp::quitRequested() const {
    return loop_->stopRequested();
}

int GameApp::stopSignal() const {
    return loop_->stopSignal();
}

float GameApp::frameSec() const {
    return kFixedFrameSec;
}

void GameApp::setDrawEveryFrame(bool on) {
    loop_->setDrawEveryFrame(on);
}

int GameApp::start() {
    engine::LoopDef def;
    def.video.backend =
        options_.headless ? engine::VideoBackend::Headless : engine::VideoBackend::Window;
    def.video.width = options_.width;
    def.video.height = options_.height;
    if (auto icon = engine::Resources(gameAssetRoots()).find(kWindowIcon))
        def.video.iconPath = *icon;
    def.fixedStep = options_.fixedStep;
    if (std::string why = loop_->open(def); !why.empty()) {
        std::fprintf(stderr, "orbitkick: %s\n", why.c_str());
        return kExitStartFailed;
    }
    engine::Video& video = *loop_->video();
    loop_->setDrawer([this](engine::Video& device) { drawFrame(world_, device); });

    if (options_.seed) world_.random().seed(*options_.seed);
    std::filesystem::path dataDir = options_.dataDir ? *options_.dataDir : engine::defaultDataDir();
    auto& log = world_.log();
    auto& app = world_.emplaceService<engine::Application>(dataDir, log);
    world_.emplaceService<engine::Preferences>(app.persistentDataPath() / "preferences.json", &log);
    world_.emplaceService<engine::Analytics>(app.persistentDataPath() / "analytics.jsonl", log,
                                             world_.time());
    world_.emplaceService<engine::Input>();
    world_.emplaceService<engine::Camera2D>().setOutputSize(video.outputSize().toVector());
    auto& resources = world_.emplaceService<engine::Resources>(gameAssetRoots());
    // The maps are the one list of levels. A map that cannot be read or fails the checks stops
    // the game here, rather than let every later level play its neighbour's layout.
    const auto authoredLevels = levels::readAuthoredLevels(resources.roots());
    if (!authoredLevels) {
        std::fprintf(stderr, "orbitkick: %s\n", authoredLevels.error().describe().c_str());
        return kExitStartFailed;
    }
    if (options_.headless)
        app.setUrlOpener([&log](const std::string& url) {
            log.write("Open URL: " + url);
            return true;
        });

    auto& scenes = world_.emplaceService<engine::SceneManager>(world_);
    world_.addSystem(scenes, 100);
    installAdNetwork(world_, options_.seed.value_or(1), static_cast<int>(authoredLevels->size()));
    registerTypes(world_);
    installSystems(world_, &video);
    if (auto fault = registerScenes(scenes, resources)) {
        std::fprintf(stderr, "orbitkick: %s\n", fault->c_str());
        return kExitStartFailed;
    }
    registerLevelScenes(scenes, resources, *authoredLevels);

    if (!scenes.isRegistered(options_.scene)) {
        std::string known;
        for (const auto& name : scenes.registeredNames())
            known += (known.empty() ? "" : ", ") + name;
        std::fprintf(stderr, "orbitkick: unknown scene '%s' (registered: %s)\n",
                     options_.scene.c_str(), known.empty() ? "none" : known.c_str());
        return kExitStartFailed;
    }
    try {
        scenes.loadNow(options_.scene);
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "orbitkick: %s\n", e.what());
        return kExitStartFailed;
    }
    loop_->restartClock();
    return 0;
}

void GameApp::frame() {
    loop_->frame();
}

bool GameApp::screenshot(const std::string& path, std::string& error) {
    return loop_->screenshot(path, error);
}

int GameApp::run() {
    loop_->run(options_.frames);
    return 0;
}

}  // namespace orbitkick

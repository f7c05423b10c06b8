#include "app/game_app.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "app/ads_bridge.h"
#include "app/level_scenes.h"
#include "app/type_registration.h"
#include "level/level_set.h"
#include "platform/data/data_error.h"
#include "platform/data/resources.h"
#include "platform/input/input.h"
#include "platform/render/camera2d.h"
#include "platform/render/video.h"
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
std::vector<std::filesystem::path> assetRoots() {
    if (const char* env = std::getenv("ORBITKICK_ASSETS"); env && *env)
        return engine::Resources::rootsFromList(env);
    std::vector<std::filesystem::path> roots;
    std::error_code ec;
    for (auto& root : engine::Resources::rootsFromList(ORBITKICK_DEFAULT_ASSETS))
        if (std::filesystem::is_directory(root, ec)) roots.push_back(root);
    // Run from the build tree, the game reads the sources and the generated art; installed, its
    // copy.
    if (roots.empty()) roots.emplace_back(ORBITKICK_INSTALLED_ASSETS);
    return roots;
}

/// The scenes a player or a script may open by name.
void registerScenes(engine::SceneManager& scenes, engine::Resources& resources) {
    const nlohmann::json* index = resources.json("scenes/index.json");
    if (!index || !index->is_object()) return;
    for (auto it = index->begin(); it != index->end(); ++it)
        if (it.value().is_string()) scenes.registerScene(it.key(), it.value().get<std::string>());
}
}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {
}

GameApp::~GameApp() {
    // Objects go before the devices they draw and sound with.
    world_.clear();
    video_.reset();
    if (sdlStarted_) SDL_Quit();
}

engine::Input& GameApp::input() {
    return world_.requireService<engine::Input>();
}

bool GameApp::quitRequested() const {
    return world_.requireService<engine::Application>().quitRequested();
}

float GameApp::frameSec() const {
    return kHeadlessFrameSec;
}

int GameApp::start() {
    if (options_.headless) {
        // Headless runs the same drawing code on a software surface; no device is opened.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
#ifdef __linux__
    // Without X11 or Wayland SDL would fall back to a console or off-screen driver: a window
    // nobody sees. Say so plainly instead (an explicit SDL_VIDEODRIVER is the user's choice).
    if (!options_.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr,
                     "orbitkick: no display available; use --headless to run without a window\n");
        return kExitStartFailed;
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(
            stderr,
            "orbitkick: no display available (%s); use --headless to run without a window\n",
            SDL_GetError());
        return kExitStartFailed;
    }
    sdlStarted_ = true;

    engine::VideoDef def;
    def.backend = options_.headless ? engine::VideoBackend::Headless : engine::VideoBackend::Window;
    def.width = options_.width;
    def.height = options_.height;
    auto video = engine::Video::create(def);
    if (!video) {
        if (video.error().kind == engine::VideoErrorKind::NoDisplay) {
            std::fprintf(
                stderr,
                "orbitkick: no display available; use --headless to run without a window\n");
        } else {
            std::fprintf(stderr, "orbitkick: %s\n", video.error().message.c_str());
        }
        return kExitStartFailed;
    }
    video_ = std::move(*video);

    if (options_.seed) world_.random().seed(*options_.seed);
    std::filesystem::path dataDir = options_.dataDir ? *options_.dataDir : engine::defaultDataDir();
    auto& log = world_.log();
    auto& app = world_.emplaceService<engine::Application>(dataDir, log);
    world_.emplaceService<engine::Preferences>(app.persistentDataPath() / "preferences.json", &log);
    world_.emplaceService<engine::Analytics>(app.persistentDataPath() / "analytics.jsonl", log,
                                             world_.time());
    world_.emplaceService<engine::Input>();
    world_.emplaceService<engine::Camera2D>().setOutputSize(video_->outputSize().toVector());
    auto& resources = world_.emplaceService<engine::Resources>(assetRoots());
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
    installSystems(world_, video_.get());
    registerScenes(scenes, resources);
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
    lastCounter_ = SDL_GetPerformanceCounter();
    return 0;
}

void GameApp::pumpWindowEvents() {
    auto& in = input();
    auto& app = world_.requireService<engine::Application>();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (video_ && video_->handleEvent(event)) continue;
        switch (event.type) {
            case SDL_QUIT:
                app.Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT &&
                    event.button.which != SDL_TOUCH_MOUSEID)
                    in.pointerDown(
                        video_->windowToOutput({float(event.button.x), float(event.button.y)}));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT &&
                    event.button.which != SDL_TOUCH_MOUSEID)
                    in.pointerUp(
                        video_->windowToOutput({float(event.button.x), float(event.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    in.pointerMove(
                        video_->windowToOutput({float(event.motion.x), float(event.motion.y)}));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                auto size = video_->outputSize();
                engine::Vector2 p{event.tfinger.x * float(size.width),
                                  event.tfinger.y * float(size.height)};
                if (event.type == SDL_FINGERDOWN) in.pointerDown(p);
                if (event.type == SDL_FINGERUP) in.pointerUp(p);
                if (event.type == SDL_FINGERMOTION) in.pointerMove(p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (event.key.repeat) break;
                engine::Key key;
                bool known = true;
                switch (event.key.keysym.sym) {
                    case SDLK_SPACE:
                        key = engine::Key::Space;
                        break;
                    case SDLK_LEFT:
                        key = engine::Key::Left;
                        break;
                    case SDLK_RIGHT:
                        key = engine::Key::Right;
                        break;
                    case SDLK_UP:
                        key = engine::Key::Up;
                        break;
                    case SDLK_DOWN:
                        key = engine::Key::Down;
                        break;
                    case SDLK_a:
                        key = engine::Key::A;
                        break;
                    case SDLK_d:
                        key = engine::Key::D;
                        break;
                    case SDLK_ESCAPE:
                        key = engine::Key::Escape;
                        break;
                    case SDLK_F3:
                        key = engine::Key::F3;
                        break;
                    case SDLK_RETURN:
                        key = engine::Key::Enter;
                        break;
                    default:
                        known = false;
                        key = engine::Key::Space;
                        break;
                }
                if (!known) break;
                if (event.type == SDL_KEYDOWN)
                    in.keyDown(key);
                else
                    in.keyUp(key);
                break;
            }
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && app.isFocused()) {
                    app.setFocused(false);
                    world_.setApplicationFocus(false);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !app.isFocused()) {
                    app.setFocused(true);
                    world_.setApplicationFocus(true);
                }
                break;
            default:
                break;
        }
    }
}

void GameApp::frame() {
    float dt = kHeadlessFrameSec;
    if (!options_.headless) {
        pumpWindowEvents();
        std::uint64_t now = SDL_GetPerformanceCounter();
        dt = float(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()));
        lastCounter_ = now;
        // A stall (window dragged, debugger) must not fling the physics.
        dt = std::clamp(dt, 1.0f / 240.0f, 0.1f);
    }
    world_.tick(dt);
    draw();
    input().endFrame();
    if (video_) video_->present();
}

void GameApp::draw() {
    if (video_) drawFrame(world_, *video_);
}

bool GameApp::screenshot(const std::string& path, std::string& error) {
    if (!video_) {
        error = "no video device";
        return false;
    }
    // Draw afresh so the file shows the state after the last command, not before it.
    draw();
    auto result = video_->screenshot(path);
    if (!result) {
        error = result.error();
        return false;
    }
    return true;
}

int GameApp::run() {
    std::uint64_t frames = 0;
    while (!quitRequested()) {
        frame();
        ++frames;
        if (options_.frames && frames >= *options_.frames) break;
    }
    return 0;
}

}  // namespace orbitkick

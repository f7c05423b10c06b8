#pragma once
// A headless world with every engine service the game scene needs (physics, UI, animation,
// silent audio, preferences, analytics, resources), for scene-level tests of the play: load a
// scene or build objects, step fixed 1/60 s frames, press and drag the pointer.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/render/components/line_renderer.h"

namespace engine {
class Analytics;
class Application;
class Camera2D;
class Input;
class PhysicsSystem;
class Preferences;
class Resources;
class UiSystem;
class AnimationSystem;
}  // namespace engine

namespace playtest {

/// Registers every engine and game component type the play needs (once per process).
void registerPlayTypes();

/// The asset folders of the build: the authored assets, then the generated art and sound.
std::vector<std::filesystem::path> assetRoots();

/// The authored levels' numbers, 1 to n: one per level map of the asset folders.
std::vector<int> authoredLevelNumbers();

/// One headless world; its data folder is fresh and removed afterwards.
class PlayWorld {
  public:
    static constexpr float kFrameSec = 1.0f / 60.0f;

    /// A world named for the test (its data folder goes under the build tree).
    explicit PlayWorld(const std::string& name);
    ~PlayWorld();
    PlayWorld(const PlayWorld&) = delete;
    PlayWorld& operator=(const PlayWorld&) = delete;

    engine::World world;
    std::filesystem::path dataDir;
    engine::Input* input = nullptr;
    engine::Camera2D* camera = nullptr;
    engine::PhysicsSystem* physics = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::AnimationSystem* animation = nullptr;
    engine::Preferences* preferences = nullptr;
    engine::Analytics* analytics = nullptr;
    engine::Application* application = nullptr;
    engine::Resources* resources = nullptr;
    /// Every line the engine log wrote.
    std::vector<std::string> logLines;

    /// Builds the objects of scene file `resourcePath` ("scenes/game.scene.json").
    std::vector<engine::GameObject*> loadScene(std::string_view resourcePath);
    /// Builds the objects of a scene document given as JSON text.
    std::vector<engine::GameObject*> loadSceneText(std::string_view json);
    /// Runs `count` frames of 1/60 s.
    void frames(int count = 1);
    /// Runs the whole frames whose sum first reaches `seconds`.
    void seconds(float seconds);
    /// Pointer down, move and up at screen pixels, each followed by one frame.
    void press(engine::Vector2 screen);
    void move(engine::Vector2 screen);
    void release(engine::Vector2 screen);
    /// The screen pixel of a world point through the main camera.
    engine::Vector2 screenOf(engine::Vector2 worldPoint) const;
    /// A static box collider centred at `centre` on the named layer: a wall for a ray to meet.
    engine::GameObject& box(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            const std::string& layer = "Default");
    /// Whether the log holds a line equal to `line`, and how many.
    bool logged(std::string_view line) const;
    int loggedCount(std::string_view line) const;
    /// The analytics file's lines.
    std::vector<std::string> analyticsLines() const;
};

/// The x and y of every point of a line renderer, in order.
std::vector<engine::Vector2> linePoints(const engine::LineRenderer& line);

}  // namespace playtest

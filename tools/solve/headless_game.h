#pragma once
// One headless game world with every engine service the game scene needs (physics, UI,
// animation, silent audio, preferences, analytics, resources), stepped in fixed 1/60 s frames.
// The solver plays its kicks in these; the play tests build theirs on it.
//
// The game keeps one-per-process state (the type registry, the controller's and the store's
// single instances, the store's event hub), so a process holds one such world at a time.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/world.h"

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

namespace solve {

/// Registers every engine and game component type (once per process).
void registerGameTypes();

class HeadlessGame {
  public:
    static constexpr float kFrameSec = 1.0f / 60.0f;

    /// A world reading assets from `assetRoots` and keeping its save and preferences in
    /// `dataDir` (created if missing, left in place). With `keepLog` every log line is kept.
    HeadlessGame(const std::vector<std::filesystem::path>& assetRoots,
                 const std::filesystem::path& dataDir, bool keepLog = true);
    virtual ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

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
    /// Every line the engine log wrote (when kept).
    std::vector<std::string> logLines;

    /// Runs `count` frames of 1/60 s.
    void frames(int count = 1);
    /// Builds the objects of scene file `resourcePath` ("scenes/game.scene.json").
    std::vector<engine::GameObject*> loadScene(std::string_view resourcePath);
};

/// Frames a wait of `seconds` runs, as the automation script counts them.
int framesFor(float seconds);

}  // namespace solve

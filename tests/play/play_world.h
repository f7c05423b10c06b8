#pragma once
// A headless world with every engine service the game scene needs (physics, UI, animation,
// silent audio, preferences, analytics, resources), for scene-level tests of the play: load a
// scene or build objects, step fixed 1/60 s frames, press and drag the pointer.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/scene_loader.h"
#include "platform/render/components/line_renderer.h"
#include "tools/solve/headless_game.h"

namespace playtest {

/// Registers every engine and game component type the play needs (once per process).
void registerPlayTypes();

/// The asset folders of the build: the authored assets, then the generated art and sound.
std::vector<std::filesystem::path> assetRoots();

/// The authored levels' numbers, 1 to n: one per level map of the asset folders.
std::vector<int> authoredLevelNumbers();

/// One headless world (the solver's, with every service the game scene needs); its data folder
/// is fresh and removed afterwards.
class PlayWorld : public solve::HeadlessGame {
  public:
    /// A world named for the test (its data folder goes under the build tree).
    explicit PlayWorld(const std::string& name);
    ~PlayWorld() override;

    /// Builds the objects of a scene document given as JSON text.
    std::vector<engine::GameObject*> loadSceneText(std::string_view json);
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

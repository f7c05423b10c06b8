#pragma once
// The real game scene, headless, brought to the states the benches measure: a level being
// aimed at, the main menu, and the level-complete screen in the middle of its animations.
// Built on the play tests' world (tests/play/play_world.h): the same services, the same scene
// file, the app's own systems and ad network; its data folder is the process's own and is
// removed afterwards.

#include <memory>
#include <string>

#include "play/play_world.h"

class GameController;
class PlayerFootball;

namespace bench {

class GameScene {
  public:
    /// Loads the game scene and runs its first frame (the store announces, the menu builds).
    explicit GameScene(const std::string& name);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    /// Opens level `number` from the menu, as the menu's play button does, and lets it settle.
    void openLevel(int number);
    /// Holds the finger down at world point `finger` for `frames` frames (the guide line shows).
    void holdAim(engine::Vector2 finger, int frames);
    /// Opens level `number`, wins it (every target hit), and runs `afterSec` seconds into the
    /// level-complete screen; false when no such screen showed.
    bool showLevelComplete(int number, float afterSec);

    GameController& controller() const;
    PlayerFootball& player() const;

    playtest::PlayWorld play;
};

}  // namespace bench

/*
 * Plays a recording in a new headless world by giving the game's input the pointer events that the
 * automation script would. The steps follow solutionScript one by one: start frames, level choice,
 * preload, tap on Play, then press, hold, release and wait for each shot. The world lives just for
 * the call, and the outcome is read from the GameController after the settling wait.
 */
#include "level_replay.h"

#include <stdexcept>
#include <string>

#include "headless_game.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera2d.h"
#include "platform/ui/ui_system.h"
#include "play/game_controller.h"
#include "store/game_store.h"

namespace solve {

namespace {
constexpr const char* kPlayButton = "MainMenu/MainPanel/Play";
constexpr int kStartFrames = 2;
}  // namespace

ReplayResult replaySolution(const LevelSolution& solution, float nudgeDeg,
                            const WorldMaker& makeWorld, const FrameObserver& afterFrame) {
    std::unique_ptr<HeadlessGame> owned = makeWorld();
    HeadlessGame& play = *owned;
    int frame = 0;
    // Frames are run singly so that the observer sees each one; `frame` counts on across the whole
    // replay.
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
        // nudged works in world units about the recorded pivot, so the turn is applied before the
        // point is mapped to the screen.
        engine::Vector2 f = nudged(shot.finger, solution.pivot, nudgeDeg);
        // The script's number text, read back exactly as the binary reads it.
        f = {std::stof(engine::floatText(f.x)), std::stof(engine::floatText(f.y))};
        // Mapped once per shot and used for both events, so the finger stays still on the screen
        // while it is held.
        engine::Vector2 screen = play.camera->worldToScreen(f);
        play.input->pointerDown(screen);
        frames(framesFor(shot.holdSec));
        play.input->pointerUp(screen);
        frames(framesFor(shot.afterSec));
    }
    // The win is decided some time after the last hit, so the status is read after this wait.
    frames(framesFor(kSettleSec));
    result.won = gc.gameStatus == GameController::GameState::Completed;
    // Without level data the counts are reported as 0.
    result.hits = gc.currentLevelData ? gc.currentLevelData->targetKilled : 0;
    result.shots = gc.currentLevelData ? gc.currentLevelData->playerShots : 0;
    return result;
}

}  // namespace solve

#include "kick_trials.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "headless_game.h"
#include "platform/core/transform.h"
#include "play/football.h"
#include "play/game_controller.h"
#include "play/player_football.h"
#include "store/game_store.h"

namespace solve {

namespace {
/// The longest a ball is followed (a slow kick with banks still ends well inside it).
constexpr int kFlightFrames = 240;
}  // namespace

engine::Vector2 direction(float deg) {
    const float a = deg * engine::kDegToRad;
    return {std::cos(a), std::sin(a)};
}

KickTrials::KickTrials(int level, const std::vector<std::filesystem::path>& assetRoots,
                       const std::filesystem::path& dataDir)
    : level_(level), game_(std::make_unique<HeadlessGame>(assetRoots, dataDir, false)) {
    game_->loadScene("scenes/game.scene.json");
    game_->frames(2);
    StoreManagement::GameStore::Instance(game_->world)->setCurrentLevel(level);
    GameController& gc = *GameController::Instance;
    gc.PreLoadLevel();
    gc.loadLevel();
    game_->frames(1);
    pivot_ = gc.currentPlayer->ballPlace->transform().position().xy();
}

KickTrials::~KickTrials() = default;

int KickTrials::hitsAfter(const std::vector<Kick>& kicks) {
    // Each trial runs in a fork of this process, so it starts from the very same memory: the
    // physics' fixed-step phase, Box2D's proxies and every pool as the world was built, whatever
    // trials this process ran before. The hits come back as the exit status.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) ::_exit(std::min(play(kicks), 100));
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    if (!WIFEXITED(status))
        throw std::runtime_error("a kick trial of level " + std::to_string(level_) + " died");
    return WEXITSTATUS(status);
}

int KickTrials::play(const std::vector<Kick>& kicks) {
    GameController& gc = *GameController::Instance;
    // Every trial from the same state: the level built again, the random stream from its seed.
    game_->world.random().seed(1);
    gc.Reset();
    game_->frames(1);
    gc.loadLevel();
    game_->frames(2);
    for (std::size_t i = 0; i < kicks.size(); ++i) {
        game_->frames(kicks[i].waitFrames);
        gc.currentPlayer->lerpDir = direction(kicks[i].deg);
        gc.Fire();
        if (i + 1 < kicks.size()) {
            game_->frames(kAfterKickFrames);
            continue;
        }
        const int before = gc.currentLevelData->targetKilled;
        for (int f = 0; f < kFlightFrames; ++f) {
            game_->frames(1);
            if (gc.currentLevelData->targetKilled > before) break;
            bool flying = false;
            for (football* ball : game_->world.FindObjectsOfType<football>())
                flying |= !ball->isBeingDestroyed();
            if (!flying) break;
        }
    }
    return gc.currentLevelData->targetKilled;
}

}  // namespace solve

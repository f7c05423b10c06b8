#include "level/game_level.h"

#include "level/enemy.h"
#include "platform/core/transform.h"

using engine::Ref;

Ref<engine::GameObject> GameLevel::getPlayerPosition() const {
    return playerPosition;
}

std::string GameLevel::getPlayerFace() const {
    return std::string(engine::enumNames<PlayerSide>()[static_cast<std::size_t>(_PlayerFacing)]);
}

engine::Vector3 GameLevel::getPlayerSize() const {
    return playerPosition->transform().localScale();
}

void GameLevel::Activate() {
    gameObject().SetActive(true);
}

void GameLevel::Deactivate() {
    gameObject().SetActive(false);
}

void GameLevel::OnReplay() {
    // A copy: restoring a target never changes the list, but a handler may replace it.
    const std::vector<Ref<Enemy>> targets = TotalEnemies;
    // A target destroyed since it was gathered is skipped; the others are still restored.
    for (const Ref<Enemy>& target : targets)
        if (target) target->Activate();
}

void GameLevel::Start() {
    // A layout without a marker still gathers its targets.
    if (playerPosition) playerPosition->SetActive(false);
    TotalEnemies.clear();
    // Depth-first from the root over the active part only: a hidden target is not one of the
    // level's targets.
    for (Enemy* target : gameObject().GetComponentsInChildren<Enemy>(false))
        TotalEnemies.emplace_back(target);
}

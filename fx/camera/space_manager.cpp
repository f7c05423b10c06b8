/*
 * Keeps the start direction in a private copy and restores the public field from it.
 */
#include "fx/camera/space_manager.h"

void SpaceManager::Start() {
    direction = scrollDirection;
    instance.reset(this);
}

void SpaceManager::Update() {
    if (scrollDirection != direction) scrollDirection = direction;
}

void SpaceManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

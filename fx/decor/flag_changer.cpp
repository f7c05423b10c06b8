/*
 * Draws one index at start and copies that sprite to the container.
 */
#include "fx/decor/flag_changer.h"

#include "platform/core/world.h"

void FlagChanger::Start() {
    auto index = world().random().pickIndex(totalFlags.size());
    if (!index || !flagContainer) return;
    flagContainer->sprite = totalFlags[*index];
}

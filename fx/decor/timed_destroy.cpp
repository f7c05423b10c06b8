/*
 * Delays destruction in two ways: a coroutine begun at each enabling, or a timed Destroy at start.
 */
#include "fx/decor/timed_destroy.h"

#include "platform/core/world.h"

void VisualEffect::OnEnable() {
    StartCoroutine(destroyLater());
}

engine::Task VisualEffect::destroyLater() {
    co_await engine::WaitForSeconds{destructionTime};
    world().Destroy(gameObject());
}

void destroyThisObject::Start() {
    world().Destroy(gameObject(), timeToDestroy);
}

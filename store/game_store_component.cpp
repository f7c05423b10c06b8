// The store as a scene component: the single instance, creation and start.

#include "platform/core/world.h"
#include "platform/data/resources.h"
#include "store/engine_store_environment.h"
#include "store/game_store.h"
#include "store/store_content.h"

namespace StoreManagement {

GameStore* GameStore::Instance() {
    return _instance.get();
}

GameStore* GameStore::Instance(const engine::World& world) {
    if (GameStore* recorded = _instance.get()) return recorded;
    // A store whose Awake has not run yet (it runs late) is still the one to use.
    for (GameStore* store : world.FindObjectsOfType<GameStore>()) {
        if (store->isBeingDestroyed()) continue;
        _instance = store;
        return store;
    }
    return nullptr;
}

void GameStore::Awake() {
    if (_instance && _instance.get() != this) {
        duplicate_ = true;
        world().Destroy(gameObject());
        return;
    }
    _instance = this;
    world().DontDestroyOnLoad(gameObject());
    setRandomRange([this](int minInclusive, int maxExclusive) {
        return world().random().rangeInt(minInclusive, maxExclusive);
    });
    if (hasContent_) return;
    const engine::Resources* resources = world().service<engine::Resources>();
    if (!resources) {
        contentError_ = "no asset folders (the world has no Resources service)";
    } else if (auto content = assembleStoreContent(*resources)) {
        setContent(std::move(*content));
    } else {
        contentError_ = content.error();
    }
    if (!contentError_.empty()) {
        world().log().write("GameStore: the game's content could not be read: " + contentError_ +
                            "; the progress store does not start");
    }
}

void GameStore::Start() {
    // Without the content a loaded save would be merged with nothing and lose its items and
    // levels at the next save: better no store than that.
    if (duplicate_ || !hasContent_) return;
    if (!environment_) {
        engineEnvironment_ = std::make_unique<EngineStoreEnvironment>(world());
        environment_ = engineEnvironment_.get();
    }
    startUp();
}

void GameStore::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
    unsubscribeSelectionHandlers();
}

}  // namespace StoreManagement

/*
 * Looks up services afresh on each call and keeps no pointers, so callers follow whatever the
 * given world holds now. The store and the preferences are returned as references after a null
 * check, while the ads manager stays a pointer that callers must test.
 */
#include "screens/screen_access.h"

#include "ads/ads_manager.h"
#include "platform/core/world.h"
#include "platform/services/preferences.h"
#include "play/game_controller.h"
#include "store/game_store.h"

namespace orbitkick {

StoreManagement::GameStore& storeOf(const engine::World& world) {
    StoreManagement::GameStore* store = StoreManagement::GameStore::Instance(world);
    if (!store) throw engine::NullReference("no GameStore in the scene");
    return *store;
}

GameController& levelController() {
    return *GameController::Instance;
}

Brindle::GooglesAdsMediation::AdsManager* adsOf(const engine::World& world) {
    return Brindle::GooglesAdsMediation::AdsManager::Instance(world);
}

engine::Preferences& preferencesOf(const engine::World& world) {
    auto* preferences = world.service<engine::Preferences>();
    if (!preferences) throw engine::NullReference("no preference store");
    return *preferences;
}

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    object->SetActive(shown);
}

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    label->text = text;
}

std::string spaceLabel(int level) {
    return "Space " + std::to_string(level);
}

void countWonLevel(engine::World& world) {
    engine::Preferences& preferences = preferencesOf(world);
    // Starting from 3, wins store 2, then 1; the third reaches 0, which writes 3 back and asks for
    // the video. The reset comes before the ads lookup, so the countdown also restarts in a scene
    // without ads.
    int left = preferences.GetInt(kLevelPlayedKey) - 1;
    preferences.SetInt(kLevelPlayedKey, left);
    if (left > 0) return;
    preferences.SetInt(kLevelPlayedKey, kWinsPerGameOverVideo);
    if (auto* ads = adsOf(world)) ads->ShowGameOver();
}

}  // namespace orbitkick

#include "play/screen_exit.h"

#include "ads/ads_manager.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/services/preferences.h"

namespace orbitkick {

void countScreenExit(engine::World& world) {
    auto* preferences = world.service<engine::Preferences>();
    if (!preferences) throw engine::NullReference("no preference store");
    int left = preferences->GetInt(kMainScreenKey) - 1;
    preferences->SetInt(kMainScreenKey, left);
    // A key that was never written reads 0; below zero it would never come round to 0 again.
    if (left > 0) return;
    preferences->SetInt(kMainScreenKey, kExitsPerInterstitial);
    if (auto* ads = Brindle::GooglesAdsMediation::AdsManager::Instance(world))
        ads->ShowInterstitial();
}

}  // namespace orbitkick

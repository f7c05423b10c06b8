#pragma once
// What the result screens and the menu reach around them: the store, the level controller, the
// ads manager and the preference store, each failing with NullReference when the scene lacks it
// (the calling operation then stops where it is), and a few small view helpers.

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace engine {
class World;
class Preferences;
}  // namespace engine
namespace StoreManagement {
class GameStore;
}
namespace Brindle::GooglesAdsMediation {
class AdsManager;
}
class GameController;

namespace orbitkick {

/// Preference key of the countdown to the video after won levels.
inline constexpr const char* kLevelPlayedKey = "LevelPlayed";
/// Preference key that allows the rating prompt (1) or not.
inline constexpr const char* kRateUsKey = "RateUs";
/// Won levels between two game-over videos.
inline constexpr int kWinsPerGameOverVideo = 3;

/// The store service of `world`.
StoreManagement::GameStore& storeOf(const engine::World& world);
/// The level controller.
GameController& levelController();
/// The ads manager, or nullptr when the scene has none (then no ad is shown).
Brindle::GooglesAdsMediation::AdsManager* adsOf(const engine::World& world);
/// The preference store of `world`.
engine::Preferences& preferencesOf(const engine::World& world);
/// Shows or hides `object` (throws NullReference when it is missing).
void setShown(const engine::Ref<engine::GameObject>& object, bool shown);
/// Sets the label's text (throws NullReference when it is missing).
void setText(const engine::Ref<engine::Text>& label, const std::string& text);
/// "Space " followed by the level number.
std::string spaceLabel(int level);
/// Counts one won level: "LevelPlayed" - 1; at 0 (or below, for a key never written) it is set
/// back to 3 and the ads manager shows its game-over video.
void countWonLevel(engine::World& world);

}  // namespace orbitkick

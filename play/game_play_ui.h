#pragma once
// The overlay shown while a level is played: one icon per shot still to fire, the currency
// counter and the level label (both read from the store), floating rewards and alerts, the rate
// prompt, the extra-ball offer, and the leave and replay buttons. When a level ends it hides
// itself and hands the level's figures to the level-complete or level-failed screen.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/named_component.h"
#include "platform/core/object.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "store/level_design_data.h"

/// The in-level HUD.
class GamePlayUI : public engine::Component {
  public:
    /// Container of the shot icons; its first child stands for the next shot.
    engine::Ref<engine::GameObject> BulletSlot;
    /// The player's XP total, read from the store when a level is won.
    std::int32_t playerXp = 0;
    /// XP threshold of the next item offer, read from the store when a level is won.
    std::int32_t skinXps = 0;
    /// Currency counter.
    engine::Ref<engine::Text> jellyTxt;
    /// Level label.
    engine::Ref<engine::Text> levelTxt;
    /// Root of the visible overlay; parent of reward effects and alerts.
    engine::Ref<engine::GameObject> HUD;
    /// Alert template; contains an image.
    engine::Ref<engine::GameObject> randomAlert;
    /// One shot-icon template per planet, each named like the planet.
    std::vector<engine::Ref<engine::GameObject>> Planets;
    /// The record last handed over at the end of a level (the store's own, not a copy).
    StoreManagement::LevelDesignData* currentLevelData = nullptr;
    /// The level-complete screen.
    engine::NamedComponentRef levelComplete{"LevelCompleted", {}};
    /// The level-failed screen.
    engine::NamedComponentRef levelFailed{"LevelFailed", {}};
    /// The extra-ball-for-video offer; shown while a level is in play.
    engine::Ref<engine::GameObject> BulletOnWatchVideo;
    /// Pictures for alerts.
    std::vector<engine::Sprite> randomAlertEmoji;
    /// The in-level rate prompt.
    engine::Ref<engine::GameObject> rateUsPanel;
    /// Floating reward effect; contains a text label.
    engine::Ref<engine::GameObject> jellyTemplateFx;

    /// Writes counter and label from the store and adds one icon per shot (`levelNo` unused).
    void PopulateBullets(std::int32_t levelNo);
    /// Removes the first shot icon (nothing when there is none).
    void removeFirstSibling();
    /// Removes all icons, blanks the texts, shows the overlay.
    void resetGameUI();
    /// Shows the store's currency total (`value` unused).
    void updateJelly(std::int32_t value);
    /// Floating "+value" at the normalised screen point `pos`.
    void ShowFxReward(engine::Vector2 pos, std::int32_t value);
    /// The same with the point as two numbers, for calls by name.
    void ShowFxRewardAt(float x, float y, std::int32_t value);
    /// An emoji alert at the normalised screen point `pos`.
    void sendAlert(engine::Vector2 pos);
    /// The same with the point as two numbers, for calls by name.
    void sendAlertAt(float x, float y);
    /// Shows or hides the extra-ball offer.
    void GetBulletByVideo(bool canShow);
    /// Hides the overlay and opens the level-complete screen with `data`.
    void LevelCompleted(StoreManagement::LevelDesignData& data);
    /// Hides the overlay and opens the level-failed screen with `data`, then clears its attempt.
    void LevelFailed(StoreManagement::LevelDesignData& data);
    /// The same two with the store's record of level `levelNumber`, for calls by name.
    void LevelCompletedFor(std::int32_t levelNumber);
    void LevelFailedFor(std::int32_t levelNumber);
    /// Shows the rate prompt.
    void ShowRateUS();
    /// Stops further prompts and opens the app's store page.
    void rateUsLink();
    /// Back to the main menu.
    void LeaveGame();
    /// Restarts the level with a new draw of shots.
    void replayLevel();

  private:
    /// Counts one screen exit; every third shows an interstitial.
    void screenExitCountdown();
};

/// The store page the rate prompt opens: "/store/apps/details" with id = the app's identifier.
std::string rateStoreUrl();

/// Registers GamePlayUI with its fields and operations (idempotent).
void registerGamePlayUiTypes();

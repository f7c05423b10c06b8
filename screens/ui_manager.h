#pragma once
// Everything the player sees outside a level: switches between the main menu and the in-level
// screen, opens and closes the sub-menus, builds the tiles of owned costumes and weapons from the
// saved progress and mirrors the selection in them, shows the rate and quit panels, and offers
// candies for a rewarded video. Also writes the first values of the shared preference counters.

#include <cstdint>
#include <string>
#include <vector>

#include "ads/ads_types.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "play/result_screens.h"
#include "screens/costume_item.h"
#include "screens/reward_claim.h"
#include "screens/weapon_item.h"

/// The menu manager.
class UIManager : public engine::Component, public orbitkick::MainMenuScreen {
  public:
    /// The menu's rate panel.
    engine::Ref<engine::GameObject> RateUsPanel;
    /// The quit confirmation panel.
    engine::Ref<engine::GameObject> ExitPanel;
    /// The main-menu screen.
    engine::Ref<engine::CanvasGroup> MainMenuCanvas;
    /// The in-level screen (holds the HUD).
    engine::Ref<engine::CanvasGroup> GameplayCanvas;
    /// The menu's main panel; hidden while a sub-menu is open.
    engine::Ref<engine::CanvasGroup> MainCanvas;
    /// Held for the scene; nothing here drives it.
    engine::Ref<engine::Animator> GameplayAnim;
    /// The menu's candy counter.
    engine::Ref<engine::Text> candyTxt;
    /// The menu's level label.
    engine::Ref<engine::Text> levelTxt;
    /// Name of the selected costume.
    engine::Ref<engine::Text> costumeName;
    /// Large picture of the selected costume.
    engine::Ref<engine::UiImage> costumeStyle;
    /// Template of a costume tile.
    engine::Ref<CostumeItem> CostumeTemplate;
    /// Container of the costume tiles.
    engine::Ref<engine::GameObject> costumeSlot;
    /// Costume pictures by item ID.
    std::vector<engine::Sprite> CostumeStyles;
    /// The costume tiles in creation order.
    std::vector<engine::Ref<CostumeItem>> totalCostumes;
    /// Name of the selected weapon.
    engine::Ref<engine::Text> weaponName;
    /// Large picture of the selected weapon.
    engine::Ref<engine::UiImage> weaponStyle;
    /// Template of a weapon tile.
    engine::Ref<WeaponItem> WeaponTemplate;
    /// Container of the weapon tiles.
    engine::Ref<engine::GameObject> weaponSlot;
    /// Weapon pictures by item ID.
    std::vector<engine::Sprite> WeaponStyles;
    /// The weapon tiles in creation order.
    std::vector<engine::Ref<WeaponItem>> totalWeapons;
    /// Template of a locked tile: the silhouette of an item not owned yet and how it is won.
    engine::Ref<engine::GameObject> LockedTileTemplate;
    /// Grids laid over the costume and weapon grids, with the same cells: their first cells are
    /// left empty for the owned tiles, so the locked tiles follow those.
    engine::Ref<engine::GameObject> costumeLockedSlot;
    engine::Ref<engine::GameObject> weaponLockedSlot;
    /// The locked tiles, costumes then weapons (not in the owned-tile lists).
    std::vector<engine::Ref<engine::GameObject>> lockedTiles;
    /// The video-for-candies control (an animator and a button).
    engine::Ref<engine::GameObject> WatchVideoCandyAnim;
    /// Badge shown while a video is ready.
    engine::Ref<engine::GameObject> notificy;
    /// The number of candies offered.
    engine::Ref<engine::Text> watchVideoRewardedTxt;
    /// Candies offered for the next video, 10 to 49.
    std::int32_t rewardReady = 0;
    /// A rewarded video has been reported ready.
    bool videoReaady = false;
    /// Floating candy effect; contains a text label.
    engine::Ref<engine::GameObject> jellyTemplateFx;
    /// False until the store has announced its data; gates OpenGame.
    bool canPlayGame = false;
    /// The sub-menus, found by their object names.
    std::vector<engine::Ref<engine::CanvasGroup>> SubMenues;

    /// Binds the menu's video claim to itself.
    UIManager();

    /// Shows the main-menu screen.
    void OpenMenu() override;
    /// Shows the in-level screen and loads the saved level (once the store has announced its
    /// data); a level chosen in the level select before is forgotten.
    void OpenGame();
    /// Shows the in-level screen and plays authored level `number` (the level select's choice).
    /// False, and nothing changes, before the store's data or for a locked level.
    bool OpenLevel(std::int32_t number);
    /// Opens the sub-menu whose object is named `menuName`.
    void OpenSubMenu(const std::string& menuName);
    /// Back to the main panel.
    void CloseSubMenu();
    /// Shows the rate panel and an interstitial.
    void OpenRatePanel();
    /// Opens this app's store page.
    void RateUS();
    /// Shows the quit panel and an interstitial.
    void OpenExitPanel();
    /// Saves the progress, then quits the application.
    void ExitGame();
    /// Asks for a rewarded video that pays `rewardReady` candies.
    void WatchVideoToGetReward();

    /// Subscribes to the store's events and the video readiness.
    void OnEnable() override;
    /// Opens the menu and writes the first values of the preference counters.
    void Start() override;
    /// Unsubscribes, and drops a pending video claim.
    void OnDisable() override;

  private:
    friend void registerMenuTypes();

    void UpdateUI();
    void UpdatePlayerSelection(std::int32_t playerID);
    void UpdateWeaponSelection(std::int32_t weaponID);
    void OnItemAdded(const std::string& typeCategory, std::int32_t itemID,
                     const std::string& itemName);
    void OnRewardedVideoReady(bool isLoaded);
    void VideoResut(Brindle::GooglesAdsMediation::RewardType type,
                    Brindle::GooglesAdsMediation::RewardedVideoResult result, std::int32_t value);
    void onVideoClosed(bool earned);

    /// Refreshes the level label and the candy counter from the store.
    void showProgress();
    /// Leaves the menu for the in-level screen and loads the chosen level.
    void startChosenLevel();
    CostumeItem& addCostumeTile(std::int32_t id, const std::string& name);
    WeaponItem& addWeaponTile(std::int32_t id, const std::string& name);
    /// Replaces the locked tiles: one per item not owned, after the owned tiles of its menu.
    void showLockedTiles();
    /// The picture of item `id` in `pictures`; an empty one (logged) when there is none.
    engine::Sprite pictureFor(const std::vector<engine::Sprite>& pictures, std::int32_t id,
                              const char* arrayName);
    void subscribe();
    void unsubscribe();

    engine::Ref<engine::CanvasGroup> currentMenu;
    orbitkick::RewardClaim videoClaim_;
    bool subscribed_ = false;
};

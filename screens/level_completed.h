#pragma once
// The screen after a won level: reveals the stars one by one, fills the XP bar towards the next
// item offer and, when the player's XP reaches it, offers one item the player does not own yet,
// for candies or for a rewarded video. Its controls lead to the next level or to the menu. It
// also paces the video after won levels ("LevelPlayed") and the interstitial on the way home.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_types.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "play/result_screens.h"
#include "screens/reward_claim.h"

/// The level-complete screen.
class LevelCompleted : public engine::Component, public orbitkick::LevelCompletedScreen {
  public:
    /// One winnable item of the catalogue with its icon.
    struct BoxItem {
        std::string itemName;        ///< display name
        std::string catName;         ///< "Costumes" or "Weapons"
        std::int32_t itemID = 1;     ///< the item's ID in its category
        engine::Sprite boxItemIcon;  ///< picture shown on the offer
    };

    /// Every winnable item with its icon; an offer is found by catName and itemID.
    std::vector<BoxItem> boxItems;
    /// Position in boxItems of the offered item.
    std::int32_t selectedItemBox = 0;
    /// The star objects, revealed in order.
    std::vector<engine::Ref<engine::GameObject>> Stars;
    /// Shows the offered item's icon.
    engine::Ref<engine::UiImage> playerSuiteStyle;
    /// Group holding the XP bar.
    engine::Ref<engine::GameObject> xpFillerObject;
    /// The offer panel.
    engine::Ref<engine::GameObject> costumeReady;
    /// The totals panel with the next-level and home controls.
    engine::Ref<engine::GameObject> otherStats;
    /// The XP bar, 0..1.
    engine::Ref<engine::Slider> xpFillSlider;
    /// Some item is not owned yet, so an offer is possible.
    bool isSkinReady = false;
    /// Percentage beside the bar.
    engine::Ref<engine::Text> XpsPecentageTxt;
    /// XP of this win.
    engine::Ref<engine::Text> currentXpsTxt;
    /// Candy balance.
    engine::Ref<engine::Text> jellyTxt;
    /// Level label.
    engine::Ref<engine::Text> levelTxt;
    /// Price of the offered item.
    engine::Ref<engine::Text> purchaseTxt;
    /// Stars of this win.
    std::int32_t stars = 0;
    /// XP threshold of the next offer.
    std::int32_t skinXp = 0;
    /// The player's XP total before this win.
    std::int32_t playerXps = 0;
    /// XP of this win.
    std::int32_t currentLevelXp = 0;
    /// Seconds over which the XP bar fills.
    float timeToReach = 3.0f;
    /// Bar position at the start, as a fraction of the threshold.
    float startValue = 0.0f;
    /// Bar target, as a fraction of the threshold; may exceed 1.
    float fillToValue = 0.0f;
    /// Growing interpolation factor of the fill.
    float timeValue = 0.0f;
    /// The per-frame fill is running.
    bool canCountXps = false;
    /// Get the offered item by watching a video.
    engine::Ref<engine::Button> WatchVideoButton;
    /// Buy the offered item with candies.
    engine::Ref<engine::Button> purchaseItem;

    /// Binds the screen's video claim to itself.
    LevelCompleted();

    /// Opens the screen for a won level (see the HUD's hand-over).
    void setLevelData(std::int32_t currentLevel, std::int32_t earnedJellies, std::int32_t levelXp,
                      std::int32_t playerXpsPoint, std::int32_t nextSkinXp,
                      std::int32_t starEarned) override;
    /// Starts the next level and hides the screen; may show the rating prompt.
    void NextLevel();
    /// Back to the menu; counts one screen exit.
    void GoToMain();
    /// Closes the offer and shows the totals panel.
    void LoseSkin();
    /// Buys the offered item for `value` candies (nothing but a log line when they do not reach).
    void getItemByCurrency(std::int32_t value);
    /// Asks for a rewarded video that wins the offered item.
    void getItemByVideo();

    /// Runs the XP fill while it is counting.
    void Update() override;
    /// Drops a pending video claim: a reward can only reach the screen that is showing its offer.
    void OnDisable() override;

    /// The price the buy control currently charges (0 when no offer was set up).
    std::int32_t offerPrice() const { return offerPrice_; }

  private:
    friend void registerMenuTypes();

    void OnWatchVideo(Brindle::GooglesAdsMediation::RewardType typeRward,
                      Brindle::GooglesAdsMediation::RewardedVideoResult resultVideo,
                      std::int32_t ValueReward);
    void onVideoClosed(bool earned);
    /// The offered item goes to the player: unlocked, saved, announced, offer closed.
    void grantOffer();
    const BoxItem& offeredItem() const;
    engine::Task starSequence();
    engine::Task totalsSequence();

    bool canShowBox = false;
    std::int32_t myLevel = 0;
    std::int32_t offerPrice_ = 0;
    std::optional<engine::ColorBlock> buyTints_;  // the buy control's own tints
    /// The buy control looks disabled while the balance is below the price (a tap still
    /// answers, and is refused, as before).
    void showAffordability();
    orbitkick::RewardClaim videoClaim_;
};

/// The price of an offer for a balance of `balance` candies: with b = floor(balance * 0.25),
/// balance - b plus a draw of `randomRange(0, 2b)` (upper bound excluded; 0 when b is 0).
template <class RandomRange>
std::int32_t offerPriceFor(std::int32_t balance, RandomRange&& randomRange) {
    // Single precision, as the balance is shown and compared.
    auto quarter = static_cast<std::int64_t>(std::floor(static_cast<float>(balance) * 0.25f));
    std::int64_t extra =
        quarter > 0
            ? randomRange(0,
                          static_cast<std::int32_t>(std::min<std::int64_t>(2 * quarter, INT32_MAX)))
            : 0;
    std::int64_t price = static_cast<std::int64_t>(balance) - quarter + extra;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(price, INT32_MIN, INT32_MAX));
}

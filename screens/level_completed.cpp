/*
 * Runs the result screen of a won level as a chain of timed stages. setLevelData works out the
 * offer and the bar's start and target, then starts starSequence; when that ends it sets
 * canCountXps, which lets Update fill the bar, and the finished fill starts totalsSequence, which
 * shows the offer or the totals. Buying the item and watching a video for it both end in LoseSkin,
 * which closes the offer. Without an item left to win, the bar stage is skipped and the totals
 * show from the start.
 */
#include "screens/level_completed.h"

#include "screens/all_levels_done.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/preferences.h"
#include "play/game_controller.h"
#include "play/game_play_ui.h"
#include "play/screen_exit.h"
#include "screens/screen_access.h"
#include "screens/ui_manager.h"
#include "store/game_store.h"
#include "store/game_store_event_handler.h"

using Brindle::GooglesAdsMediation::OnRewardedVideo;
using Brindle::GooglesAdsMediation::OnRewardedVideoClosed;
using Brindle::GooglesAdsMediation::RewardedVideoResult;
using Brindle::GooglesAdsMediation::RewardType;

namespace {

// Wait after each earned star, the last included: three stars hold the bar back for 1.5 seconds.
constexpr float kStarRevealSec = 0.5f;
constexpr float kTotalsWaitSec = 1.0f;
// Sent along with the video request; OnWatchVideo ignores the value that comes back.
constexpr std::int32_t kOfferVideoValue = 10;

/// floor(fraction * 100) followed by "%"; values the bar cannot reach still print sensibly.
std::string percentText(float fraction) {
    float percent = std::floor(fraction * 100.0f);
    // A huge fraction can overflow to infinity here and reads as 100%; NaN fails the comparison
    // and reads as 0%.
    if (!std::isfinite(percent)) percent = fraction > 0 ? 100.0f : 0.0f;
    // Bounds the value before the cast, since converting a float that long long cannot hold is
    // undefined.
    percent = std::clamp(percent, -1.0e9f, 1.0e9f);
    return std::to_string(static_cast<long long>(percent)) + "%";
}

/// 1 - (threshold - xp) / threshold in single precision, as the bar reads it.
float barFraction(std::int32_t threshold, std::int64_t xp) {
    // A threshold of 0 (a damaged record) is always reached: a full bar, not a division by 0.
    if (threshold <= 0) return 1.0f;
    // With a threshold of 200, 50 XP gives 1 - 150 / 200 = 0.25 and 250 XP gives 1.25; the result
    // is not capped at a full bar.
    float t = static_cast<float>(threshold);
    return 1.0f - (t - static_cast<float>(xp)) / t;
}

}  // namespace

LevelCompleted::LevelCompleted()
    : videoClaim_(OnRewardedVideo::bind<&LevelCompleted::OnWatchVideo>(*this),
                  OnRewardedVideoClosed::bind<&LevelCompleted::onVideoClosed>(*this)) {
}

// The offer and the bar are worked out from the arguments, not from the store's XP and threshold,
// so the store can move on to the next threshold in the middle without disturbing what this
// showing displays.
void LevelCompleted::setLevelData(std::int32_t currentLevel, std::int32_t /*earnedJellies*/,
                                  std::int32_t levelXp, std::int32_t playerXpsPoint,
                                  std::int32_t nextSkinXp, std::int32_t starEarned) {
    for (const auto& star : Stars) orbitkick::setShown(star, false);

    currentLevelXp = levelXp;
    stars = starEarned;
    myLevel = currentLevel;
    skinXp = nextSkinXp;
    playerXps = playerXpsPoint;
    canShowBox = false;
    // An earlier showing's offer is over: its price and any video it asked for no longer count.
    videoClaim_.drop();
    offerPrice_ = 0;

    StoreManagement::GameStore& store = orbitkick::storeOf(world());
    const StoreManagement::GameStore::BoxChoice candidate = store.CalculateBestItemForBox();
    isSkinReady = candidate.found;

    // Widened to 64 bits so that the sum cannot overflow. With a threshold of 200, 180 XP before
    // the win and 40 from it reach the offer.
    if (static_cast<std::int64_t>(playerXps) + currentLevelXp >= skinXp) {
        canShowBox = true;
        if (candidate.found) {
            for (std::size_t i = 0; i < boxItems.size(); ++i) {
                if (boxItems[i].itemID == candidate.itemID &&
                    boxItems[i].catName == candidate.itemCategory)
                    selectedItemBox = static_cast<std::int32_t>(i);
            }
            if (selectedItemBox >= 0 && static_cast<std::size_t>(selectedItemBox) < boxItems.size())
                playerSuiteStyle->sprite =
                    boxItems[static_cast<std::size_t>(selectedItemBox)].boxItemIcon;

            // Listeners of an earlier showing must go first, or one tap would also run a purchase
            // at the old price.
            purchaseItem->onClick.RemoveAllListeners();
            engine::Random& random = world().random();
            offerPrice_ = offerPriceFor(store.getTotalCurrency(), [&random](int lo, int hi) {
                return random.rangeInt(lo, hi);
            });
            orbitkick::setText(purchaseTxt, std::to_string(offerPrice_));
            // Copied into the listener, so a tap charges the price that was put on the label.
            const std::int32_t price = offerPrice_;
            purchaseItem->onClick.AddListener([this, price] { getItemByCurrency(price); });

            auto* ads = orbitkick::adsOf(world());
            if (ads && ads->isRewardedVideoReady_SkipLevel()) {
                WatchVideoButton->interactable = true;
                WatchVideoButton->onClick.RemoveAllListeners();
                WatchVideoButton->onClick.AddListener([this] { getItemByVideo(); });
            } else {
                WatchVideoButton->interactable = false;
            }
        }
        // The threshold is used up whether or not anything could be offered.
        store.updateNeededXpIndex();
        store.Save();
    }

    if (candidate.found) {
        // With a threshold of 200, 150 XP before and 80 won, the bar starts at 0.75 and aims for
        // 1.15.
        startValue = barFraction(skinXp, playerXps);
        fillToValue = barFraction(skinXp, static_cast<std::int64_t>(playerXps) + currentLevelXp);
        xpFillSlider->setValue(startValue);
        orbitkick::setText(XpsPecentageTxt, percentText(startValue));
        timeValue = 0.0f;
    }

    store.setCurrentXps(currentLevelXp);

    orbitkick::setText(levelTxt, orbitkick::spaceLabel(currentLevel));
    orbitkick::setText(jellyTxt, std::to_string(store.getTotalCurrency()));
    orbitkick::setText(currentXpsTxt, std::to_string(currentLevelXp));

    // With an item to win, the bar shows first and totalsSequence picks the next panel; without
    // one, the totals panel is up at once.
    orbitkick::setShown(xpFillerObject, isSkinReady);
    orbitkick::setShown(costumeReady, false);
    orbitkick::setShown(otherStats, !isSkinReady);
    gameObject().SetActive(true);

    orbitkick::countWonLevel(world());

    // Stops what an earlier showing left running, so that its star or totals sequence cannot
    // switch panels or start the fill in this one.
    canCountXps = false;
    StopAllCoroutines();
    StartCoroutine(starSequence());
}

engine::Task LevelCompleted::starSequence() {
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        // Unearned stars are hidden without a wait, so two stars out of three end the sequence
        // after 1 second.
        if (static_cast<std::int64_t>(i) < stars) {
            orbitkick::setShown(Stars[i], true);
            co_await engine::WaitForSeconds{kStarRevealSec};
        } else {
            orbitkick::setShown(Stars[i], false);
        }
    }
    // Hands over to Update, which leaves the bar alone until this is set.
    canCountXps = isSkinReady;
}

void LevelCompleted::showAffordability() {
    if (!purchaseItem) return;
    // Kept from the first call only: the colours are overwritten below, so reading them again
    // later could take the greyed tints for the button's own.
    if (!buyTints_) buyTints_ = purchaseItem->colors;
    engine::ColorBlock tints = *buyTints_;
    // Checked on each Update, so the look follows the balance; with no offer set up the price is 0
    // and the button keeps its own tints.
    if (offerPrice_ > 0 && orbitkick::storeOf(world()).getTotalCurrency() < offerPrice_)
        tints.normalColor = tints.highlightedColor = tints.pressedColor = tints.disabledColor;
    purchaseItem->colors = tints;
}

void LevelCompleted::Update() {
    showAffordability();
    if (!canCountXps) return;
    // A fill time of 0 or less becomes the smallest positive float, which avoids a division by
    // zero and completes the fill on the first frame that has any elapsed time.
    float duration = timeToReach > 0.0f ? timeToReach : std::numeric_limits<float>::min();
    timeValue += world().time().deltaTime / duration;
    engine::Slider& bar = *xpFillSlider;
    // The factor is applied to the distance still left, not to the whole way from startValue, so
    // the bar runs ahead of a straight line: from 0.2 towards 0.6, a factor of 0.25 gives 0.3 and
    // a following 0.5 gives 0.45.
    float factor = std::clamp(timeValue, 0.0f, 1.0f);
    // At a factor of 1 the bar is where it is going (the sum could round just short of it).
    bar.setValue(factor >= 1.0f ? fillToValue : bar.value() + (fillToValue - bar.value()) * factor);
    orbitkick::setText(XpsPecentageTxt, percentText(bar.value()));
    // A target above 1, such as 1.15, counts as reached once the bar is full. Clearing canCountXps
    // keeps the totals sequence from being started again on the next frame.
    if (bar.value() >= fillToValue || bar.value() >= 1.0f) {
        bar.setValue(fillToValue);
        canCountXps = false;
        StopAllCoroutines();
        StartCoroutine(totalsSequence());
    }
}

// Runs only after a fill, which needs an item to win, so canShowBox alone can decide between offer
// and totals.
engine::Task LevelCompleted::totalsSequence() {
    co_await engine::WaitForSeconds{kTotalsWaitSec};
    orbitkick::setShown(xpFillerObject, false);
    orbitkick::setShown(costumeReady, canShowBox);
    orbitkick::setShown(otherStats, !canShowBox);
}

const LevelCompleted::BoxItem& LevelCompleted::offeredItem() const {
    if (selectedItemBox < 0 || static_cast<std::size_t>(selectedItemBox) >= boxItems.size())
        throw std::out_of_range("boxItems has no entry " + std::to_string(selectedItemBox));
    return boxItems[static_cast<std::size_t>(selectedItemBox)];
}

void LevelCompleted::getItemByCurrency(std::int32_t value) {
    world().log().write("Buying this by " + std::to_string(value) + " Candies");
    StoreManagement::GameStore& store = orbitkick::storeOf(world());
    // The balance is tested at the tap, because the button stays clickable even when it looks
    // disabled.
    if (store.getTotalCurrency() < value) return;
    // Looked up before the charge: a bad index throws here, while no candies have been taken yet.
    const BoxItem& item = offeredItem();
    store.setToCurrency(-value);
    store.UnlockItem(item.catName, item.itemID);
    store.Save();
    StoreManagement::GameStoreEventHandler::AddItem(item.catName, item.itemID, item.itemName);
    LoseSkin();
}

void LevelCompleted::getItemByVideo() {
    // The video may have gone to another screen since the offer was set up: nothing to watch.
    if (!videoClaim_.request(orbitkick::adsOf(world()), RewardType::DoubleRewards,
                             kOfferVideoValue))
        WatchVideoButton->interactable = false;
}

void LevelCompleted::OnWatchVideo(RewardType /*typeRward*/, RewardedVideoResult resultVideo,
                                  std::int32_t /*ValueReward*/) {
    videoClaim_.resultArrived();
    // Any other result leaves the offer open, so the item can still be bought.
    if (resultVideo != RewardedVideoResult::Completed) return;
    grantOffer();
}

void LevelCompleted::onVideoClosed(bool /*earned*/) {
    // Closed early: the offer stays open with its controls, but this video pays nothing later.
    videoClaim_.videoClosed();
}

void LevelCompleted::grantOffer() {
    StoreManagement::GameStore& store = orbitkick::storeOf(world());
    const BoxItem& item = offeredItem();
    store.UnlockItem(item.catName, item.itemID);
    store.Save();
    StoreManagement::GameStoreEventHandler::AddItem(item.catName, item.itemID, item.itemName);
    LoseSkin();
}

// Shared end of both ways to get the item. Dropping the claim keeps a video still under way from
// paying after a purchase, and removing the listeners keeps a second tap from buying the item
// again.
void LevelCompleted::LoseSkin() {
    videoClaim_.drop();
    // A purchase has just changed the balance the totals panel shows.
    orbitkick::setText(jellyTxt, std::to_string(orbitkick::storeOf(world()).getTotalCurrency()));
    orbitkick::setShown(costumeReady, false);
    orbitkick::setShown(otherStats, true);
    WatchVideoButton->onClick.RemoveAllListeners();
    purchaseItem->onClick.RemoveAllListeners();
}

void LevelCompleted::NextLevel() {
    GameController& controller = orbitkick::levelController();
    controller.Reset();
    controller.PreLoadLevel();
    // After the last level, once: the "all levels done" screen, whose Continue plays on.
    auto* allDone = world().FindObjectOfType<AllLevelsDone>(true);
    if (!allDone || !allDone->showIfDue(true)) controller.loadLevel();
    gameObject().SetActive(false);
    // The prompt depends on the level number given to setLevelData, the one just won, and needs
    // the preference to be exactly 1.
    if (orbitkick::preferencesOf(world()).GetInt(orbitkick::kRateUsKey) == 1 &&
        (myLevel == 4 || myLevel == 7 || myLevel == 10))
        controller.gamePlayUI->ShowRateUS();
}

// Prepares the next level as NextLevel does but does not load it; the menu opens instead.
void LevelCompleted::GoToMain() {
    GameController& controller = orbitkick::levelController();
    controller.Reset();
    controller.PreLoadLevel();
    if (auto* menu = dynamic_cast<UIManager*>(controller.uiManager.resolve(world())))
        menu->OpenMenu();
    if (auto* allDone = world().FindObjectOfType<AllLevelsDone>(true)) allDone->showIfDue(false);
    gameObject().SetActive(false);
    orbitkick::countScreenExit(world());
}

void LevelCompleted::OnDisable() {
    videoClaim_.drop();
}

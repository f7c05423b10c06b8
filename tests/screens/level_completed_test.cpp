// The level-complete screen in the game scene: stars, the XP bar and the item offer at the
// threshold, its price, buying and watching for it, and the ways on to the next level and home.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/button.h"
#include "play/game_play_ui.h"
#include "screens_world.h"

namespace screenstest {
namespace {

// Each test opens the level-complete screen, either directly with chosen XP figures or by winning
// a level, and lets game time run through the stars, the XP bar and the change of panels. The XP
// group then gives way to the item offer if the threshold was reached and an item is left to win,
// otherwise to the totals, which lead on to the next level or home. Buttons are tapped by path,
// and the results are read from the store, its saved record, the menu's tiles and the screen's own
// texts. Declining, buying or winning the item leads from the offer to the totals.
constexpr const char* kOffer = "LevelComplete/Card/Offer";
constexpr const char* kTotals = "LevelComplete/Card/Totals";
constexpr const char* kXpGroup = "LevelComplete/Card/XpGroup";

class LevelComplete : public ScreensTest {
  protected:
    /// Opens the screen as the HUD does for a won level 3 with 2 stars.
    void open(int xpBefore, int winXp, int threshold, int starCount = 2) {
        // The store must hold the same XP as the figure passed to the screen, because opening the
        // screen adds the won XP to the store's total.
        store->storeData.playerXps = xpBefore;
        complete->setLevelData(3, 12, winXp, xpBefore, threshold, starCount);
    }
    /// Stars, then the fill (at most 3 s), then the 1 s before the panels change.
    void waitForPanels() { play.seconds(0.5f * 3 + 3.0f + 1.2f); }
    // Changes only the store in memory. With nothing left unowned the screen has no item to offer.
    void ownEverything() {
        for (auto& category : store->storeData.totalCategories)
            for (auto& item : category.totalItems) item.isPurchased = true;
    }
    // Read from the menu's lists, not the store, so a rise by one shows that the menu was told of
    // the new item.
    int offeredWeaponOrCostumeTiles() const {
        return static_cast<int>(menu->totalCostumes.size() + menu->totalWeapons.size());
    }
};

TEST_F(LevelComplete, TheThresholdReachedOpensTheOfferAfterTheBar) {
    struct Case {
        int xpBefore, winXp, threshold;
        bool offer;
        const char* startPercent;
        float target;
    };
    // Start and target are shares of the threshold: 240 of 250 is 96%, and 240 + 20 gives 260 /
    // 250 = 1.04. In the last case 220 / 250 stops at 0.88, so no offer comes.
    const Case cases[] = {
        {240, 20, 250, true, "96%", 1.04f},  // past the threshold: the bar runs to full
        {230, 20, 250, true, "92%", 1.0f},   // exactly equal
        {200, 20, 250, false, "80%", 0.88f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xpBefore);
        // Read afresh for each case, since a case that reaches the threshold moves the index on
        // for those after it.
        int indexBefore = store->storeData.xpNeededForPlayerSkinIndex;
        open(c.xpBefore, c.winXp, c.threshold);
        EXPECT_EQ(complete->XpsPecentageTxt->text, c.startPercent);
        // The target may exceed 1; the text still ends at "100%", as checked after the wait.
        EXPECT_NEAR(complete->fillToValue, c.target, 1e-5f);
        EXPECT_TRUE(shown(kXpGroup));
        EXPECT_FALSE(shown(kTotals));
        EXPECT_FALSE(shown(kOffer));
        // The XP are credited as soon as the screen opens, so leaving before the bar has run loses
        // none.
        EXPECT_EQ(store->getCurrentXps(), c.xpBefore + c.winXp);
        if (c.offer) {
            EXPECT_EQ(store->storeData.xpNeededForPlayerSkinIndex, indexBefore + 1);
            // Saved before the XP total grew.
            StoreManagement::StoreData saved = savedRecord();
            EXPECT_EQ(saved.xpNeededForPlayerSkinIndex, indexBefore + 1);
            EXPECT_EQ(saved.playerXps, c.xpBefore);
        } else {
            EXPECT_EQ(store->storeData.xpNeededForPlayerSkinIndex, indexBefore);
        }
        waitForPanels();
        EXPECT_FALSE(shown(kXpGroup));
        EXPECT_EQ(shown(kOffer), c.offer);
        EXPECT_EQ(shown(kTotals), !c.offer);
        EXPECT_EQ(complete->XpsPecentageTxt->text, c.offer ? "100%" : "88%");
        // Closes an open offer so that the next case starts clean; it is also called when no offer
        // came.
        complete->LoseSkin();
    }
}

TEST_F(LevelComplete, StarsAppearHalfASecondApart) {
    open(0, 20, 250, 2);
    auto starShown = [&](int i) {
        return complete->Stars[static_cast<std::size_t>(i)]->activeSelf();
    };
    EXPECT_TRUE(starShown(0));
    EXPECT_FALSE(starShown(1));
    EXPECT_FALSE(starShown(2));
    play.seconds(0.45f);
    EXPECT_FALSE(starShown(1));
    play.seconds(0.1f);
    EXPECT_TRUE(starShown(1));
    play.seconds(1.0f);
    EXPECT_FALSE(starShown(2));
    EXPECT_TRUE(complete->canCountXps) << "the bar starts after the stars";
}

// Reaching 260 of 250 still advances and saves the threshold index, though no item can be given
// for it; only the bar and the offer are skipped.
TEST_F(LevelComplete, WithEveryItemOwnedTheTotalsShowAtOnceAndTheThresholdStillAdvances) {
    ownEverything();
    int indexBefore = store->storeData.xpNeededForPlayerSkinIndex;
    open(240, 20, 250, 3);
    EXPECT_FALSE(complete->isSkinReady);
    EXPECT_FALSE(shown(kXpGroup));
    EXPECT_TRUE(shown(kTotals));
    EXPECT_EQ(savedRecord().xpNeededForPlayerSkinIndex, indexBefore + 1);
    play.seconds(1.6f);
    EXPECT_TRUE(complete->Stars[2]->activeSelf());
    // Together with the 1.6 s above this goes past the 5.7 s of waitForPanels(), so a late change
    // of panels would show up here.
    play.seconds(5.0f);
    EXPECT_TRUE(shown(kTotals));
    EXPECT_FALSE(shown(kOffer));
}

TEST_F(LevelComplete, ThePriceComesFromTheBalance) {
    std::vector<std::pair<int, int>> asked;
    // Stands in for the random draw and notes the range asked for. An answer of 0 or more counts
    // up from the low end, a negative one down from the high end, so -1 gives the largest value
    // below the upper bound.
    auto recording = [&asked](int answer) {
        return [&asked, answer](int lo, int hi) {
            asked.emplace_back(lo, hi);
            return answer < 0 ? hi + answer : lo + answer;
        };
    };
    EXPECT_EQ(offerPriceFor(3, recording(0)), 3);
    EXPECT_TRUE(asked.empty()) << "b is 0: nothing is drawn";
    // For 100 the range asked for is 0 to 50 on top of a base of 75: the lowest draw gives 75 and
    // the highest, 49, gives 124.
    EXPECT_EQ(offerPriceFor(100, recording(0)), 75);
    EXPECT_EQ(offerPriceFor(100, recording(-1)), 124);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::make_pair(0, 50));
    EXPECT_EQ(offerPriceFor(0, recording(0)), 0);
    // Here the highest draw would carry the sum beyond what an int holds, so the result has to be
    // capped instead of wrapping to a negative price.
    EXPECT_EQ(offerPriceFor(INT32_MAX, recording(-1)), INT32_MAX) << "held at the limit";

    // Through the screen: the shown price is the one the buy control charges.
    for (int balance : {3, 100}) {
        // Set before opening, because the price is fixed from the balance at that moment and does
        // not follow later changes.
        store->storeData.totalCurrency = balance;
        open(240, 20, 250);
        int price = std::stoi(complete->purchaseTxt->text);
        EXPECT_EQ(price, complete->offerPrice());
        if (balance == 3) {
            EXPECT_EQ(price, 3);
        } else {
            // The real draw is random, so only its range can be checked.
            EXPECT_TRUE(price >= 75 && price <= 124) << price;
        }
        complete->LoseSkin();
    }
}

TEST_F(LevelComplete, BuyingTheOfferedItemChargesUnlocksSavesAndAddsItsTile) {
    store->storeData.totalCurrency = 100;
    open(240, 20, 250);
    waitForPanels();
    ASSERT_TRUE(shown(kOffer));
    // A copy, taken before the purchase, so that the checks afterwards still name the item that
    // was offered.
    const LevelCompleted::BoxItem item =
        complete->boxItems[static_cast<std::size_t>(complete->selectedItemBox)];
    int price = complete->offerPrice();
    int tilesBefore = offeredWeaponOrCostumeTiles();
    tap("LevelComplete/Card/Offer/Buttons/Buy");
    EXPECT_TRUE(play.logged("Buying this by " + std::to_string(price) + " Candies"));
    EXPECT_EQ(store->getTotalCurrency(), 100 - price);
    const auto* bought = store->storeData.FindCategory(item.catName)->FindItem(item.itemID);
    EXPECT_TRUE(bought->isPurchased);
    EXPECT_TRUE(bought->isSelected);
    EXPECT_TRUE(savedRecord().FindCategory(item.catName)->FindItem(item.itemID)->isPurchased);
    EXPECT_EQ(offeredWeaponOrCostumeTiles(), tilesBefore + 1) << "the menu heard of the new item";
    EXPECT_FALSE(shown(kOffer));
    EXPECT_TRUE(shown(kTotals));
    EXPECT_EQ(complete->jellyTxt->text, std::to_string(100 - price))
        << "the totals show the balance after the purchase";
    // The buy handler is gone after one purchase, so a further click cannot charge again.
    EXPECT_EQ(complete->purchaseItem->onClick.listenerCount(), 0u);
}

TEST_F(LevelComplete, APriceAboveTheBalanceOnlyLogs) {
    store->storeData.totalCurrency = 100;
    open(240, 20, 250);
    waitForPanels();
    // Lowered after the price was fixed. That price is at least 75, so 10 never covers it,
    // whatever was drawn.
    store->storeData.totalCurrency = 10;
    int price = complete->offerPrice();
    tap("LevelComplete/Card/Offer/Buttons/Buy");
    // The line is logged before the balance is compared, so it appears for a refused purchase as
    // well and does not prove a sale.
    EXPECT_TRUE(play.logged("Buying this by " + std::to_string(price) + " Candies"));
    EXPECT_EQ(store->getTotalCurrency(), 10);
    EXPECT_TRUE(shown(kOffer));
    // The tint follows the balance frame by frame, so frames must pass after each change before
    // the colours are read.
    play.frames(2);
    // A reference to the live colours: the later comparison reads the values of that time, not a
    // snapshot.
    const engine::ColorBlock& tints = complete->purchaseItem->colors;
    EXPECT_EQ(tints.normalColor, tints.disabledColor) << "the buy control looks disabled";
    store->storeData.totalCurrency = 1000;
    play.frames(2);
    EXPECT_NE(complete->purchaseItem->colors.normalColor, tints.disabledColor)
        << "and looks itself again once the balance covers the price";
}

TEST_F(LevelComplete, AWatchedVideoWinsTheItemOnce) {
    waitForVideo();
    open(240, 20, 250);
    waitForPanels();
    ASSERT_TRUE(complete->WatchVideoButton->interactable);
    const LevelCompleted::BoxItem item =
        complete->boxItems[static_cast<std::size_t>(complete->selectedItemBox)];
    int tilesBefore = offeredWeaponOrCostumeTiles();
    tap("LevelComplete/Card/Offer/Buttons/Watch");
    ASSERT_TRUE(network->finishShowing());
    play.frames(2);
    EXPECT_TRUE(store->storeData.FindCategory(item.catName)->FindItem(item.itemID)->isPurchased);
    // The test gives the player no currency, so an unchanged 0 shows that the price was not
    // charged.
    EXPECT_EQ(store->getTotalCurrency(), 0) << "a video costs nothing";
    EXPECT_EQ(offeredWeaponOrCostumeTiles(), tilesBefore + 1);
    EXPECT_TRUE(shown(kTotals));
}

TEST_F(LevelComplete, NoVideoLoadedLeavesTheVideoControlOff) {
    // Guards the premise: this test does not wait for a video, and one already loaded would make
    // the check below meaningless.
    ASSERT_FALSE(ads->isRewardedVideoReady_SkipLevel()) << "loads take a second";
    open(240, 20, 250);
    EXPECT_FALSE(complete->WatchVideoButton->interactable);
}

// A reward handler left behind by the closed video would be run by the next completed one, whoever
// started it. The menu's video must therefore pay its own reward and leave the declined item
// locked.
TEST_F(LevelComplete, AnOfferLeftAfterAnEarlyCloseCannotBePaidByTheMenusVideo) {
    waitForVideo();
    open(240, 20, 250);
    waitForPanels();
    const LevelCompleted::BoxItem item =
        complete->boxItems[static_cast<std::size_t>(complete->selectedItemBox)];
    tap("LevelComplete/Card/Offer/Buttons/Watch");
    ASSERT_TRUE(network->closeShowing());
    play.frames(2);
    EXPECT_TRUE(shown(kOffer)) << "the offer stays open after an early close";
    tap("LevelComplete/Card/Offer/Decline");
    EXPECT_TRUE(shown(kTotals));
    waitForVideo();
    play.frames(1);
    menu->WatchVideoToGetReward();
    ASSERT_TRUE(network->finishShowing());
    play.frames(2);
    EXPECT_FALSE(store->storeData.FindCategory(item.catName)->FindItem(item.itemID)->isPurchased);
    // The balance started at 0, so equality means that the menu's reward was paid exactly once.
    EXPECT_EQ(store->getTotalCurrency(), menu->rewardReady);
}

TEST_F(LevelComplete, NextLevelStartsTheSavedLevelAndAsksForARatingOnlyAfterFourSevenTen) {
    struct Case {
        int level;
        int rateUs;
        bool prompt;
    };
    // Level 13 shows that the prompt does not simply recur every three levels, and the last case
    // that a stored 0 suppresses it even after level 7.
    const Case cases[] = {{7, 1, true}, {4, 1, true}, {8, 1, false}, {13, 1, false}, {7, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        play.preferences->SetInt("RateUs", c.rateUs);
        winLevel(c.level);
        // Winning already saved the next level; the Next button only starts it.
        EXPECT_EQ(store->getCurrentLevel(), c.level + 1);
        waitForPanels();
        // Whatever the offer, the totals panel has the next-level control.
        if (shown(kOffer)) complete->LoseSkin();
        tap("LevelComplete/Card/Totals/Buttons/Next");
        EXPECT_FALSE(complete->gameObject().activeSelf());
        EXPECT_EQ(controller->thisLevelNumber, c.level + 1);
        EXPECT_EQ(controller->gameStatus, GameController::GameState::GamePlay);
        EXPECT_EQ(controller->gamePlayUI->rateUsPanel->activeSelf(), c.prompt);
        // Puts panel, controller and menu back, so that a prompt from one case is not mistaken for
        // one in the next.
        controller->gamePlayUI->rateUsPanel->SetActive(false);
        controller->Reset();
        menu->OpenMenu();
    }
}

TEST_F(LevelComplete, HomeOpensTheMenuOnTheNextLevel) {
    winLevel(2);
    waitForPanels();
    // Whether an offer comes depends on the XP won, so it is declined if present to reach the
    // totals and their Home button.
    if (shown(kOffer)) complete->LoseSkin();
    tap("LevelComplete/Card/Totals/Buttons/Home");
    EXPECT_FALSE(complete->gameObject().activeSelf());
    EXPECT_EQ(menu->MainMenuCanvas->alpha(), 1.0f);
    EXPECT_EQ(menu->levelTxt->text, "Space 3");
    EXPECT_EQ(controller->thisLevelNumber, 3);
}

TEST_F(LevelComplete, TheBalanceIsShownNotTheLevelsCandies) {
    // A balance unlike any figure passed to the screen, so the text can only have come from the
    // store.
    store->storeData.totalCurrency = 321;
    open(0, 20, 250);
    EXPECT_EQ(complete->jellyTxt->text, "321");
    EXPECT_EQ(complete->levelTxt->text, "Space 3");
    EXPECT_EQ(complete->currentXpsTxt->text, "20");
}

}  // namespace
}  // namespace screenstest

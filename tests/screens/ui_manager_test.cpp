// The main menu in the game scene: start-up, the costume and weapon tiles and their selection,
// sub-menus, the rate and quit panels, and candies for a rewarded video.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/data/resources.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "play/float_away.h"
#include "play/game_play_ui.h"
#include "screens/hud_back_key.h"
#include "screens/pause_menu.h"
#include "screens_world.h"
#include "store/game_store_event_handler.h"

namespace screenstest {
namespace {

using StoreManagement::StoreData;

// The grids of owned items. Items still to be won have LockedTiles grids beside these.
constexpr const char* kCostumeTiles = "MainMenu/CostumeMenu/Panel/Tiles";
constexpr const char* kWeaponTiles = "MainMenu/WeaponMenu/Panel/Tiles";

// The menu's canvases are shown and hidden through their group's alpha, 1 or 0, so these tests
// compare alpha where they check pop-up panels with shown().
float alphaOf(const engine::Ref<engine::CanvasGroup>& group) {
    return group->alpha();
}

/// The ids of the marked tiles.
template <class Tile>
std::vector<int> marked(const std::vector<engine::Ref<Tile>>& tiles) {
    // Keeps list order and skips empty references. Comparing the result with {0} therefore checks
    // two things: tile 0 is marked, and no other tile is.
    std::vector<int> out;
    for (const auto& tile : tiles) {
        if (!tile || !tile->Selected) continue;
        // The two tile types name their ID field differently, so the branch for the other type
        // must not be compiled.
        if constexpr (std::is_same_v<Tile, CostumeItem>)
            out.push_back(tile->costumeID);
        else
            out.push_back(tile->weaponID);
    }
    return out;
}

// Holds back the first frame, so a test can change preferences or store content before any Start
// reads them.
class MenuStart : public ScreensTest {
  protected:
    MenuStart() : ScreensTest(false) {}
};

TEST_F(MenuStart, FreshStartShowsTheMenuAndWritesTheFirstCounterValues) {
    start();
    EXPECT_EQ(alphaOf(menu->MainMenuCanvas), 1.0f);
    EXPECT_TRUE(menu->MainMenuCanvas->blocksRaycasts());
    EXPECT_EQ(alphaOf(menu->GameplayCanvas), 0.0f);
    EXPECT_FALSE(menu->GameplayCanvas->interactable());
    EXPECT_TRUE(menu->canPlayGame);
    EXPECT_EQ(menu->levelTxt->text, "Space 1");
    EXPECT_EQ(menu->candyTxt->text, "0");
    // Nothing was stored before this start, so 3, 3 and 1 are values the menu wrote itself.
    EXPECT_EQ(play.preferences->GetInt("LevelPlayed"), 3);
    EXPECT_EQ(play.preferences->GetInt("MainScreen"), 3);
    EXPECT_EQ(play.preferences->GetInt("RateUs"), 1);
}

TEST_F(MenuStart, LaterStartsKeepTheCountersTheGameWrote) {
    // Each value differs from the one a fresh start writes, so an overwrite would show. The 0 for
    // RateUs matters most: a stored zero must be told apart from a key that is missing.
    play.preferences->SetInt("LevelPlayed", 1);
    play.preferences->SetInt("MainScreen", 2);
    play.preferences->SetInt("RateUs", 0);
    start();
    EXPECT_EQ(play.preferences->GetInt("LevelPlayed"), 1);
    EXPECT_EQ(play.preferences->GetInt("MainScreen"), 2);
    EXPECT_EQ(play.preferences->GetInt("RateUs"), 0);
}

TEST_F(MenuStart, PlayIsRefusedUntilTheStoreHasAnnouncedItsData) {
    // No frame has run yet, so the store has announced nothing and the call must leave the game in
    // the main menu. The same request made through the button after start() goes through.
    menu->OpenGame();
    EXPECT_EQ(controller->gameStatus, GameController::GameState::MainMenu);
    start();
    tap("MainMenu/MainPanel/Play");
    EXPECT_EQ(controller->gameStatus, GameController::GameState::GamePlay);
    EXPECT_EQ(alphaOf(menu->GameplayCanvas), 1.0f);
    EXPECT_EQ(alphaOf(menu->MainMenuCanvas), 0.0f);
}

/// Starts with costumes 0 (owned, selected) and 1 (owned), the rest for sale, and weapons as
/// `weaponsOwned` says with none flagged selected.
class MenuTiles : public MenuStart {
  protected:
    void startWith(std::vector<bool> weaponsOwned) {
        // Works on a copy and hands it back through setContent before the first frame, so the
        // store's announcement already carries these items.
        StoreData record = store->storeData;
        auto& costumes = record.FindCategory("Costumes")->totalItems;
        for (auto& item : costumes) {
            item.isPurchased = item.ID <= 1;
            item.isSelected = item.ID == 0;
        }
        auto& weapons = record.FindCategory("Weapons")->totalItems;
        for (auto& item : weapons) {
            // An ID past the end of the list counts as not owned, and the size check keeps it from
            // being used as an index. {false, true} owns weapon 1 alone, and {true} owns weapon 0
            // alone.
            item.isPurchased = item.ID < static_cast<int>(weaponsOwned.size()) &&
                               weaponsOwned[static_cast<std::size_t>(item.ID)];
            item.isSelected = false;
        }
        store->setContent(record);
        start();
    }
};

TEST_F(MenuTiles, OwnedItemsBecomeTilesAndTheSelectedOneIsMarked) {
    startWith({true, true});
    ASSERT_EQ(menu->totalCostumes.size(), 2u);
    EXPECT_EQ(menu->totalCostumes[0]->costumeID, 0);
    EXPECT_EQ(menu->totalCostumes[1]->costumeID, 1);
    // The grid itself is counted as well as the list, so a child left over from the scene would be
    // noticed.
    EXPECT_EQ(object(kCostumeTiles).transform().children().size(), 2u);
    EXPECT_EQ(marked(menu->totalCostumes), std::vector<int>{0});
    EXPECT_TRUE(menu->totalCostumes[0]->selectorImg->gameObject().activeSelf());
    EXPECT_FALSE(menu->totalCostumes[1]->selectorImg->gameObject().activeSelf());
    EXPECT_EQ(menu->costumeName->text, "Astro");
    EXPECT_EQ(menu->costumeStyle->sprite, menu->CostumeStyles[0]);
    EXPECT_EQ(menu->totalCostumes[1]->icon->sprite, menu->CostumeStyles[1]);
    // No weapon flagged: weapon 0 is shown as the selection because its tile exists.
    EXPECT_EQ(marked(menu->totalWeapons), std::vector<int>{0});
    EXPECT_EQ(menu->weaponName->text, "Blaster");
}

TEST_F(MenuTiles, WithoutWeaponZeroNoWeaponIsMarkedAndTheCardKeepsItsContent) {
    // One weapon is owned, but it is number 1. The menu falls back on weapon 0 only, not on the
    // first owned one, so nothing is marked and the card stays blank.
    startWith({false, true});
    ASSERT_EQ(menu->totalWeapons.size(), 1u);
    EXPECT_TRUE(marked(menu->totalWeapons).empty());
    EXPECT_EQ(menu->weaponName->text, "");
    EXPECT_TRUE(menu->weaponStyle->sprite.empty());
}

TEST_F(MenuTiles, ClickingTheMarkedTileChangesNothing) {
    startWith({true});
    // Start-up may have logged something, so the log is emptied and the message found below must
    // come from the click.
    play.logLines.clear();
    tap("MainMenu/MainPanel/CostumeCard/Change");
    // A path stops at the first child with that name, which is costume 0, the one already
    // selected.
    tap(kCostumeTiles + std::string("/CostumeTile"));
    EXPECT_TRUE(play.logged("Already Selected"));
    EXPECT_EQ(marked(menu->totalCostumes), std::vector<int>{0});
    EXPECT_EQ(store->getSelectedPlayerID(), 0);
}

TEST_F(MenuTiles, ClickingAnotherCostumeSelectsItThroughTheStore) {
    startWith({true});
    tap("MainMenu/MainPanel/CostumeCard/Change");
    EXPECT_EQ(alphaOf(menu->MainCanvas), 0.0f);
    // The second tile: the walk from the slot finds the first child of that name, so go by list.
    CostumeItem& second = *menu->totalCostumes[1];
    // tap() takes a path and cannot reach the second of two tiles with the same name, so its steps
    // are repeated here for an object. No extra frame is needed, as the tap above has already run
    // some with the costume menu open.
    auto* targets = world.service<engine::PointerTargets>();
    auto rect = targets->screenRectOf(second.gameObject());
    ASSERT_TRUE(rect);
    ASSERT_TRUE(targets->whyNotTappable(second.gameObject()).empty());
    play.press(rect->center());
    play.release(rect->center());
    EXPECT_TRUE(play.logged("Costume: 1 is selected"));
    EXPECT_EQ(marked(menu->totalCostumes), std::vector<int>{1});
    EXPECT_EQ(menu->costumeName->text, "Robo");
    EXPECT_EQ(menu->costumeStyle->sprite, menu->CostumeStyles[1]);
    EXPECT_EQ(store->getSelectedPlayerID(), 1);
    // The mark, the card and the store could all be right in memory alone; this shows the choice
    // also reached the disk.
    EXPECT_EQ(savedRecord().selectedPlayer, 1) << "the store saves the choice";
    tap("MainMenu/CostumeMenu/Panel/Back");
    EXPECT_EQ(alphaOf(menu->MainCanvas), 1.0f);
}

TEST_F(MenuTiles, WeaponClicksSelectQuietlyAndRefuseTheSelectedOne) {
    startWith({true, true});
    play.logLines.clear();
    WeaponItem& first = *menu->totalWeapons[0];
    WeaponItem& second = *menu->totalWeapons[1];
    // Calls the click handler by name, so the weapon menu need not be open and no pointer is
    // involved.
    engine::callByName(&second, "selectWeapon");
    EXPECT_EQ(marked(menu->totalWeapons), std::vector<int>{1});
    EXPECT_EQ(menu->weaponName->text, "Ray Gun");
    EXPECT_EQ(store->getSelectedWeaponID(), 1);
    EXPECT_TRUE(std::none_of(play.logLines.begin(), play.logLines.end(), [](const auto& l) {
        return l.find("is selected") != std::string::npos;
    })) << "a weapon tile writes nothing when it selects";
    // The same tile again, now selected: the first call went through and this one must be refused.
    engine::callByName(&second, "selectWeapon");
    EXPECT_TRUE(play.logged("Already Selected"));
    EXPECT_FALSE(first.Selected);
}

TEST_F(MenuTiles, AWonItemBecomesTheLastTileAndTheSelection) {
    startWith({true, true});
    // The store changes first and the event follows, so a listener that looks weapon 3 up finds it
    // owned. The tile list then grows from two to three.
    store->UnlockItem("Weapons", 3);
    StoreManagement::GameStoreEventHandler::AddItem("Weapons", 3, "Star Launcher");
    ASSERT_EQ(menu->totalWeapons.size(), 3u);
    EXPECT_EQ(menu->totalWeapons.back()->weaponID, 3);
    EXPECT_EQ(marked(menu->totalWeapons), std::vector<int>{3});
    EXPECT_EQ(menu->weaponName->text, "Star Launcher");
    auto children = object(kWeaponTiles).transform().children();
    // Compares addresses, because the new tile must be the same object at the end of both the grid
    // and the list.
    EXPECT_EQ(&children.back()->gameObject(), &menu->totalWeapons.back()->gameObject());
    // A tile set up again still selects once per click.
    WeaponItem& tile = *menu->totalWeapons[1];
    // A second setup must replace the click listener. With two listeners one click would select
    // the weapon and then be refused as already selected.
    tile.setWeapon(menu->WeaponStyles[1], 1, "Ray Gun");
    EXPECT_EQ(tile.selectBtn->onClick.listenerCount(), 1u);
}

TEST_F(MenuTiles, ItemsNotOwnedFollowTheOwnedTilesAsLockedSilhouettes) {
    startWith({true, true});
    // Names of the cells in a grid, in order. Cells marked for destruction are skipped, since they
    // can still be listed as children after the menu has rebuilt the grid.
    const auto lockedIn = [this](const char* grid) {
        std::vector<std::string> cells;
        for (engine::Transform* cell : object(grid).transform().children())
            if (!cell->gameObject().isBeingDestroyed()) cells.push_back(cell->gameObject().name());
        return cells;
    };
    const std::size_t costumes = store->storeData.FindCategory("Costumes")->totalItems.size();
    const std::size_t weapons = store->storeData.FindCategory("Weapons")->totalItems.size();
    ASSERT_EQ(menu->totalCostumes.size(), 2u) << "the owned-tile lists hold only owned items";
    std::vector<std::string> costumeCells{"Owned", "Owned"};
    // resize keeps the two Owned entries and fills the rest: with five costumes the list would be
    // Owned, Owned and three times LockedTile.
    costumeCells.resize(costumes, "LockedTile");
    EXPECT_EQ(lockedIn("MainMenu/CostumeMenu/Panel/LockedTiles"), costumeCells);
    // One list serves both grids, so it holds the costumes and the weapons not yet owned, two
    // fewer of each than the store has.
    EXPECT_EQ(menu->lockedTiles.size(), (costumes - 2) + (weapons - 2));
    // Costumes are listed before weapons, and 0 and 1 are owned, so the first locked tile is
    // costume 2.
    const engine::GameObject& firstLocked = *menu->lockedTiles.front();
    EXPECT_EQ(
        firstLocked.transform().Find("Caption")->gameObject().GetComponent<engine::Text>()->text,
        "at the next reward");
    EXPECT_EQ(
        firstLocked.transform().Find("Icon")->gameObject().GetComponent<engine::UiImage>()->sprite,
        menu->CostumeStyles[2])
        << "the silhouette is the item's own picture";

    // A won weapon leaves the silhouettes and joins the owned tiles before them.
    store->UnlockItem("Weapons", 3);
    StoreManagement::GameStoreEventHandler::AddItem("Weapons", 3, "Star Launcher");
    // The number of cells stays the same; the win turns one LockedTile into a third Owned, and
    // owned cells still come first.
    std::vector<std::string> weaponCells{"Owned", "Owned", "Owned"};
    weaponCells.resize(weapons, "LockedTile");
    EXPECT_EQ(lockedIn("MainMenu/WeaponMenu/Panel/LockedTiles"), weaponCells);
    EXPECT_EQ(menu->lockedTiles.size(), (costumes - 2) + (weapons - 3));
}

class Menu : public ScreensTest {};

TEST_F(Menu, SubMenusOpenByNameAndAnUnknownNameOnlyHidesTheMainPanel) {
    menu->OpenSubMenu("WeaponMenu");
    EXPECT_EQ(alphaOf(menu->MainCanvas), 0.0f);
    EXPECT_EQ(menu->SubMenues[1]->alpha(), 1.0f);
    menu->CloseSubMenu();
    EXPECT_EQ(menu->SubMenues[1]->alpha(), 0.0f);
    // Names are matched by exact case, so this one is unknown. The main panel is hidden all the
    // same with no sub-menu in its place, and CloseSubMenu must still bring it back.
    menu->OpenSubMenu("weaponmenu");
    EXPECT_EQ(alphaOf(menu->MainCanvas), 0.0f);
    EXPECT_EQ(menu->SubMenues[0]->alpha(), 0.0f);
    EXPECT_EQ(menu->SubMenues[1]->alpha(), 0.0f);
    menu->CloseSubMenu();
    EXPECT_EQ(alphaOf(menu->MainCanvas), 1.0f);
}

TEST_F(Menu, RatePanelOpensTheStorePageWithoutTouchingTheRatingFlag) {
    std::vector<std::string> opened;
    // Stands in for the browser: it records the address and reports success, so the test can check
    // what would have been opened.
    play.application->setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    tap("MainMenu/MainPanel/Rate");
    EXPECT_TRUE(shown("MainMenu/RatePanel"));
    tap("MainMenu/RatePanel/Card/Buttons/Rate");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              "https://play.google.com/store/apps/details?id=" + play.application->identifier());
    EXPECT_FALSE(shown("MainMenu/RatePanel"));
    // Still the 1 written at the first start; a visit to the store page does not change it.
    EXPECT_EQ(play.preferences->GetInt("RateUs"), 1);
}

TEST_F(Menu, QuittingSavesTheProgressFirst) {
    // Changes the record in memory without saving it, so finding 17 in the file at the end proves
    // that quitting saved. The round through Stay comes first to show that closing the panel does
    // not quit.
    store->setToCurrency(17);
    tap("MainMenu/MainPanel/Quit");
    EXPECT_TRUE(shown("MainMenu/ExitPanel"));
    tap("MainMenu/ExitPanel/Card/Buttons/Stay");
    EXPECT_FALSE(shown("MainMenu/ExitPanel"));
    EXPECT_FALSE(play.application->quitRequested());
    tap("MainMenu/MainPanel/Quit");
    tap("MainMenu/ExitPanel/Card/Buttons/QuitGame");
    EXPECT_TRUE(play.application->quitRequested());
    EXPECT_EQ(savedRecord().totalCurrency, 17);
}

TEST_F(Menu, TheSoundButtonShowsItsStateAndReachesTheAudioController) {
    auto& toggle = *object("MainMenu/MainPanel/Sound").GetComponent<engine::Toggle>();
    auto& glyph = *object("MainMenu/MainPanel/Sound/Glyph").GetComponent<engine::UiImage>();
    // The starting state is read and not assumed, so the test holds whether sound begins on or
    // off.
    bool before = toggle.isOn();
    tap("MainMenu/MainPanel/Sound");
    EXPECT_NE(toggle.isOn(), before);
    EXPECT_EQ(glyph.sprite.texture,
              toggle.isOn() ? "art/ui/icon_sound_on.png" : "art/ui/icon_sound_off.png");
    // The audio controller records the setting (true means sound on) for the next save.
    EXPECT_EQ(store->storeData.isGameSoundsMuted(), toggle.isOn());
}

TEST_F(Menu, EveryReadinessReportOffersTenToFortyNineCandies) {
    std::set<int> seen;
    // The amount is random, so it is drawn often enough to see every value. With 40 equally likely
    // amounts, 600 draws miss one or more of them about once in 100,000 runs.
    for (int i = 0; i < 600; ++i) {
        engine::callByName(menu, "OnRewardedVideoReady", {"true"});
        seen.insert(menu->rewardReady);
        ASSERT_EQ(menu->watchVideoRewardedTxt->text, std::to_string(menu->rewardReady));
    }
    // The set is sorted, so its ends are the lowest and highest amounts. From 10 to 49 there are
    // 40 whole numbers, and a size of 40 means there is no gap.
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 49);
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_TRUE(menu->videoReaady);
    EXPECT_TRUE(shown("MainMenu/MainPanel/WatchVideoCandy/Badge"));
}

TEST_F(Menu, ACompletedVideoPaysTheCandiesShownOnce) {
    waitForVideo();
    // The network can be ready before the menu has heard of it; one more frame passes the news on.
    play.frames(1);
    ASSERT_TRUE(menu->videoReaady);
    // Kept now, because the next video to load replaces rewardReady with a new offer.
    int offered = menu->rewardReady;
    ASSERT_EQ(text("MainMenu/MainPanel/WatchVideoCandy/Amount"), std::to_string(offered));
    tap("MainMenu/MainPanel/WatchVideoCandy");
    // Ends the video as watched to the end, in contrast to closeShowing. The reward arrives in
    // later frames, hence the two that follow.
    ASSERT_TRUE(network->finishShowing());
    play.frames(2);
    // The store starts with no candies, so the total must equal the offer exactly; a second
    // payment would double it.
    EXPECT_EQ(store->getTotalCurrency(), offered);
    EXPECT_EQ(savedRecord().totalCurrency, offered);
    EXPECT_EQ(menu->candyTxt->text, std::to_string(offered));
    EXPECT_EQ(analyticsCount("WatchVideoReward"), 1);
    auto effects =
        object("MainMenu/MainPanel/WatchVideoCandy").GetComponentsInChildren<FloatAway>();
    // One floating label for one payment, showing the amount that was paid and not the next offer.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->GetComponentInChildren<engine::Text>()->text, std::to_string(offered));
    // The next video loads and offers a new amount; nothing more is paid on its own.
    waitForVideo();
    play.seconds(1.0f);
    EXPECT_EQ(store->getTotalCurrency(), offered);
}

TEST_F(Menu, AVideoClosedEarlyPaysNothingNowOrLater) {
    waitForVideo();
    play.frames(1);
    tap("MainMenu/MainPanel/WatchVideoCandy");
    ASSERT_TRUE(network->closeShowing());
    play.frames(2);
    EXPECT_EQ(store->getTotalCurrency(), 0);
    // A claim left in this list would be paid by the next video watched to the end, whoever had
    // asked for it.
    EXPECT_EQ(AdsManager::rewardedVideoCallBack.size(), 0u) << "the menu dropped its claim";
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

// Sends Esc as a key press with a frame for the press and one for the release, so that presses in
// a row each count as new.
class BackKeyTest : public ScreensTest {
  protected:
    void escape() {
        play.input->keyDown(engine::Key::Escape);
        play.frames(1);
        play.input->keyUp(engine::Key::Escape);
        play.frames(1);
    }
};

TEST_F(BackKeyTest, EscClosesWhatIsOpenThenAsksToQuit) {
    // Three presses, one step each: the first closes the sub-menu, the second opens the quit panel
    // and the third closes it again. Esc alone does not quit.
    menu->OpenSubMenu("CostumeMenu");
    escape();
    EXPECT_EQ(menu->MainCanvas->alpha(), 1.0f);
    EXPECT_EQ(menu->SubMenues[0]->alpha(), 0.0f);
    escape();
    EXPECT_TRUE(shown("MainMenu/ExitPanel"));
    escape();
    EXPECT_FALSE(shown("MainMenu/ExitPanel"));
    EXPECT_FALSE(play.application->quitRequested());
}

TEST_F(BackKeyTest, EscOnAResultScreenDeclinesTheOfferThenGoesHome) {
    winLevel(1);
    escape();
    EXPECT_TRUE(complete->gameObject().activeSelf()) << "nothing to answer while the stars run";
    // Long enough for the stars to finish and the offer to appear. From there one press turns the
    // offer into the totals and the next leaves for the menu.
    play.seconds(6.0f);
    ASSERT_TRUE(shown("LevelComplete/Card/Offer"));
    escape();
    EXPECT_TRUE(shown("LevelComplete/Card/Totals"));
    escape();
    EXPECT_FALSE(complete->gameObject().activeSelf());
    EXPECT_EQ(menu->MainMenuCanvas->alpha(), 1.0f);
}

TEST_F(BackKeyTest, EscWhilePausedOverAResultScreenOnlyResumes) {
    struct Case {
        const char* label;
        bool won;
        const char* panel;  // what Esc would close or take when not paused
    };
    const Case cases[] = {
        {"offer on the level-complete screen", true, "LevelComplete/Card/Offer"},
        {"totals on the level-failed screen", false, "LevelFailed/Card/Totals"},
    };
    PauseMenu& pause = *object("PauseMenu").GetComponent<PauseMenu>();
    // Both cases run in the same world. The first ends back in the main menu, which is where
    // winLevel and loseLevel begin.
    for (const Case& c : cases) {
        if (c.won)
            winLevel(1);
        else
            loseLevel(1);
        play.seconds(6.0f);
        ASSERT_TRUE(shown(c.panel)) << c.label;
        world.setApplicationFocus(false);
        play.frames(1);
        ASSERT_TRUE(pause.isPaused) << c.label << ": focus loss pauses";
        // This single press must stop at the pause menu. If the result screen took it too, the
        // offer would give way to the totals, or the totals to the main menu.
        escape();
        EXPECT_FALSE(pause.isPaused) << c.label;
        EXPECT_TRUE(shown(c.panel)) << c.label << ": the screen took the press too";
        EXPECT_EQ(menu->MainMenuCanvas->alpha(), 0.0f) << c.label;
        // The offer needs two presses, one to decline and one to go home. The totals need only
        // one; the second then lands on the main menu, whose canvas stays at alpha 1 either way.
        escape();
        escape();
        EXPECT_EQ(menu->MainMenuCanvas->alpha(), 1.0f) << c.label << ": unpaused, Esc goes home";
    }
}

TEST_F(BackKeyTest, WithoutAPauseMenuEscInTheWinWaitLeavesAndKeepsTheWin) {
    // A scene without the pause menu: Esc leaves the level, in its win wait too.
    object("HUD Canvas").GetComponent<HudBackKey>()->pauseMenu.reset();
    // winLevel is no use here, as it waits until the result screen is up. This stops one second
    // into the 3 s wait, when the level is already completed but no screen is shown.
    store->setCurrentLevel(1);
    controller->PreLoadLevel();
    menu->OpenGame();
    for (int i = 0; i < controller->currentLevelData->totalTargets; ++i)
        controller->UpdateTargetKilled(5);
    play.seconds(1.0f);
    ASSERT_EQ(controller->gameStatus, GameController::GameState::Completed);
    escape();
    EXPECT_EQ(menu->MainMenuCanvas->alpha(), 1.0f);
    // The win was counted before Esc was pressed: level 1 became 2, and leaving did not report it
    // a second time.
    EXPECT_EQ(store->getCurrentLevel(), 2);
    EXPECT_EQ(analyticsCount("LevelUp"), 1);
    // Brings the time since the win past 3 s, so a result screen still waiting to open would have
    // come up over the menu by now.
    play.seconds(3.0f);
    EXPECT_FALSE(complete->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace screenstest

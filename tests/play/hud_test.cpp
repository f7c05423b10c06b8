// The in-level HUD of the game scene: shot icons, counter and label from the store, floating
// rewards and alerts, the extra-ball offer, the hand-over to the result screens, the rate prompt
// and the screen-exit countdown of its leave and replay buttons.

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "platform/data/scene_loader.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "play/screen_exit.h"
#include "screens/level_completed.h"
#include "screens/level_failed.h"

namespace playtest {
namespace {

using engine::Vector2;

// Fixture for the HUD tests, built on the game scene. Its helpers go through the HUD's own calls:
// one finds effects by object name, the other fills the shot row from the controller's list. The
// tests then read icons, texts and active flags straight from the scene, so they run frames
// wherever a change needs time to show.
class HudTest : public GameSceneTest {
  protected:
    /// The children of the overlay called `name` (reward effects, alerts).
    std::vector<engine::GameObject*> overlayChildren(const std::string& name) const {
        // An object marked for destruction can still hang under the overlay, so it is skipped
        // here; otherwise a finished effect would be counted as showing.
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : hud().HUD->transform().children())
            if (t->gameObject().name() == name && !t->gameObject().isBeingDestroyed())
                out.push_back(&t->gameObject());
        return out;
    }
    // Fills the shot row with `names`. The list goes in first because the fill takes its icons
    // from it. The frame between clearing and filling lets removals that wait for the end of a
    // frame finish before new icons join the slot.
    void shots(std::vector<std::string> names) {
        gc().CurrentPlanets = std::move(names);
        hud().resetGameUI();
        play.frames(1);
        hud().PopulateBullets(1);
    }
};

TEST_F(HudTest, OneIconPerShotInFiringOrderAndAShotTakesTheFirst) {
    shots({"Earth", "Earth", "Mars"});
    EXPECT_EQ(iconNames(), (std::vector<std::string>{"Earth", "Earth", "Mars"}));
    hud().removeFirstSibling();
    EXPECT_EQ(iconNames(), (std::vector<std::string>{"Earth", "Mars"}));
    // Two icons are left and three removals follow, so the last one meets an empty row and must
    // pass quietly.
    hud().removeFirstSibling();
    hud().removeFirstSibling();
    hud().removeFirstSibling();
    EXPECT_TRUE(iconNames().empty()) << "with no icon left it does nothing";
}

TEST_F(HudTest, ANameWithoutATemplateAddsNoIconAndATwiceMatchedNameAddsTwo) {
    // Lists the Earth template a second time, so that one name matches two entries. The assertion
    // below pins index 2 to Earth, since the expected icons depend on it.
    hud().Planets.push_back(hud().Planets.at(2));
    ASSERT_EQ(hud().Planets.back()->name(), "Earth");
    // Three names still give three icons, but as 0 + 2 + 1: Vulcan matches no template, Earth
    // matches two and Pluto one.
    shots({"Vulcan", "Earth", "Pluto"});
    EXPECT_EQ(iconNames(), (std::vector<std::string>{"Earth", "Earth", "Pluto"}));
}

TEST_F(HudTest, IconsAreLaidOutInARowInsideTheShotPanel) {
    shots({"Mercury", "Venus", "Neptune"});
    play.frames(1);
    // Starts left of the screen so that a first icon at x = 0 still passes the strict comparison
    // below.
    float lastX = -1.0f;
    for (engine::Transform* icon : hud().BulletSlot->transform().children()) {
        auto rect = play.ui->screenRectOf(icon->gameObject());
        ASSERT_TRUE(rect);
        auto slot = play.ui->screenRectOf(*hud().BulletSlot);
        // Half a pixel of slack on both sides absorbs rounding in the layout.
        EXPECT_GE(rect->x, slot->x - 0.5f);
        EXPECT_LE(rect->x + rect->width, slot->x + slot->width + 0.5f);
        // Strictly greater: two icons stacked at the same x would fail, and so would a row whose
        // order differs from the sibling order.
        EXPECT_GT(rect->x, lastX);
        lastX = rect->x;
    }
}

TEST_F(HudTest, CounterAndLabelAlwaysShowTheStore) {
    store().storeData.totalCurrency = 120;
    // The 7 is neither shown nor added: the text comes from the store's total, 120.
    hud().updateJelly(7);
    EXPECT_EQ(hud().jellyTxt->text, "120");
    store().setCurrentLevel(12);
    // The 3 differs from the store's level 12 on purpose, which shows that the label follows the
    // store and not the argument.
    hud().PopulateBullets(3);
    EXPECT_EQ(hud().levelTxt->text, "Space 12");
    EXPECT_EQ(hud().jellyTxt->text, "120");
}

TEST_F(HudTest, ClearingRemovesTheIconsBlanksTheTextsAndShowsTheOverlay) {
    shots({"Earth", "Mars"});
    // Hidden first, so that the last check proves the reset switched it on.
    hud().HUD->SetActive(false);
    hud().resetGameUI();
    EXPECT_TRUE(iconNames().empty());
    EXPECT_EQ(hud().levelTxt->text, "");
    EXPECT_EQ(hud().jellyTxt->text, "");
    EXPECT_TRUE(hud().HUD->activeSelf());
}

TEST_F(HudTest, ARewardFloatsAtTheNormalisedPointAndGoesAway) {
    // The point is a fraction of the screen measured from the lower left. Both anchors land on it,
    // which pins the effect to a point instead of stretching it over an area.
    hud().ShowFxReward({0.5f, 0.6f}, 9);
    auto rewards = overlayChildren("RewardFx");
    ASSERT_EQ(rewards.size(), 1u);
    auto* rect = rewards[0]->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchorMin(), (Vector2{0.5f, 0.6f}));
    EXPECT_EQ(rect->anchorMax(), (Vector2{0.5f, 0.6f}));
    EXPECT_EQ(rewards[0]->GetComponentInChildren<engine::Text>()->text, "+9");
    // Centred horizontally, at 60 % of the height from the bottom (720 x 0.4 from the top).
    auto screen = play.ui->screenRectOf(*rewards[0]);
    ASSERT_TRUE(screen);
    EXPECT_NEAR(screen->center().x, 640.0f, 1.0f);
    EXPECT_NEAR(screen->center().y, 288.0f, 1.0f);
    play.seconds(0.5f);
    // Screen y grows downwards, so a rising effect has a smaller y. The pointer from the first
    // search is still good here because the effect outlives this half second.
    EXPECT_LT(play.ui->screenRectOf(*rewards[0])->center().y, 288.0f) << "it rises";
    play.seconds(1.0f);
    // Searched for afresh, 1.5 s after the start, because the old pointer may no longer be used
    // once the effect is gone.
    EXPECT_TRUE(overlayChildren("RewardFx").empty());
}

TEST_F(HudTest, AnAlertShowsOneOfTheEmojiAtThePoint) {
    hud().sendAlert({0.25f, 0.75f});
    auto alerts = overlayChildren("Alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->GetComponent<engine::RectTransform>()->anchorMin(),
              (Vector2{0.25f, 0.75f}));
    // The emoji is picked at random, so the test accepts any texture from the HUD's list instead
    // of expecting a particular one.
    const std::string shown = alerts[0]->GetComponentInChildren<engine::UiImage>()->sprite.texture;
    bool known = false;
    for (const auto& sprite : hud().randomAlertEmoji) known |= sprite.texture == shown;
    EXPECT_TRUE(known) << shown;
}

TEST_F(HudTest, TheExtraBallOfferShowsAndHides) {
    // Hiding comes first, so the later check sees a real change whatever state the scene starts
    // in.
    hud().GetBulletByVideo(false);
    EXPECT_FALSE(hud().BulletOnWatchVideo->activeSelf());
    hud().GetBulletByVideo(true);
    EXPECT_TRUE(hud().BulletOnWatchVideo->activeSelf());
}

TEST_F(HudTest, AWonLevelHandsItsFiguresToTheLevelCompleteScreen) {
    playLevel(1);
    gc().UpdateTargetKilled(6);
    // The result screen comes after a delay, so the figures are read once this wait has passed.
    play.seconds(3.1f);
    EXPECT_FALSE(hud().HUD->activeSelf());
    // Compares addresses: the HUD must point at the level's own record, not at a copy that could
    // go stale.
    EXPECT_EQ(hud().currentLevelData, &record());
    EXPECT_EQ(hud().skinXps, 100) << "the first offer threshold";
    EXPECT_EQ(hud().playerXp, 0) << "the XP total before this level's is added";
    auto* screen = play.world.FindObjectOfType<LevelCompleted>(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentLevelXp, record().xpPointsEarned);
}

TEST_F(HudTest, AFailedLevelHandsTheAttemptsCurrencyToItsScreenThenClearsTheRecord) {
    playLevel(6);
    gc().UpdateTargetKilled(7);
    // With the gun empty, the status check that follows ends the attempt as failed.
    gc().isGunLoaded = false;
    gc().CheckStatusOfGame();
    play.seconds(2.1f);
    auto* screen = play.world.FindObjectOfType<LevelFailed>(true);
    ASSERT_NE(screen, nullptr);
    // The screen shows 7 while the record below is already 0, so the amount has to be handed over
    // before the record is cleared. Swapping those steps would show 0.
    EXPECT_EQ(screen->JellyTxt->text, "7");
    EXPECT_EQ(record().rewardEearned, 0);
    EXPECT_EQ(record().targetKilled, 0);
    EXPECT_FALSE(hud().HUD->activeSelf());
    EXPECT_FALSE(hud().BulletOnWatchVideo->activeSelf());
}

TEST_F(HudTest, TheRateLinkStopsThePromptAndOpensTheStorePage) {
    hud().ShowRateUS();
    EXPECT_TRUE(hud().rateUsPanel->activeSelf());
    // Set to 1 beforehand, so the 0 read afterwards must have been written by the link.
    play.preferences->SetInt("RateUs", 1);
    hud().rateUsLink();
    EXPECT_EQ(play.preferences->GetInt("RateUs"), 0);
    EXPECT_EQ(play.application->lastOpenedUrl(), rateStoreUrl());
    // The check above compares the opened address with the same function's result, so this one
    // pins the application id inside it.
    EXPECT_NE(rateStoreUrl().find("/store/apps/details?id=org.orbitkick.OrbitKick"),
              std::string::npos);
}

TEST_F(HudTest, EveryThirdLeaveOrReplayCountsDownToAnInterstitial) {
    // Leaving and replaying share one countdown. From 3 it goes to 2, then 1, and the third exit
    // starts it again at 3 instead of storing 0.
    play.preferences->SetInt(orbitkick::kMainScreenKey, 3);
    playLevel(1);
    hud().LeaveGame();
    EXPECT_EQ(play.preferences->GetInt(orbitkick::kMainScreenKey), 2);
    playLevel(1);
    hud().replayLevel();
    EXPECT_EQ(play.preferences->GetInt(orbitkick::kMainScreenKey), 1);
    EXPECT_EQ(gc().gameStatus, GameController::GameState::GamePlay) << "replay loads the level";
    EXPECT_EQ(iconNames(), gc().CurrentPlanets);
    hud().LeaveGame();
    EXPECT_EQ(play.preferences->GetInt(orbitkick::kMainScreenKey), 3);
}

TEST_F(HudTest, ACountdownThatWasNeverWrittenComesRoundInsteadOfRunningNegative) {
    play.preferences->DeleteKey(orbitkick::kMainScreenKey);
    // A plain decrement from 0 would store -1 and move further from zero with each exit; the
    // missing key has to end at the full count of 3.
    orbitkick::countScreenExit(play.world);
    EXPECT_EQ(play.preferences->GetInt(orbitkick::kMainScreenKey), 3);
}

TEST_F(HudTest, LeavingResetsTheLevelAndReopensTheMenu) {
    playLevel(1);
    hud().LeaveGame();
    play.frames(1);
    EXPECT_FALSE(gc().currentPlayer);
    EXPECT_FALSE(level(1).gameObject().activeSelf());
    // The menu takes over: the in-level screen is hidden through its canvas group.
    auto* inLevel = hud().GetComponent<engine::CanvasGroup>();
    // The hiding has had one frame, so the alpha must be exactly 0 by now, not partway through a
    // fade.
    ASSERT_NE(inLevel, nullptr);
    EXPECT_EQ(inLevel->alpha(), 0.0f);
}

}  // namespace
}  // namespace playtest

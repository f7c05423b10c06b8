// The level-failed screen in the game scene: the skip offer's countdown, skipping by video, the
// way out after a video closed early, replay and home.

#include <cmath>

#include "screens_world.h"

namespace screenstest {
namespace {

// Drives the running game scene: a level is lost or the screen is opened directly, buttons are
// tapped by path, and the ad network is told to finish or close its video. Results are read from
// the screen's fields, the store, the saved record and the analytics lines. A test that needs the
// skip offer waits for a video before the screen opens, since without one the totals show instead.
constexpr const char* kSkip = "LevelFailed/Card/SkipOffer";
constexpr const char* kTotals = "LevelFailed/Card/Totals";

class LevelFailedScreen : public ScreensTest {};

/// A network that fills nothing from the first request on: no video is ever loaded.
class LevelFailedNoVideo : public ScreensTest {
  protected:
    // Passing false leaves the scene unstarted, so the network already refuses to fill when
    // start() runs. In the other order a video could load first and the skip offer would appear.
    LevelFailedNoVideo() : ScreensTest(false) {
        network->setFill(false);
        start();
    }
};

// Rounding halves to even would turn 4.5 into 4 and 0.5 into 0, where the countdown must read 5
// and 1.
TEST_F(LevelFailedScreen, CountdownTextRoundsHalvesAwayFromZero) {
    const std::pair<float, const char*> cases[] = {{5.0f, "5"}, {4.5f, "5"},  {4.49f, "4"},
                                                   {0.5f, "1"}, {0.49f, "0"}, {0.0f, "0"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(countdownText(seconds), text) << seconds;
}

TEST_F(LevelFailedScreen, TheSkipOfferCountsDownFiveSecondsThenShowsTheTotals) {
    waitForVideo();
    failed->setLevelData(4, 9);
    EXPECT_TRUE(shown(kSkip));
    EXPECT_TRUE(shown("LevelFailed/Card/SkipOffer/Skip"));
    EXPECT_FALSE(shown(kTotals));
    EXPECT_EQ(failed->TimerTxt->text, "5");
    EXPECT_EQ(failed->timerFiller->fillAmount, 1.0f);
    // A frame is 1/60 s, so 5 - 29/60 = 4.5167. The bar shows that exact share while the text is
    // rounded.
    play.frames(29);  // 4.52 s left still reads 5
    EXPECT_EQ(failed->TimerTxt->text, "5");
    EXPECT_NEAR(failed->timerFiller->fillAmount, 4.5167f / 5.0f, 1e-4f);
    play.frames(2);  // 4.48 s left
    EXPECT_EQ(failed->TimerTxt->text, "4");
    // 29 + 2 + 266 = 297 frames leave 0.05 s: the text already rounds to 0, but the offer must
    // stay until the time has run out.
    play.frames(266);  // 4.95 s
    EXPECT_EQ(failed->TimerTxt->text, "0");
    EXPECT_TRUE(shown(kSkip));
    // Frame 301 is one past five seconds, so float error in the summed frame times cannot decide
    // the result.
    play.frames(4);
    EXPECT_FALSE(failed->WatchVideoSkip);
    EXPECT_FALSE(shown(kSkip));
    EXPECT_TRUE(shown(kTotals));
    EXPECT_EQ(failed->timerFiller->fillAmount, 0.0f);
    EXPECT_EQ(failed->TimerTxt->text, "0");
}

TEST_F(LevelFailedNoVideo, WithoutAVideoTheTotalsShowAtOnce) {
    failed->setLevelData(4, 9);
    EXPECT_FALSE(shown(kSkip));
    EXPECT_FALSE(shown("LevelFailed/Card/SkipOffer/Skip"));
    EXPECT_TRUE(shown(kTotals));
    EXPECT_EQ(failed->JellyTxt->text, "9") << "the attempt's candies, not the balance";
    EXPECT_EQ(failed->LevelTxt->text, "Space 4");
}

TEST_F(LevelFailedScreen, ACompletedSkipVideoOnLevelSixStartsLevelSeven) {
    waitForVideo();
    loseLevel(6);
    ASSERT_TRUE(shown(kSkip));
    tap("LevelFailed/Card/SkipOffer/Skip");
    EXPECT_FALSE(failed->WatchVideoSkip) << "the countdown stops";
    ASSERT_TRUE(network->finishShowing());
    play.frames(2);
    EXPECT_EQ(store->getCurrentLevel(), 7);
    EXPECT_EQ(controller->thisLevelNumber, 7);
    EXPECT_EQ(controller->gameStatus, GameController::GameState::GamePlay);
    EXPECT_EQ(savedRecord().playLevel, 7);
    EXPECT_FALSE(failed->gameObject().activeSelf());
    ASSERT_EQ(analyticsCount("LevelSkipped"), 1);
    // A later match would overwrite withLevel, hence the count of one asserted first. The event
    // carries 6, the level skipped, not 7, the level started.
    bool withLevel = false;
    for (const std::string& line : play.analyticsLines())
        if (line.find("\"LevelSkipped\"") != std::string::npos)
            withLevel = line.find("\"Level\":6") != std::string::npos;
    EXPECT_TRUE(withLevel);
}

TEST_F(LevelFailedScreen, ASkipOfAReplayedEarlierLevelReturnsToTheSavedLevel) {
    waitForVideo();
    store->setCurrentLevel(6);
    // Level 2 chosen in the level select while the save is at level 6, then lost.
    ASSERT_TRUE(menu->OpenLevel(2));
    // The replayed level is kept apart from the saved one. The skip must clear it to 0 and go on
    // with level 6, not 3 or 7.
    ASSERT_EQ(controller->replayLevel, 2);
    controller->LevelFailedClose();
    play.seconds(2.1f);
    ASSERT_TRUE(shown(kSkip));
    tap("LevelFailed/Card/SkipOffer/Skip");
    ASSERT_TRUE(network->finishShowing());
    play.frames(2);
    EXPECT_EQ(store->getCurrentLevel(), 6) << "skipping a replay skips past nothing";
    EXPECT_EQ(controller->replayLevel, 0);
    EXPECT_EQ(controller->randomLevel, 6) << "back to the saved level";
    EXPECT_EQ(controller->gameStatus, GameController::GameState::GamePlay);
    EXPECT_EQ(savedRecord().playLevel, 6);
}

// A skip request must not outlive its closed video. If it did, the next finished video, here the
// menu's candy offer, would also skip level 6.
TEST_F(LevelFailedScreen, AVideoClosedEarlyLeadsToTheTotalsAndLaterPaysOnlyTheMenu) {
    waitForVideo();
    loseLevel(6);
    tap("LevelFailed/Card/SkipOffer/Skip");
    ASSERT_TRUE(network->closeShowing());
    play.frames(2);
    // Never locked in: replay and home are there.
    EXPECT_TRUE(shown(kTotals));
    EXPECT_FALSE(shown(kSkip));
    EXPECT_EQ(store->getCurrentLevel(), 6);
    tap("LevelFailed/Card/Totals/Buttons/Home");
    EXPECT_EQ(menu->MainMenuCanvas->alpha(), 1.0f);

    waitForVideo();
    play.frames(1);
    int candiesBefore = store->getTotalCurrency();
    int offered = menu->rewardReady;
    tap("MainMenu/MainPanel/WatchVideoCandy");
    ASSERT_TRUE(network->finishShowing());
    play.frames(3);
    EXPECT_EQ(store->getTotalCurrency(), candiesBefore + offered) << "paid once";
    EXPECT_EQ(analyticsCount("WatchVideoReward"), 1);
    EXPECT_EQ(store->getCurrentLevel(), 6) << "no level skipped";
    EXPECT_EQ(savedRecord().playLevel, 6);
    EXPECT_EQ(analyticsCount("LevelSkipped"), 0);
}

TEST_F(LevelFailedNoVideo, ReplayPlaysTheSameLevelAgainWithoutCountingAnExit) {
    loseLevel(3);
    // Read after the loss, because opening the failed screen itself takes one off this counter,
    // for example from 3 to 2.
    int exitsLeft = play.preferences->GetInt("MainScreen");
    tap("LevelFailed/Card/Totals/Buttons/Replay");
    EXPECT_FALSE(failed->gameObject().activeSelf());
    EXPECT_EQ(controller->thisLevelNumber, 3);
    EXPECT_EQ(controller->gameStatus, GameController::GameState::GamePlay);
    EXPECT_EQ(play.preferences->GetInt("MainScreen"), exitsLeft);
}

TEST_F(LevelFailedNoVideo, OpeningSavesTheCandiesOfTheLostAttempt) {
    // Played out step by step so that 9 candies can be credited between opening the level and
    // losing it.
    store->setCurrentLevel(2);
    controller->PreLoadLevel();
    menu->OpenGame();
    controller->UpdateTargetKilled(9);
    controller->LevelFailedClose();
    play.seconds(2.1f);
    ASSERT_TRUE(failed->gameObject().activeSelf());
    EXPECT_EQ(failed->JellyTxt->text, "9");
    EXPECT_EQ(savedRecord().totalCurrency, 9);
}

}  // namespace
}  // namespace screenstest

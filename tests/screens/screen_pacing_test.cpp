// The ad pacing the screens share: every third screen exit shows an interstitial ("MainScreen",
// counted by the HUD and both result screens alike) and every third won level the game-over
// video ("LevelPlayed").

#include "platform/services/ads/ad_types.h"
#include "play/game_play_ui.h"
#include "screens_world.h"

namespace screenstest {
namespace {

class Pacing : public ScreensTest {
  protected:
    int exitsLeft() const { return play.preferences->GetInt("MainScreen"); }
    int winsLeft() const { return play.preferences->GetInt("LevelPlayed"); }
    /// Waits until the interstitial has loaded, then remembers how many ads were shown so far.
    void waitForInterstitial() {
        for (int i = 0; i < 600 && !ads->isInterstitialAdReady(); ++i) play.frames(1);
        ASSERT_TRUE(ads->isInterstitialAdReady());
    }
    bool fullScreenAdShowing() const { return network->overlayState().showing; }
    void closeAd() {
        network->closeShowing();
        play.frames(2);
    }
};

TEST_F(Pacing, ExitsCountedByTheHudAndBothResultScreensShowEveryThirdAnInterstitial) {
    network->setFill(true);
    waitForInterstitial();
    ASSERT_EQ(exitsLeft(), 3);

    // The HUD's leave control.
    store->setCurrentLevel(1);
    controller->PreLoadLevel();
    menu->OpenGame();
    controller->gamePlayUI->LeaveGame();
    EXPECT_EQ(exitsLeft(), 2);

    // Home from the level-complete screen.
    winLevel(1);
    complete->LoseSkin();
    complete->GoToMain();
    EXPECT_EQ(exitsLeft(), 1);
    EXPECT_FALSE(fullScreenAdShowing());

    // Opening the level-failed screen is the third: the interstitial, and the count starts over.
    loseLevel(2);
    EXPECT_EQ(exitsLeft(), 3);
    EXPECT_TRUE(fullScreenAdShowing());
    closeAd();

    // Replay counts nothing; home from the level-failed screen counts again.
    failed->WatchVideoSkip = false;
    failed->ReplayGame();
    EXPECT_EQ(exitsLeft(), 3);
    controller->LevelFailedClose();
    play.seconds(2.1f);
    EXPECT_EQ(exitsLeft(), 2);
    failed->GoToMain();
    EXPECT_EQ(exitsLeft(), 1);
}

TEST_F(Pacing, OpeningTheFailedScreenTwiceFromTwoRequestsOneInterstitial) {
    waitForInterstitial();
    play.preferences->SetInt("MainScreen", 2);
    failed->setLevelData(5, 0);
    EXPECT_FALSE(fullScreenAdShowing());
    failed->setLevelData(5, 0);
    EXPECT_TRUE(fullScreenAdShowing());
    EXPECT_EQ(exitsLeft(), 3);
}

TEST_F(Pacing, EveryThirdWinAsksForTheGameOverVideo) {
    for (int i = 0; i < 600 && !ads->isRewardedVideoReady_GameOver(); ++i) play.frames(1);
    ASSERT_TRUE(ads->isRewardedVideoReady_GameOver());
    ASSERT_EQ(winsLeft(), 3);
    complete->setLevelData(1, 0, 10, 0, 250, 1);
    EXPECT_EQ(winsLeft(), 2);
    EXPECT_FALSE(fullScreenAdShowing());
    play.preferences->SetInt("LevelPlayed", 1);
    complete->setLevelData(1, 0, 10, 0, 250, 1);
    EXPECT_EQ(winsLeft(), 3);
    EXPECT_TRUE(fullScreenAdShowing());
}

}  // namespace
}  // namespace screenstest

// The HUD's extra-ball offer and its back key in the game scene: a completed video adds one shot
// with its icon and loads it on an empty foot; an early close, or a video that ends after its
// attempt, adds nothing; the offer hides once used; Esc in a level pauses, and Home from the
// pause leaves to the menu; Esc on the video closes it for nothing.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "play/football.h"
#include "play/game_play_ui.h"
#include "play/player_football.h"
#include "screens/extra_ball_offer.h"
#include "screens/pause_menu.h"
#include "screens_world.h"

namespace screenstest {
namespace {

constexpr const char* kOffer = "HUD Canvas/HUD/BulletOnWatchVideo";

class ExtraBallTest : public ScreensTest {
  protected:
    /// Level 1 in play with a video loaded.
    void playLevel() {
        waitForVideo();
        store->setCurrentLevel(1);
        controller->PreLoadLevel();
        menu->OpenGame();
        ASSERT_EQ(controller->gameStatus, GameController::GameState::GamePlay);
        ASSERT_TRUE(shown(kOffer));
    }
    /// Names of the shot icons still in the HUD.
    std::vector<std::string> icons() {
        std::vector<std::string> names;
        for (engine::Transform* child : controller->gamePlayUI->BulletSlot->transform().children())
            if (!child->gameObject().isBeingDestroyed())
                names.push_back(child->gameObject().name());
        return names;
    }
    /// Taps the offer and checks that its video is on screen.
    void watch() {
        tap(kOffer);
        play.frames(1);
        ASSERT_TRUE(network->overlayState().showing) << "no video shown for the offer";
    }
    void escape() {
        play.input->keyDown(engine::Key::Escape);
        play.frames(1);
        play.input->keyUp(engine::Key::Escape);
        play.frames(1);
    }
};

TEST_F(ExtraBallTest, ACompletedVideoAddsOneShotWithItsIconAndHidesTheOffer) {
    playLevel();
    const std::vector<std::string> before = controller->CurrentPlanets;
    ASSERT_EQ(icons().size(), before.size());
    watch();
    ASSERT_TRUE(network->finishShowing());
    play.frames(2);

    ASSERT_EQ(controller->CurrentPlanets.size(), before.size() + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), controller->CurrentPlanets.begin()))
        << "the shots drawn for the level stay as they were";
    const std::string added = controller->CurrentPlanets.back();
    EXPECT_NE(std::find(controller->TotalPlanets.begin(), controller->TotalPlanets.end(), added),
              controller->TotalPlanets.end());
    const std::vector<std::string> now = icons();
    ASSERT_EQ(now.size(), before.size() + 1);
    EXPECT_TRUE(now.back().starts_with(added)) << now.back() << " is not " << added;
    EXPECT_TRUE(controller->isGunLoaded);
    EXPECT_FALSE(shown(kOffer)) << "one extra ball per attempt";
    EXPECT_EQ(AdsManager::rewardedVideoCallBack.size(), 0u);
    EXPECT_EQ(AdsManager::rewardedVideoClosedCallBack.size(), 0u);

    // Hidden, the offer takes no call by name either; a new attempt offers it again.
    waitForVideo();
    world.findPath(kOffer)->GetComponent<ExtraBallOffer>()->WatchForBall();
    EXPECT_FALSE(network->overlayState().showing);
    controller->gamePlayUI->replayLevel();
    EXPECT_TRUE(shown(kOffer));
}

TEST_F(ExtraBallTest, AfterTheLastKickTheNewBallGoesOnTheFoot) {
    playLevel();
    while (!controller->CurrentPlanets.empty()) controller->Fire();
    ASSERT_FALSE(controller->isGunLoaded);
    PlayerFootball* player = controller->currentPlayer.get();
    ASSERT_NE(player, nullptr);
    player->currentSelectedBall = {};
    watch();
    ASSERT_TRUE(network->finishShowing());
    play.frames(1);

    ASSERT_EQ(controller->CurrentPlanets.size(), 1u);
    const std::string added = controller->CurrentPlanets.front();
    EXPECT_TRUE(controller->isGunLoaded);
    EXPECT_EQ(player->currentSelectedBall.path, "Footballs/" + added + "/" + added);
    ASSERT_EQ(icons().size(), 1u);
    // The kicked balls coming to rest find a loaded gun: no failure.
    controller->CheckStatusOfGame();
    play.seconds(2.5f);
    EXPECT_FALSE(failed->gameObject().activeInHierarchy());
    controller->Fire();
    EXPECT_TRUE(controller->CurrentPlanets.empty());
    EXPECT_FALSE(controller->isGunLoaded);
}

TEST_F(ExtraBallTest, AVideoClosedEarlyAddsNothingAndTheOfferStays) {
    playLevel();
    const std::vector<std::string> before = controller->CurrentPlanets;
    watch();
    ASSERT_TRUE(network->closeShowing());
    play.frames(2);
    EXPECT_EQ(controller->CurrentPlanets, before);
    EXPECT_EQ(icons().size(), before.size());
    EXPECT_TRUE(shown(kOffer));
    EXPECT_EQ(AdsManager::rewardedVideoCallBack.size(), 0u) << "no handler left to be paid later";

    // The next video of the offer, watched to the end, pays once.
    waitForVideo();
    watch();
    ASSERT_TRUE(network->finishShowing());
    play.frames(2);
    EXPECT_EQ(controller->CurrentPlanets.size(), before.size() + 1);
}

TEST_F(ExtraBallTest, AVideoEndingAfterItsAttemptAddsNothing) {
    struct Case {
        const char* what;
        std::function<void(GameController&, UIManager&)> end;
    };
    const Case cases[] = {
        {"the failed-level wait began",
         [](GameController& game, UIManager&) { game.LevelFailedClose(); }},
        {"the won-level wait began",
         [](GameController& game, UIManager&) {
             for (int i = 0; i < game.currentLevelData->totalTargets; ++i)
                 game.UpdateTargetKilled(1);
         }},
        {"left to the menu",
         [](GameController& game, UIManager&) { game.gamePlayUI->LeaveGame(); }},
        {"left, then a new attempt",
         [](GameController& game, UIManager& ui) {
             game.gamePlayUI->LeaveGame();
             ui.OpenGame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playLevel();
        watch();
        c.end(*controller, *menu);
        const std::vector<std::string> before = controller->CurrentPlanets;
        const std::size_t iconsBefore = icons().size();
        ASSERT_TRUE(network->finishShowing());
        play.frames(2);
        EXPECT_EQ(controller->CurrentPlanets, before);
        EXPECT_EQ(icons().size(), iconsBefore);
        play.seconds(3.5f);
        controller->gamePlayUI->LeaveGame();
        complete->gameObject().SetActive(false);
        failed->gameObject().SetActive(false);
        play.frames(1);
        // Every third screen exit shows an interstitial.
        if (network->overlayState().showing) network->closeShowing();
        play.frames(1);
    }
}

TEST_F(ExtraBallTest, EscInALevelPausesAndHomeLeavesToTheMenuAndResetsTheLevel) {
    playLevel();
    ASSERT_FALSE(icons().empty());
    escape();
    PauseMenu& pause = *world.findPath("PauseMenu")->GetComponent<PauseMenu>();
    ASSERT_TRUE(pause.isPaused);
    EXPECT_EQ(menu->GameplayCanvas->alpha(), 1.0f) << "paused, not left";
    tap("PauseMenu/Card/Buttons/Home");
    EXPECT_FALSE(pause.isPaused);
    EXPECT_FALSE(world.paused());
    EXPECT_EQ(menu->MainMenuCanvas->alpha(), 1.0f);
    EXPECT_EQ(menu->GameplayCanvas->alpha(), 0.0f);
    EXPECT_FALSE(menu->ExitPanel->activeInHierarchy()) << "the menu took the same press";
    EXPECT_EQ(controller->currentPlayer.get(), nullptr);
    EXPECT_TRUE(icons().empty());
    EXPECT_FALSE(controller->attemptCounts(controller->attemptNumber()));
    // On the menu the press is the menu's.
    escape();
    EXPECT_TRUE(menu->ExitPanel->activeInHierarchy());
}

TEST_F(ExtraBallTest, EscLeavesNothingUnderAVideoOrOnAResultScreen) {
    playLevel();
    const std::vector<std::string> before = controller->CurrentPlanets;
    watch();
    escape();
    EXPECT_EQ(menu->GameplayCanvas->alpha(), 1.0f) << "Esc closed the video and nothing else";
    EXPECT_FALSE(network->overlayState().showing) << "Esc closes the video";
    EXPECT_FALSE(world.findPath("PauseMenu")->GetComponent<PauseMenu>()->isPaused);
    play.frames(2);
    EXPECT_EQ(controller->CurrentPlanets, before) << "a video closed early earns nothing";

    controller->LevelFailedClose();
    play.seconds(2.1f);
    ASSERT_TRUE(failed->gameObject().activeInHierarchy());
    escape();
    EXPECT_EQ(menu->GameplayCanvas->alpha(), 1.0f);
    EXPECT_TRUE(failed->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

// Esc and losing focus pause the level in play: the kicked ball stays where it is, and only
// Resume lets it go on.
TEST_F(ExtraBallTest, APauseFreezesTheBallUntilResume) {
    struct Case {
        const char* what;
        std::function<void()> pause;
    };
    const Case cases[] = {
        {"Esc", [this] { escape(); }},
        {"focus lost",
         [this] {
             world.setApplicationFocus(false);
             play.frames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playLevel();
        // Kicked up and to the side, so it is in flight when the pause comes.
        controller->currentPlayer->lerpDir = {3.0f, 4.0f};
        controller->Fire();
        play.frames(10);
        auto balls = world.FindObjectsOfType<football>();
        ASSERT_FALSE(balls.empty());
        engine::Ref<football> ball(balls.front());
        c.pause();
        PauseMenu& pause = *world.findPath("PauseMenu")->GetComponent<PauseMenu>();
        ASSERT_TRUE(pause.isPaused);
        EXPECT_TRUE(shown("PauseMenu/Card"));
        EXPECT_EQ(controller->gameStatus, GameController::GameState::GamePlay)
            << "the controller never enters Paused";
        const engine::Vector3 at = ball->transform().position();
        world.setApplicationFocus(true);
        play.frames(120);
        EXPECT_TRUE(pause.isPaused) << "regaining focus does not resume";
        EXPECT_EQ(ball->transform().position(), at);
        tap("PauseMenu/Card/Buttons/Resume");
        EXPECT_FALSE(pause.isPaused);
        play.frames(10);
        ASSERT_TRUE(ball);
        EXPECT_NE(ball->transform().position(), at) << "the ball goes on after Resume";
        controller->gamePlayUI->LeaveGame();
        play.frames(1);
        if (network->overlayState().showing) network->closeShowing();
        play.frames(1);
    }
}

}  // namespace
}  // namespace screenstest

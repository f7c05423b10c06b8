// The level flow of the game scene: which level is played, the shots, hits, the two end-of-level
// waits and their restarts, what the end credits and saves, and that nothing of a finished attempt
// reaches the next screen or attempt.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "game_scene_fixture.h"
#include "platform/physics/components/rigidbody2d.h"
#include "platform/render/components/sprite_renderer.h"
#include "store/save_codec.h"

namespace playtest {
namespace {

using State = GameController::GameState;

/// The number of authored levels: the level maps found.
const int kLevels = static_cast<int>(authoredLevelNumbers().size());

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class LevelFlowTest : public GameSceneTest {};

TEST_F(LevelFlowTest, StartsInTheMenuWithEveryLayoutHiddenAndTheFirstLevelChosen) {
    EXPECT_EQ(gc().gameStatus, State::MainMenu);
    ASSERT_EQ(static_cast<int>(gc().totalLevels.size()), kLevels);
    // Level numbers start at 1 and names are padded to two digits, so 9 is level-09 and 10 is
    // level-10.
    for (int n = 1; n <= kLevels; ++n)
        EXPECT_EQ(level(n).gameObject().name(), (n < 10 ? "level-0" : "level-") + std::to_string(n))
            << "in map order";
    for (const auto& level : gc().totalLevels) EXPECT_FALSE(level->gameObject().activeSelf());
    EXPECT_EQ(gc().gamePlayUI.get(), &hud());
    EXPECT_EQ(gc().thisLevelNumber, 1);
    EXPECT_EQ(gc().randomLevel, 1);
    ASSERT_NE(gc().currentLevelData, nullptr);
    // Compares addresses, not contents: what the controller writes during play must land in the
    // store's record, not in a copy.
    EXPECT_EQ(gc().currentLevelData, &store().getLevelData(1)) << "the store's own record";
}

// One saved progress and the inclusive range of levels that may be played for it. Equal ends mean
// there is no draw.
struct ChoiceCase {
    int progress;
    int lowest;
    int highest;
};

class LevelChoiceTest : public GameSceneTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Up to the last level, progress itself is played. Past it, the level is drawn from kLevels / 2 to
// kLevels - 1: with 12 levels, progress 13 draws from 6 to 11.
TEST_P(LevelChoiceTest, PlaysTheProgressLevelOrDrawsFromTheUpperHalfButNeverTheLast) {
    const ChoiceCase& c = GetParam();
    store().setCurrentLevel(c.progress);
    std::set<int> seen;
    // Many draws, so that both ends of the range and everything between them turn up in the set.
    for (int i = 0; i < 300; ++i) {
        gc().PreLoadLevel();
        EXPECT_EQ(gc().thisLevelNumber, c.progress);
        seen.insert(gc().randomLevel);
    }
    EXPECT_EQ(*seen.begin(), c.lowest);
    EXPECT_EQ(*seen.rbegin(), c.highest);
    // With both ends already checked, a full count proves there are no gaps: 6 to 11 must give 11
    // - 6 + 1 = 6 different levels.
    EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1) << "every level drawn";
}

// Progress also names each case, and test names must be unique, so the values here have to differ
// from each other; kLevels equal to 1 or 5 would clash.
INSTANTIATE_TEST_SUITE_P(Progress, LevelChoiceTest,
                         ::testing::Values(ChoiceCase{1, 1, 1}, ChoiceCase{5, 5, 5},
                                           ChoiceCase{kLevels, kLevels, kLevels},
                                           ChoiceCase{kLevels + 1, kLevels / 2, kLevels - 1},
                                           ChoiceCase{kLevels + 28, kLevels / 2, kLevels - 1}),
                         [](const auto& info) { return std::to_string(info.param.progress); });

TEST_F(LevelFlowTest, ReplayKeepsADrawnLevelAndTheNextChoiceDrawsAnew) {
    store().setCurrentLevel(kLevels + 1);
    gc().PreLoadLevel();
    const int drawn = gc().randomLevel;
    for (int i = 0; i < 30; ++i) {
        gc().OnReplay();
        EXPECT_EQ(gc().randomLevel, drawn);
        // The record follows the drawn level, not the saved progress, which is past the last level
        // here.
        EXPECT_EQ(gc().currentLevelData, &store().getLevelData(drawn));
    }
    std::set<int> later;
    for (int i = 0; i < 30; ++i) {
        gc().PreLoadLevel();
        later.insert(gc().randomLevel);
    }
    // Thirty choices need only show two different levels; comparing a single new draw with the old
    // one could fail by chance.
    EXPECT_GT(later.size(), 1u);
}

// Three shots from only two names cannot all differ. The test waits for the first two to match,
// which may take several loads, hence the loop of up to 20.
TEST_F(LevelFlowTest, ShotsAreDrawnWithReplacement) {
    gc().TotalPlanets = {"Earth", "Mars"};
    bool repeated = false;
    for (int i = 0; i < 20 && !repeated; ++i) {
        gc().loadLevel();
        // Checked on each pass, so it also shows that shots of an earlier load do not pile up.
        ASSERT_EQ(gc().CurrentPlanets.size(), 3u);
        for (const auto& name : gc().CurrentPlanets) EXPECT_TRUE(name == "Earth" || name == "Mars");
        repeated = gc().CurrentPlanets[0] == gc().CurrentPlanets[1];
        gc().Reset();
    }
    EXPECT_TRUE(repeated);
}

TEST_F(LevelFlowTest, LoadingShowsTheLevelSpawnsTheCostumeOnItsSpotAndLoadsTheFirstBall) {
    playLevel(6);
    EXPECT_EQ(gc().gameStatus, State::GamePlay);
    for (int n = 1; n <= kLevels; ++n) EXPECT_EQ(level(n).gameObject().activeSelf(), n == 6) << n;
    ASSERT_TRUE(gc().currentPlayer);
    EXPECT_EQ(player().gameObject().name(), store().getSelectedPlayerName());
    engine::GameObject& spot = *level(6).playerPosition;
    // The player's world position is compared with the spot's local position, so the spot's
    // parents play no part in where the costume stands.
    EXPECT_EQ(player().transform().position().xy(), spot.transform().localPosition().xy());
    EXPECT_EQ(level(6).getPlayerFace(), "Left");
    EXPECT_TRUE(player().revertAngle);
    EXPECT_LT(player().transform().localScale().x, 0.0f) << "level 6 faces left: mirrored";
    EXPECT_EQ(touch().currentPlayer.get(), &player());
    EXPECT_TRUE(gc().isGunLoaded);
    // A copy of the name, since the front of CurrentPlanets is dropped when a shot is fired.
    const std::string first = gc().CurrentPlanets.front();
    EXPECT_EQ(player().currentSelectedBall.path, "Footballs/" + first + "/" + first);
    EXPECT_EQ(player().ballPlace->GetComponent<engine::SpriteRenderer>()->sprite.texture,
              "Footballs/" + first + "/icon");
    EXPECT_EQ(iconNames(), gc().CurrentPlanets);
}

// The selected costume is renamed to one that has no template. The layout must still appear, and
// with no player there is no ball to load and nothing for touch to steer.
TEST_F(LevelFlowTest, WithoutATemplateForTheCostumeTheLevelShowsButNoPlayerComes) {
    auto& costumes = store().storeData.totalCategories.at(0).totalItems;
    costumes.at(static_cast<std::size_t>(store().getSelectedPlayerID())).Name = "Nobody";
    gc().loadLevel();
    EXPECT_TRUE(level(1).gameObject().activeSelf());
    EXPECT_FALSE(gc().currentPlayer);
    EXPECT_FALSE(gc().isGunLoaded);
    EXPECT_EQ(touch().currentPlayer.get(), nullptr);
}

TEST_F(LevelFlowTest, ANewAttemptStartsWithCleanFigures) {
    record().targetKilled = 1;
    record().playerShots = 2;
    record().rewardEearned = 30;
    gc().loadLevel();
    EXPECT_EQ(record().targetKilled, 0);
    EXPECT_EQ(record().playerShots, 0);
    EXPECT_EQ(record().rewardEearned, 0);
}

TEST_F(LevelFlowTest, FiringCountsTheShotDropsTheIconAndLoadsTheNextPlanet) {
    playLevel(1);
    // Copied before the first kick because Fire shortens the controller's own list. With three
    // shots, the first kick leaves shots[1] and shots[2] and puts shots[1] at the foot.
    const auto shots = gc().CurrentPlanets;
    gc().Fire();
    EXPECT_EQ(record().playerShots, 1);
    EXPECT_EQ(gc().CurrentPlanets, std::vector<std::string>(shots.begin() + 1, shots.end()));
    EXPECT_EQ(iconNames(), gc().CurrentPlanets);
    EXPECT_TRUE(play.logged("Weapon Loaded"));
    EXPECT_EQ(player().currentSelectedBall.path, "Footballs/" + shots[1] + "/" + shots[1]);
    gc().Fire();
    gc().Fire();
    EXPECT_FALSE(gc().isGunLoaded);
    // Three kicks log two reloads, for shots[1] and shots[2]; after the third there is nothing
    // left to load.
    EXPECT_EQ(play.loggedCount("Weapon Loaded"), 2);
    EXPECT_EQ(record().playerShots, 3);
    gc().Fire();
    EXPECT_EQ(record().playerShots, 3) << "no shot left: nothing fires";
}

TEST_F(LevelFlowTest, AKickWithNoTracedAimGivesNoImpulseButStillCountsAsAShot) {
    playLevel(1);
    // Guards the premise: a fresh player has a zero aim. The velocity below is compared exactly,
    // so even a slight push would fail.
    ASSERT_EQ(player().lerpDir, (engine::Vector2{0, 0}));
    gc().Fire();
    play.frames(3);
    ASSERT_EQ(balls().size(), 1u);
    EXPECT_EQ(balls()[0]->rb->velocity(), (engine::Vector2{0, 0}));
    EXPECT_EQ(balls()[0]->myDirection, (engine::Vector2{0, 0}));
    EXPECT_EQ(record().playerShots, 1);
}

TEST_F(LevelFlowTest, ANonFinalHitWhileShotsRemainStartsNothing) {
    playLevel(6);
    // Level 6 is used because it needs two hits, so one hit leaves it unfinished. Zero coroutines
    // means that neither end-of-level wait has begun.
    ASSERT_EQ(record().totalTargets, 2);
    gc().UpdateTargetKilled(7);
    EXPECT_EQ(record().targetKilled, 1);
    EXPECT_EQ(gc().runningCoroutines(), 0u);
    EXPECT_EQ(gc().gameStatus, State::GamePlay);
}

TEST_F(LevelFlowTest, TheCompletingHitWinsAfterThreeSecondsCreditingEachHitAndTheTotalAgain) {
    playLevel(6);
    const int before = store().getTotalCurrency();
    gc().UpdateTargetKilled(7);
    EXPECT_EQ(store().getTotalCurrency(), before + 7) << "paid at once";
    EXPECT_EQ(hud().jellyTxt->text, std::to_string(before + 7));
    gc().UpdateTargetKilled(9);
    EXPECT_EQ(gc().gameStatus, State::Completed);
    EXPECT_FALSE(hud().BulletOnWatchVideo->activeSelf());
    // The two steps straddle the three-second wait: nothing at 2.9 s, the win at 3.1 s.
    play.seconds(2.9f);
    EXPECT_EQ(analyticsCount("LevelUp"), 0);
    play.seconds(0.2f);
    EXPECT_EQ(analyticsCount("LevelUp"), 1);
    EXPECT_NE(play.analyticsLines().back().find("\"Level\":6"), std::string::npos);
    // The hits paid 7 + 9 = 16 as they landed, and the win pays the total of 16 again, 32 in all.
    EXPECT_EQ(store().getTotalCurrency(), before + 16 + 16) << "the level's total once more";
    EXPECT_EQ(store().getCurrentLevel(), 7);
    EXPECT_GE(record().StarEarned, 1);
    EXPECT_FALSE(hud().HUD->activeSelf()) << "the HUD hands over to the result screen";
    // Read back from disk, so the win must have been saved and not just changed in memory.
    std::ifstream saved(play.dataDir / "GameData" / "GameData.text");
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find("<playLevel>7</playLevel>"), std::string::npos);
}

TEST_F(LevelFlowTest, AHitDuringTheWinWaitAddsItsRewardAndStartsTheWaitAgain) {
    playLevel(1);
    const int before = store().getTotalCurrency();
    gc().UpdateTargetKilled(5);
    play.seconds(2.0f);
    gc().UpdateTargetKilled(6);
    // Four seconds after the first hit but only two after the second, so a wait that had not
    // restarted would already have ended. The next step reaches 3.1 s after the second hit.
    play.seconds(2.0f);
    EXPECT_EQ(analyticsCount("LevelUp"), 0) << "three seconds from the second hit, not the first";
    play.seconds(1.1f);
    EXPECT_EQ(analyticsCount("LevelUp"), 1);
    EXPECT_EQ(record().rewardEearned, 11);
    // Both rewards, 5 + 6 = 11, are paid at the hits and once more at the win, while the level
    // advances by only one.
    EXPECT_EQ(store().getTotalCurrency(), before + 11 + 11);
    EXPECT_EQ(store().getCurrentLevel(), 2);
}

// Cutting the wait short must settle the win at once: the checks right after leave run one second
// after the hit, well before the three seconds are up.
TEST_F(LevelFlowTest, LeavingOrRetryingInTheWinWaitStillCreditsAndSavesTheWin) {
    struct Case {
        const char* label;
        void (*leave)(GamePlayUI&);
    };
    const Case cases[] = {
        {"leave", [](GamePlayUI& ui) { ui.LeaveGame(); }},
        {"retry", [](GamePlayUI& ui) { ui.replayLevel(); }},
    };
    for (const Case& c : cases) {
        playLevel(1);
        const int before = store().getTotalCurrency();
        const int xpBefore = store().getCurrentXps();
        // The analytics lines pile up over both cases, so each case counts from its own starting
        // number.
        const int levelUps = analyticsCount("LevelUp");
        gc().UpdateTargetKilled(5);
        play.seconds(1.0f);
        c.leave(hud());
        EXPECT_EQ(analyticsCount("LevelUp"), levelUps + 1) << c.label;
        EXPECT_EQ(store().getTotalCurrency(), before + 5 + 5) << c.label;
        EXPECT_EQ(store().getCurrentLevel(), 2) << c.label;
        EXPECT_GT(store().getCurrentXps(), xpBefore) << c.label;
        std::ifstream saved(play.dataDir / "GameData" / "GameData.text");
        std::stringstream text;
        text << saved.rdbuf();
        auto onDisk = StoreManagement::readSaveXml(text.str());
        ASSERT_TRUE(onDisk) << onDisk.error();
        EXPECT_EQ(onDisk->playLevel, 2) << c.label;
        EXPECT_GE(onDisk->LevelData.at(0).StarEarned, 1) << c.label << ": the stars were saved";
        EXPECT_EQ(onDisk->playerXps, store().getCurrentXps()) << c.label;
        // Runs beyond the end of the original wait, so a coroutine left running would show up as a
        // second LevelUp or as a result screen.
        play.seconds(3.5f);
        EXPECT_EQ(analyticsCount("LevelUp"), levelUps + 1) << c.label << ": credited once";
        // No result screen over what came next.
        if (engine::GameObject* screen = play.world.findPath("LevelComplete")) {
            EXPECT_FALSE(screen->activeSelf()) << c.label;
        }
        if (std::string(c.label) == "retry") {
            EXPECT_TRUE(hud().HUD->activeSelf());
        }
    }
}

TEST_F(LevelFlowTest, TheCompletingHitDuringTheFailureWaitCancelsTheFailure) {
    playLevel(1);
    // Empties the foot by hand, without firing, so that CheckStatusOfGame starts the failure wait.
    gc().isGunLoaded = false;
    gc().CheckStatusOfGame();
    EXPECT_EQ(gc().runningCoroutines(), 1u);
    EXPECT_FALSE(hud().BulletOnWatchVideo->activeSelf());
    play.seconds(1.0f);
    gc().UpdateTargetKilled(8);
    // Long enough for both waits: the failure was due one second after the hit and the win three
    // seconds after it, so only the win may be reported.
    play.seconds(3.5f);
    EXPECT_EQ(analyticsCount("LevelFailed"), 0);
    EXPECT_EQ(analyticsCount("LevelUp"), 1);
}

TEST_F(LevelFlowTest, EachFailureTestWithNoBallAtTheFootStartsANewTwoSecondWait) {
    playLevel(1);
    gc().isGunLoaded = false;
    gc().CheckStatusOfGame();
    play.seconds(1.5f);
    gc().CheckStatusOfGame();
    // Three seconds after the first test but 1.5 after the second, so the old wait must be gone.
    // The next 0.6 s brings the new one to 2.1 s.
    play.seconds(1.5f);
    EXPECT_EQ(analyticsCount("LevelFailed"), 0);
    play.seconds(0.6f);
    EXPECT_EQ(analyticsCount("LevelFailed"), 1);
    EXPECT_NE(play.analyticsLines().back().find("\"Level\":1"), std::string::npos);
    EXPECT_EQ(gc().gameStatus, State::GamePlay) << "a failed level stays in play";
    EXPECT_FALSE(hud().HUD->activeSelf());
}

// Loading the level puts a ball at the foot, so isGunLoaded is true and no wait may start.
TEST_F(LevelFlowTest, WithABallStillAtTheFootTheFailureTestDoesNothing) {
    playLevel(1);
    gc().CheckStatusOfGame();
    EXPECT_EQ(gc().runningCoroutines(), 0u);
}

TEST_F(LevelFlowTest, TheLastBallEndingWithAHitMissingFailsTwoSecondsAfterItsEnd) {
    playLevel(1);
    // Three kicks with no aim: the balls rest at the foot and end with their lifetime.
    gc().Fire();
    play.seconds(0.5f);
    gc().Fire();
    gc().Fire();
    ASSERT_FALSE(gc().isGunLoaded);
    // Taken from the last ball and used for all three, so the timing below relies on equal
    // lifetimes.
    const float lifetime = balls().back()->destroyTime;
    // Half a second has passed since the first kick, so this stops 0.05 s after the first ball's
    // end and 0.45 s before the end of the other two.
    play.seconds(lifetime - 0.5f + 0.05f);
    EXPECT_EQ(balls().size(), 2u) << "the first ball has ended";
    play.seconds(0.5f);
    EXPECT_TRUE(balls().empty());
    // The last balls ended 0.05 s before the previous check, so this reaches 1.95 s after their
    // end and the next step 2.1 s, on either side of the two-second wait.
    play.seconds(1.9f);
    EXPECT_EQ(analyticsCount("LevelFailed"), 0);
    play.seconds(0.15f);
    EXPECT_EQ(analyticsCount("LevelFailed"), 1);
}

TEST_F(LevelFlowTest, LeavingDuringAWaitStopsItForGood) {
    playLevel(1);
    gc().isGunLoaded = false;
    gc().CheckStatusOfGame();
    play.seconds(1.0f);
    gc().Reset();
    EXPECT_EQ(gc().runningCoroutines(), 0u);
    // Four seconds in all since the failure test, twice the length of the wait that Reset stopped.
    play.seconds(3.0f);
    EXPECT_EQ(analyticsCount("LevelFailed"), 0);
    EXPECT_TRUE(hud().HUD->activeSelf()) << "no level-failed screen over the menu";
}

TEST_F(LevelFlowTest, HitsAndFailureTestsAfterTheAttemptIsOverAreIgnored) {
    playLevel(1);
    gc().UpdateTargetKilled(5);
    play.seconds(3.1f);
    ASSERT_EQ(analyticsCount("LevelUp"), 1);
    const int currency = store().getTotalCurrency();
    // A copy, so the comparison below catches a change to any figure the record's equality covers.
    const auto figures = record();
    gc().UpdateTargetKilled(9);
    // Without this the failure test would do nothing anyway because a ball is at the foot, and the
    // check would prove little.
    gc().isGunLoaded = false;
    gc().CheckStatusOfGame();
    play.seconds(4.0f);
    EXPECT_EQ(analyticsCount("LevelUp"), 1) << "the win does not run again";
    EXPECT_EQ(analyticsCount("LevelFailed"), 0);
    EXPECT_EQ(store().getTotalCurrency(), currency);
    EXPECT_EQ(record(), figures);
    EXPECT_EQ(store().getCurrentLevel(), 2);

    gc().Reset();
    gc().UpdateTargetKilled(9);
    EXPECT_EQ(record().targetKilled, 0) << "nor after a reset";
}

TEST_F(LevelFlowTest, ABallOfAFinishedAttemptCountsForNothingInTheNext) {
    playLevel(1);
    // The direction runs from the kick's start point to the target, so the old ball really does
    // hit something after the replay.
    engine::Vector2 aim = firstTarget(1).transform().position().xy() - player().startPoint;
    football& stale = kickBall(aim);
    // The plain reference dangles once the ball is destroyed; the Ref can still be tested then.
    engine::Ref<football> staleRef(stale);
    play.frames(2);
    // Replayed at once: the same layout, a new attempt, the old ball still on its way.
    hud().replayLevel();
    play.seconds(2.0f);
    EXPECT_FALSE(staleRef) << "it reached the target and went";
    // The same target object is hit in the new attempt, so the controller must tell the attempts
    // apart by the ball, not by the target.
    EXPECT_EQ(record().targetKilled, 0);
    EXPECT_EQ(gc().gameStatus, State::GamePlay);
    EXPECT_EQ(gc().runningCoroutines(), 0u);
}

TEST_F(LevelFlowTest, ResetHidesAndRestoresTheLevelRemovesThePlayerAndClearsTheResults) {
    playLevel(1);
    // Held from before Reset, to show that the player object itself is destroyed and not merely
    // dropped by the controller.
    engine::Ref<PlayerFootball> spawned = gc().currentPlayer;
    gc().UpdateTargetKilled(5);
    gc().Reset();
    play.frames(1);
    EXPECT_FALSE(level(1).gameObject().activeSelf());
    EXPECT_FALSE(spawned);
    EXPECT_EQ(touch().currentPlayer.get(), nullptr);
    EXPECT_TRUE(iconNames().empty());
    EXPECT_EQ(hud().levelTxt->text, "");
    EXPECT_EQ(hud().jellyTxt->text, "");
    EXPECT_TRUE(hud().BulletOnWatchVideo->activeSelf());
    EXPECT_EQ(record().targetKilled, 0);
    EXPECT_EQ(record().rewardEearned, 0);
    // The single hit above completed level 1, and that state survives Reset, so code that runs
    // afterwards cannot take gameStatus as a sign of a fresh attempt.
    EXPECT_EQ(gc().gameStatus, State::Completed) << "Reset leaves the state alone";
}

// Layouts are numbered from 1 to kLevels. The test resets with the numbers just outside both ends,
// 0 and kLevels + 1, which have no layout to hide.
TEST_F(LevelFlowTest, ResetOutsideTheAuthoredRangeHidesNothing) {
    gc().randomLevel = 0;
    gc().Reset();
    gc().randomLevel = kLevels + 1;
    gc().Reset();
    for (const auto& level : gc().totalLevels) EXPECT_FALSE(level->gameObject().activeSelf());
}

}  // namespace
}  // namespace playtest

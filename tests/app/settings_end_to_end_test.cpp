// The player's settings and the pause in the real binary: settings kept from one run to the next,
// Esc in a level pausing with the ball held in place and Resume letting it go on, focus loss
// pausing without focus regain resuming, Esc on an open video closing it, the pause in the wait
// after a win (Retry and Home go ahead and keep the win) and focus loss on the level-failed
// screen holding its countdown.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

namespace fs = std::filesystem;

/// The output lines that start with `prefix`.
std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(prefix)) out.push_back(line);
    return out;
}

/// Level 1 played and won with its recorded kick, and the script 1.5 s into the 3 s wait after
/// the winning hit (the ball reaches the target a little over 1 s after the kick).
const char* kInTheWinWait =
    "frames 3\n"
    "tap MainMenu/MainPanel/Play\n"
    "wait 2.5\n"
    "press-world -2.013 -2.664\n"
    "wait 0.5\n"
    "release-world -2.013 -2.664\n"
    "wait 1.5\n"
    "expect GameController GameController.gameStatus == Completed\n";

class SettingsEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = freshDataDir(std::string("Settings") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    GameRun run(const std::string& script) {
        return runGame({"--data-dir", dataDir.string(), "--seed", "1"}, script);
    }
    fs::path dataDir;
};

TEST_F(SettingsEndToEnd, SettingsSurviveARestart) {
    auto first =
        run("frames 2\n"
            "tap MainMenu/MainPanel/Settings\n"
            "frames 1\n"
            "call GameSettings GameSettings.setMusicVolume 0.25\n"
            "call GameSettings GameSettings.setSfxVolume 0.5\n"
            "call GameSettings GameSettings.setFullscreen true\n"
            "call GameSettings GameSettings.setVsync false\n"
            "tap Settings/Card/General/HighContrastLine\n"
            "tap Settings/Card/General/ReducedMotion\n"
            "call GameSettings GameSettings.setUiScale 1.2\n"
            "frames 1\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto second =
        run("frames 2\n"
            "expect GameSettings GameSettings.musicVolume == 0.25\n"
            "expect GameSettings GameSettings.sfxVolume == 0.5\n"
            "expect GameSettings GameSettings.fullscreen == true\n"
            "expect GameSettings GameSettings.vsync == false\n"
            "expect GameSettings GameSettings.highContrastLine == true\n"
            "expect GameSettings GameSettings.reducedMotion == true\n"
            "expect GameSettings GameSettings.uiScale == 1.2\n");
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(linesStarting(second.err, "GameSettings: ").empty()) << second.err;
}

TEST_F(SettingsEndToEnd, EscPausesWithTheBallHeldAndResumeGoesOn) {
    auto game =
        run("frames 3\n"
            "tap MainMenu/MainPanel/Play\n"
            "press-world -2.013 -2.664\n"
            "wait 0.5\n"
            "release-world -2.013 -2.664\n"
            "wait 0.2\n"
            "key Escape down\n"
            "frames 1\n"
            "key Escape up\n"
            "expect PauseMenu PauseMenu.isPaused == true\n"
            "expect GameController GameController.gameStatus == GamePlay\n"
            "inspect football\n"
            "frames 120\n"
            "inspect football\n"
            "tap PauseMenu/Card/Buttons/Resume\n"
            "expect PauseMenu PauseMenu.isPaused == false\n"
            "frames 10\n"
            "inspect football\n");
    ASSERT_EQ(game.exitCode, 0) << game.err;
    const auto balls = linesStarting(game.out, "{");
    ASSERT_EQ(balls.size(), 3u) << game.out;
    EXPECT_EQ(balls[0], balls[1]) << "the ball moved while paused";
    EXPECT_NE(balls[1], balls[2]) << "the ball did not go on after Resume";
}

TEST_F(SettingsEndToEnd, FocusLossPausesAndFocusRegainDoesNotResume) {
    auto game =
        run("frames 3\n"
            "tap MainMenu/MainPanel/Play\n"
            "frames 5\n"
            "focus lost\n"
            "frames 1\n"
            "expect PauseMenu PauseMenu.isPaused == true\n"
            "focus gained\n"
            "frames 60\n"
            "expect PauseMenu PauseMenu.isPaused == true\n"
            "key Escape down\n"
            "frames 1\n"
            "key Escape up\n"
            "frames 1\n"
            "expect PauseMenu PauseMenu.isPaused == false\n");
    EXPECT_EQ(game.exitCode, 0) << game.err;
    EXPECT_NE(game.err.find("File Saved"), std::string::npos) << "focus loss still saves";
}

TEST_F(SettingsEndToEnd, EscOnAnOpenVideoClosesItForNothing) {
    auto game =
        run("frames 3\n"
            "tap MainMenu/MainPanel/Play\n"
            "wait 3\n"
            "tap \"HUD Canvas/HUD/BulletOnWatchVideo\"\n"
            "frames 1\n"
            "ads state\n"
            "key Escape down\n"
            "frames 1\n"
            "key Escape up\n"
            "frames 2\n"
            "ads state\n"
            "expect PauseMenu PauseMenu.isPaused == false\n"
            "expect GameController GameController.totalLoadingPlanet == 3\n");
    ASSERT_EQ(game.exitCode, 0) << game.err << game.out;
    const auto states = linesStarting(game.out, "{\"");
    ASSERT_GE(states.size(), 2u) << game.out;
    EXPECT_NE(states[states.size() - 2].find("\"overlay\":{\"id\""), std::string::npos) << game.out;
    EXPECT_NE(states.back().find("\"overlay\":null"), std::string::npos) << game.out;
}

struct WinWaitCase {
    const char* button;
    const char* after;  // what the script expects once the button went ahead
};

class PauseInTheWinWait : public SettingsEndToEnd,
                          public ::testing::WithParamInterface<WinWaitCase> {};

TEST_P(PauseInTheWinWait, EscPausesAndTheButtonGoesAheadAtOnceKeepingTheWin) {
    const WinWaitCase& c = GetParam();
    auto game = run(std::string(kInTheWinWait) +
                    "key Escape down\n"
                    "frames 1\n"
                    "key Escape up\n"
                    "frames 1\n"
                    "expect PauseMenu PauseMenu.isPaused == true\n"
                    "expect GameController GameController.gameStatus == Completed\n"
                    "tap PauseMenu/Card/Buttons/" +
                    c.button +
                    "\n"
                    "frames 1\n"
                    "expect PauseMenu PauseMenu.isPaused == false\n"
                    "call GameStore StoreManagement.GameStore.getCurrentLevel\n"
                    // Past the end of the wait: the win's screen never comes.
                    "wait 4\n"
                    "expect LevelComplete GameObject.activeSelf == false\n" +
                    c.after);
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_NE(game.out.find("{\"result\":2}\n"), std::string::npos) << "the next level is 2";
    const auto levelUps = linesStarting(game.err, "Analytics: {\"event\":\"LevelUp\"");
    EXPECT_EQ(levelUps.size(), 1u) << "the win is credited once\n" << game.err;
    // The win reached the disk: a fresh start goes on at level 2.
    auto next = run("frames 2\ncall GameStore StoreManagement.GameStore.getCurrentLevel\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find("{\"result\":2}\n"), std::string::npos) << next.out;
}

INSTANTIATE_TEST_SUITE_P(RetryAndHome, PauseInTheWinWait,
                         ::testing::Values(
                             // Retry starts a fresh attempt of the level just won.
                             WinWaitCase{
                                 "Retry",
                                 "expect GameController GameController.gameStatus == GamePlay\n"
                                 "expect \"HUD Canvas/HUD\" GameObject.activeSelf == true\n"},
                             WinWaitCase{"Home", "expect MainMenu CanvasGroup.alpha == 1\n"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(SettingsEndToEnd, FocusLossOnTheLevelFailedScreenHoldsItsCountdownUntilResume) {
    const std::string seconds = "LevelFailed/Card/SkipOffer/Timer/Seconds";
    auto game =
        run("frames 3\n"
            "tap MainMenu/MainPanel/Play\n"
            "wait 2.5\n"
            "call GameController GameController.LevelFailedClose\n"
            "wait 2.5\n"
            "wait 1\n"
            "expect LevelFailed LevelFailed.WatchVideoSkip == true\n"
            "focus lost\n"
            "frames 1\n"
            "expect PauseMenu PauseMenu.isPaused == true\n"
            "inspect " +
            seconds +
            "\n"
            "focus gained\n"
            "wait 10\n"
            "expect PauseMenu PauseMenu.isPaused == true\n"
            "expect LevelFailed LevelFailed.WatchVideoSkip == true\n"
            "inspect " +
            seconds +
            "\n"
            // The screen's own controls lead on from it, not the pause menu's.
            "expect PauseMenu/Card/Buttons/Retry Button.interactable == false\n"
            "expect PauseMenu/Card/Buttons/Home Button.interactable == false\n"
            // Esc resumes and is not also the screen's back key.
            "key Escape down\n"
            "frames 1\n"
            "key Escape up\n"
            "frames 1\n"
            "expect PauseMenu PauseMenu.isPaused == false\n"
            "expect LevelFailed GameObject.activeSelf == true\n"
            "expect LevelFailed LevelFailed.WatchVideoSkip == true\n"
            "wait 5\n"
            "expect LevelFailed LevelFailed.WatchVideoSkip == false\n"
            "expect LevelFailed/Card/Totals GameObject.activeSelf == true\n");
    ASSERT_EQ(game.exitCode, 0) << game.err;
    const auto timers = linesStarting(game.out, "{");
    ASSERT_EQ(timers.size(), 2u) << game.out;
    EXPECT_EQ(timers[0], timers[1]) << "the countdown ran on while paused";
}

}  // namespace

// The player's settings and the pause in the real binary: settings kept from one run to the next,
// Esc in a level pausing with the ball held in place and Resume letting it go on, focus loss
// pausing without focus regain resuming, and Esc on an open video closing it.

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

}  // namespace

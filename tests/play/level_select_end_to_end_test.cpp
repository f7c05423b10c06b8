// The level select and the level title through the real binary, headless, driven by scripts as a
// person plays: a tile tapped by its name plays its level, a locked tile cannot be played, an
// earlier level replayed and won keeps the saved level where it was and updates its stars, and
// the level's title shows at its start.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/run_game.h"
#include "level_replay.h"
#include "support/file_text.h"

namespace playtest {
namespace {

using test_support::fileText;

/// The number in the first `<tag>N</tag>` after `after` in the save file, or -1.
int saved(const std::filesystem::path& dataDir, const std::string& tag,
          const std::string& after = "") {
    std::string text = fileText(dataDir / "GameData" / "GameData.text");
    const std::size_t from = after.empty() ? 0 : text.find(after);
    if (from == std::string::npos) return -1;
    text = text.substr(from);
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("<" + tag + ">(-?[0-9]+)</" + tag + ">"))) return -1;
    return std::stoi(m[1]);
}

const LevelSolution& solutionFor(int level) {
    static const std::vector<LevelSolution> all = readSolutions(solutionsFile());
    for (const auto& s : all)
        if (s.level == level) return s;
    throw std::runtime_error("no recorded aim for level " + std::to_string(level));
}

/// The recorded kicks of `level` and the wait for the result, without starting the level.
std::string kicksOf(int level) {
    const std::string full = solutionScript(solutionFor(level));
    // The recording starts the level from the menu; here the level select has started it.
    return full.substr(full.find("press-world"));
}

std::string tileOf(int level) {
    char name[64];
    std::snprintf(name, sizeof name, "LevelSelect/Panel/Tiles/Level-%02d", level);
    return name;
}

std::vector<std::string> args(const std::filesystem::path& dataDir) {
    return {"--data-dir", dataDir.string(), "--seed", "1", "--size", "640x360"};
}

/// The saved level set from a script, as a save far ahead would have it.
std::string savedAt(int level) {
    return "frames 3\ncall GameStore GameStore.setCurrentLevel " + std::to_string(level) + "\n";
}

TEST(LevelSelectEndToEnd, ReplayOfAnEarlierLevelKeepsTheSavedLevelAndUpdatesItsStars) {
    auto dataDir = freshDataDir("levelselect-replay");
    // Level 2 replayed while the save is at level 20, won with par.
    GameRun won =
        runGame(args(dataDir), savedAt(20) +
                                   "tap MainMenu/MainPanel/Levels\n"
                                   // It opens on the saved level's chapter; level 2 is a page back.
                                   "tap LevelSelect/Previous\n"
                                   "expect " +
                                   tileOf(2) +
                                   " LevelTile.open == true\n"
                                   "expect " +
                                   tileOf(12) +
                                   " LevelTile.open == true\n"
                                   "tap " +
                                   tileOf(2) +
                                   "\n"
                                   "expect GameController GameController.replayLevel == 2\n" +
                                   kicksOf(2) +
                                   "expect GameController GameController.gameStatus == "
                                   "Completed\n"
                                   "expect LevelComplete LevelCompleted.myLevel == 2\n"
                                   "call GameStore GameStore.getCurrentLevel\n");
    ASSERT_EQ(won.exitCode, 0) << won.err;
    EXPECT_NE(won.out.find("{\"result\":20}"), std::string::npos) << won.out;
    EXPECT_EQ(saved(dataDir, "playLevel"), 20);
    EXPECT_EQ(saved(dataDir, "StarEarned", "<levelNumber>2</levelNumber>"), 3);
    const auto preferences = nlohmann::json::parse(fileText(dataDir / "preferences.json"));
    EXPECT_EQ(preferences.value("LevelBestStars2", 0), 3) << preferences.dump();
    EXPECT_GT(preferences.value("LevelBestXp2", 0), 0) << preferences.dump();

    // Later: the tile shows the best stars; a second win's next-level control (its operation: an
    // item offer may cover the button) returns to the saved level, which has not moved.
    GameRun next = runGame(args(dataDir),
                           "frames 3\ntap MainMenu/MainPanel/Levels\n"
                           "tap LevelSelect/Previous\n"
                           "expect " +
                               tileOf(2) +
                               " LevelTile.bestStars == 3\n"
                               "tap " +
                               tileOf(2) + "\n" + kicksOf(2) +
                               "wait 1\ncall LevelComplete LevelCompleted.NextLevel\n"
                               "frames 2\n"
                               "expect GameController GameController.replayLevel == 0\n"
                               "expect GameController GameController.thisLevelNumber "
                               "== 20\n"
                               "call GameStore GameStore.getCurrentLevel\n"
                               "expect GameController GameController.gameStatus == "
                               "GamePlay\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find("{\"result\":20}"), std::string::npos) << next.out;
    EXPECT_EQ(saved(dataDir, "playLevel"), 20);
    std::filesystem::remove_all(dataDir);
}

TEST(LevelSelectEndToEnd, ALockedTileCannotBePlayed) {
    auto dataDir = freshDataDir("levelselect-locked");
    const std::string open = savedAt(2) + "tap MainMenu/MainPanel/Levels\n";
    // By the operation the tile's click would run: refused, the select stays, no level starts.
    GameRun refused = runGame(args(dataDir), open + "expect " + tileOf(3) +
                                                 " LevelTile.open == false\n"
                                                 "call LevelSelect LevelSelect.PlayLevel 3\n"
                                                 "frames 2\n"
                                                 "expect GameController GameController.gameStatus "
                                                 "== MainMenu\n"
                                                 "expect " +
                                                 tileOf(2) + " LevelTile.open == true\n");
    ASSERT_EQ(refused.exitCode, 0) << refused.err;
    EXPECT_NE(refused.err.find("LevelSelect: level 3 is locked"), std::string::npos);
    // By a tap: the locked tile takes no click, so the tap itself fails.
    GameRun tapped = runGame(args(dataDir), open + "tap " + tileOf(3) + "\n");
    EXPECT_EQ(tapped.exitCode, 1) << tapped.err;
    EXPECT_NE(tapped.err.find("Level-03"), std::string::npos) << tapped.err;
    std::filesystem::remove_all(dataDir);
}

TEST(LevelSelectEndToEnd, ATappedTilePlaysItsLevelWithItsTitle) {
    auto dataDir = freshDataDir("levelselect-tap");
    GameRun run =
        runGame(args(dataDir), savedAt(5) +
                                   "tap MainMenu/MainPanel/Levels\n"
                                   "expect LevelSelect LevelSelect.page == 0\n"
                                   "tap " +
                                   tileOf(4) +
                                   "\n"
                                   "frames 2\n"
                                   "expect GameController GameController.randomLevel == 4\n"
                                   "expect GameController GameController.gameStatus == "
                                   "GamePlay\n"
                                   "expect LevelBanner/Title/Label Text.text contains \"Space "
                                   "4 \u2014 \"\n"
                                   "wait 1\n"
                                   "expect LevelBanner/Title CanvasGroup.alpha == 1\n"
                                   "wait 2\n"
                                   "expect LevelBanner/Title CanvasGroup.alpha == 0\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::filesystem::remove_all(dataDir);
}

TEST(LevelSelectEndToEnd, PlayStillPlaysTheSavedLevelAndTheFirstLevelTeachesTheKick) {
    auto dataDir = freshDataDir("levelselect-first");
    GameRun run = runGame(args(dataDir),
                          "frames 3\ntap MainMenu/MainPanel/Play\nframes 2\n"
                          "expect LevelBanner/Title/Label Text.text == \"Space 1 \u2014 First "
                          "Kick\"\n"
                          "expect GameController GameController.replayLevel == 0\n"
                          "inspect LevelBanner/KickHint\n" +
                              kicksOf(1) + "inspect LevelBanner/KickHint\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<bool> hintShown;
    for (std::string line; std::getline(lines, line);) {
        auto answer = nlohmann::json::parse(line, nullptr, false);
        if (answer.is_object() && answer.value("path", "") == "LevelBanner/KickHint")
            hintShown.push_back(answer.at("active").get<bool>());
    }
    // Shown from the start until the first kick.
    EXPECT_EQ(hintShown, (std::vector<bool>{true, false}));
    std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace playtest

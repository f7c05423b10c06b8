// The "All N levels done" screen through the real binary, headless: a save at the last level,
// that level won with its recorded kicks, and on to the next level: the screen shows the real
// number of levels and the stars won, Continue goes on with the replay of earlier levels, and it
// never shows again for the same number of levels.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/run_game.h"
#include "level_replay.h"
#include "play_world.h"
#include "support/file_text.h"

namespace playtest {
namespace {

const LevelSolution& solutionFor(int level) {
    static const std::vector<LevelSolution> all = readSolutions(solutionsFile());
    for (const auto& s : all)
        if (s.level == level) return s;
    throw std::runtime_error("no recorded aim for level " + std::to_string(level));
}

std::vector<std::string> args(const std::filesystem::path& dataDir) {
    return {"--data-dir", dataDir.string(), "--seed", "1", "--size", "640x360"};
}

TEST(AllLevelsDoneEndToEnd, ShownOnceAfterTheLastLevelThenTheReplayGoesOn) {
    const int last = static_cast<int>(authoredLevelNumbers().size());
    ASSERT_GE(last, 12);
    const std::string n = std::to_string(last);
    auto dataDir = freshDataDir("all-levels-done");
    // The recording plays the saved level from the main menu.
    GameRun won =
        runGame(args(dataDir), "frames 3\ncall GameStore GameStore.setCurrentLevel " + n + "\n" +
                                   solutionScript(solutionFor(last)) +
                                   "expect GameController GameController.gameStatus == Completed\n"
                                   "inspect AllLevelsDone\n"
                                   "wait 1\n"
                                   // Its operation: an item offer may cover the button.
                                   "call LevelComplete LevelCompleted.NextLevel\n"
                                   "frames 2\n"
                                   "inspect AllLevelsDone\n"
                                   "expect AllLevelsDone/Card/Title Text.text == \"All " +
                                   n +
                                   " levels done\"\n"
                                   "expect AllLevelsDone/Card/Stars/Count Text.text == \"3 of " +
                                   std::to_string(3 * last) +
                                   " stars\"\n"
                                   "expect GameController GameController.gameStatus != GamePlay\n"
                                   "tap AllLevelsDone/Card/Continue\n"
                                   "frames 2\n"
                                   "inspect AllLevelsDone\n"
                                   "expect GameController GameController.gameStatus == GamePlay\n"
                                   "expect GameController GameController.randomLevel < " +
                                   n +
                                   "\n"
                                   "call GameStore GameStore.getCurrentLevel\n");
    ASSERT_EQ(won.exitCode, 0) << won.err;
    EXPECT_NE(won.out.find("{\"result\":" + std::to_string(last + 1) + "}"), std::string::npos)
        << won.out;
    // Hidden, shown, hidden again.
    std::vector<bool> shown;
    std::istringstream lines(won.out);
    for (std::string line; std::getline(lines, line);) {
        auto answer = nlohmann::json::parse(line, nullptr, false);
        if (answer.is_object() && answer.value("path", "") == "AllLevelsDone")
            shown.push_back(answer.at("active").get<bool>());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    const auto preferences =
        nlohmann::json::parse(test_support::fileText(dataDir / "preferences.json"));
    EXPECT_EQ(preferences.value("AllLevelsDone", 0), last) << preferences.dump();

    // A later session past the last level: not due any more, from the next-level path or home.
    GameRun later = runGame(args(dataDir),
                            "frames 3\n"
                            "call AllLevelsDone AllLevelsDone.showIfDue true\n"
                            "call AllLevelsDone AllLevelsDone.showIfDue false\n"
                            "inspect AllLevelsDone\n");
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(later.out.find("{\"result\":true}"), std::string::npos) << later.out;
    EXPECT_NE(later.out.find("\"active\":false"), std::string::npos) << later.out;
    std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace playtest

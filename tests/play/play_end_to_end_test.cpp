// The real binary, headless, driven by automation scripts as a person would play: level 1 won
// and lost from the menu, and every authored level won by its recorded aim, also a quarter
// degree off either way.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/run_game.h"
#include "level_replay.h"
#include "play_world.h"
#include "support/file_text.h"

namespace playtest {
namespace {

using test_support::fileText;

/// The analytics events of a run, in order.
std::vector<nlohmann::json> analytics(const std::filesystem::path& dataDir) {
    std::vector<nlohmann::json> out;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

/// The number in `<tag>N</tag>` of the save file, or -1.
int saved(const std::filesystem::path& dataDir, const std::string& tag) {
    std::smatch m;
    std::string text = fileText(dataDir / "GameData" / "GameData.text");
    if (!std::regex_search(text, m, std::regex("<" + tag + ">(-?[0-9]+)</" + tag + ">"))) return -1;
    return std::stoi(m[1]);
}

const LevelSolution& solutionFor(int level) {
    static const std::vector<LevelSolution> all = readSolutions(solutionsFile());
    for (const auto& s : all)
        if (s.level == level) return s;
    throw std::runtime_error("no recorded aim for level " + std::to_string(level) + " in " +
                             solutionsFile().string());
}

std::vector<std::string> args(const std::filesystem::path& dataDir) {
    // A small frame keeps the software drawing quick; the play is the same at any size.
    return {"--data-dir", dataDir.string(), "--seed", "1", "--size", "640x360"};
}

TEST(PlayEndToEnd, Level1PlayedFromTheMenuToAWin) {
    auto dataDir = freshDataDir("play-win");
    std::string script = solutionScript(solutionFor(1)) +
                         "expect GameController GameController.gameStatus == Completed\n"
                         "inspect GameController\n";
    GameRun run = runGame(args(dataDir), script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    auto events = analytics(dataDir);
    ASSERT_FALSE(events.empty());
    int levelUps = 0;
    for (const auto& e : events) {
        if (e["event"] != "LevelUp") continue;
        ++levelUps;
        EXPECT_EQ(e["parameters"]["Level"], 1);
    }
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(saved(dataDir, "playLevel"), 2);

    // The controller's record of the won attempt: each hit paid at once, the total once more.
    auto inspected = nlohmann::json::parse(run.out.substr(run.out.rfind("{\"active\"")));
    const auto& record = inspected["components"][0]["fields"]["currentLevelData"];
    const int reward = record["rewardEearned"].get<int>();
    EXPECT_GE(reward, 5);
    EXPECT_LE(reward, 14);
    EXPECT_EQ(record["targetKilled"], 1);
    EXPECT_EQ(saved(dataDir, "totalCurrency"), 2 * reward);
}

TEST(PlayEndToEnd, Level1LostWhenTheLastBallEndsTwoSecondsBeforeTheFailure) {
    auto dataDir = freshDataDir("play-loss");
    // Three kicks into the left border, close behind the player.
    std::string script =
        "frames 2\n"
        "tap MainMenu/MainPanel/Play\n";
    for (int i = 0; i < 3; ++i)
        script += "press-world -7 -1.85\nwait 0.5\nrelease-world -7 -1.85\nwait 1\n";
    script +=
        "expect \"HUD Canvas/HUD\" GameObject.activeSelf == true\n"
        "wait 1.5\n"
        "expect \"HUD Canvas/HUD\" GameObject.activeSelf == false\n"
        "expect GameController GameController.gameStatus == GamePlay\n";
    GameRun run = runGame(args(dataDir), script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    auto events = analytics(dataDir);
    std::vector<nlohmann::json> failed;
    for (const auto& e : events)
        if (e["event"] == "LevelFailed") failed.push_back(e);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["parameters"]["Level"], 1);
    // The last release is 2 + 2 frames, then 3 holds of 0.5 s and 2 waits of 1 s in. The ball
    // leaves the spot 0.6 units in front of the player and ends when its trigger (0.45 wide)
    // reaches the left border: 2.27 units at 9 units/s. The failure comes 2 s after that end.
    const double lastRelease = 4.0 / 60.0 + 3 * 0.5 + 2 * 1.0;
    const double ballEnd = lastRelease + 1.0 / 60.0 + (7.625 - 4.9 - 0.45) / 9.0;
    const double at = failed[0]["time"].get<double>();
    EXPECT_GE(at, ballEnd + 2.0 - 1e-3);
    EXPECT_LE(at, ballEnd + 2.0 + 3.0 / 60.0);
    EXPECT_EQ(saved(dataDir, "playLevel"), 1) << "nothing is saved for a lost level";
}

struct AimCase {
    int level;
    float nudgeDeg;
};

class RecordedAim : public ::testing::TestWithParam<AimCase> {};

TEST_P(RecordedAim, WinsTheLevel) {
    const AimCase& c = GetParam();
    auto dataDir = freshDataDir("play-aim-" + std::to_string(c.level));
    const LevelSolution& solution = solutionFor(c.level);
    std::string script =
        solutionScript(solution, c.nudgeDeg) +
        "expect GameController GameController.randomLevel == " + std::to_string(c.level) +
        "\n"
        "expect GameController GameController.gameStatus == Completed\n";
    GameRun run = runGame(args(dataDir), script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(saved(dataDir, "playLevel"), c.level + 1);
}

std::vector<AimCase> aimCases() {
    std::vector<AimCase> out;
    for (int level : authoredLevelNumbers())
        for (float nudge : {0.0f, 0.25f, -0.25f}) out.push_back({level, nudge});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RecordedAim, ::testing::ValuesIn(aimCases()),
                         [](const auto& info) {
                             const AimCase& c = info.param;
                             std::string nudge = c.nudgeDeg == 0.0f  ? "AsRecorded"
                                                 : c.nudgeDeg > 0.0f ? "QuarterDegreeLeft"
                                                                     : "QuarterDegreeRight";
                             return "Level" + std::to_string(c.level) + nudge;
                         });

TEST(PlayEndToEnd, EveryAuthoredLevelHasARecordedAim) {
    std::vector<LevelSolution> all = readSolutions(solutionsFile());
    std::set<int> levels;
    for (const auto& s : all) {
        levels.insert(s.level);
        EXPECT_FALSE(s.shots.empty()) << "level " << s.level;
    }
    ASSERT_FALSE(authoredLevelNumbers().empty());
    for (int level : authoredLevelNumbers())
        EXPECT_TRUE(levels.count(level)) << "level " << level << " has no recorded aim";
}

}  // namespace
}  // namespace playtest

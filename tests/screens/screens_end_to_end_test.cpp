// The menu and the result screens in the real binary, headless, driven by scripts as QA drives
// them: a first start, play, a won level and the next one, a lost level skipped by a video.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "run_game.h"
#include "store/save_codec.h"

namespace {

// Runs the game as a separate process on a script of taps, waits and expectations, then checks
// what it left behind. The script's own expectations count through the exit code, and a failure
// prints the process's error output. After the run the fixture reads the save and the analytics
// log from the data directory, so these show what reached the disk rather than what was in memory.
// Each test gets its own directory, and the runs share one seed and window size.
class ScreensEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named after the running test, so tests do not read each other's saves or logs.
        dataDir = freshDataDir(std::string("screens-") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::vector<std::string> args() const {
        return {"--data-dir", dataDir.string(), "--seed", "5", "--size", "640x360"};
    }
    // A file that cannot be opened gives an empty string, not an error; analytics() then returns
    // an empty list.
    std::string file(const std::string& name) const {
        std::ifstream in(dataDir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    StoreManagement::StoreData saved() const {
        auto record = StoreManagement::readSaveXml(file("GameData/GameData.text"));
        // Throws because the ASSERT macros cannot be used in a function that returns a value.
        // GoogleTest reports the exception as a failure of the running test.
        if (!record) throw std::runtime_error(record.error());
        return *record;
    }
    std::vector<nlohmann::json> analytics() const {
        std::vector<nlohmann::json> out;
        std::istringstream in(file("analytics.jsonl"));
        // The log holds one JSON object per line; a line that does not parse throws and fails the
        // test.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::filesystem::path dataDir;
};

TEST_F(ScreensEndToEnd, AFreshStartOpensTheMainMenuAndPlayStartsLevelOne) {
    auto run = runGame(args(),
                       "frames 5\n"
                       "expect MainMenu CanvasGroup.alpha == 1\n"
                       "expect \"HUD Canvas\" CanvasGroup.alpha == 0\n"
                       "expect MainMenu/MainPanel/LevelPill/Label Text.text == \"Space 1\"\n"
                       "expect MainMenu/MainPanel/CostumeCard/Name Text.text == Astro\n"
                       "expect MainMenu UIManager.canPlayGame == true\n"
                       "tap MainMenu/MainPanel/Play\n"
                       "expect GameController GameController.gameStatus == GamePlay\n"
                       "expect \"HUD Canvas\" CanvasGroup.alpha == 1\n"
                       "expect MainMenu CanvasGroup.alpha == 0\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

/// Level 1's target in world units, read from its map: (px - 512) / 64, (288 - py) / 64.
std::pair<float, float> levelOneTarget() {
    // Map pixels have y pointing down, world units have it pointing up, hence the swapped
    // subtraction. A point at (640, 160) becomes (128 / 64, 128 / 64) = (2, 2).
    std::ifstream in(std::string(ORBITKICK_SOURCE_DIR) + "/assets/levels/level-01.tmj");
    nlohmann::json map = nlohmann::json::parse(in);
    // Takes the first object whose class starts with "Target", using its type where it has no
    // class. Layers without objects count as empty.
    for (const auto& layer : map["layers"])
        for (const auto& object : layer.value("objects", nlohmann::json::array()))
            if (object.value("class", object.value("type", "")).rfind("Target", 0) == 0)
                return {(object["x"].get<float>() - 512.0f) / 64.0f,
                        (288.0f - object["y"].get<float>()) / 64.0f};
    throw std::runtime_error("level 1 has no target");
}

TEST_F(ScreensEndToEnd, AWonLevelShowsItsStarsAndNextLeadsToLevelTwo) {
    // Level 1 is a straight kick: hold the finger on the target, let go.
    auto [x, y] = levelOneTarget();
    // One string serves both press and release, so the finger lets go exactly where it was held.
    std::string at = std::to_string(x) + " " + std::to_string(y);
    // The waits follow the screen's timing and add up from the release: completed by 2.5 s, the
    // first star by 5.7 s, the second by 6.8 s and the offer by 11.8 s. Shortening one moves the
    // checks after it.
    auto run = runGame(args(),
                       "frames 5\n"
                       "tap MainMenu/MainPanel/Play\n"
                       "wait 0.5\n"
                       "press-world " +
                           at +
                           "\n"
                           "wait 0.6\n"
                           "release-world " +
                           at +
                           "\n"
                           "wait 2.5\n"
                           "expect GameController GameController.gameStatus == Completed\n"
                           "wait 3.2\n"
                           "expect LevelComplete GameObject.active == true\n"
                           "expect LevelComplete/Card/Stars/Star0/Full GameObject.active == true\n"
                           "wait 1.1\n"
                           "expect LevelComplete LevelCompleted.stars >= 1\n"
                           "expect LevelComplete/Card/Stars/Star1/Full GameObject.active == true\n"
                           "wait 5\n"
                           "expect LevelComplete/Card/Offer GameObject.active == true\n"
                           "tap LevelComplete/Card/Offer/Decline\n"
                           "expect LevelComplete/Card/Totals GameObject.active == true\n"
                           "tap LevelComplete/Card/Totals/Buttons/Next\n"
                           "expect LevelComplete GameObject.active == false\n"
                           "expect GameController GameController.thisLevelNumber == 2\n"
                           "expect GameController GameController.gameStatus == GamePlay\n");
    // Stops here on failure, since the save and log of a broken run would only add misleading
    // errors.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(saved().playLevel, 2);
    // Other events may surround the one wanted, so any match will do. The name is tested first,
    // which keeps the parameters of unrelated events from being looked up.
    bool levelUp = false;
    for (const auto& event : analytics())
        levelUp |= event["event"] == "LevelUp" && event["parameters"]["Level"] == 1;
    EXPECT_TRUE(levelUp);
}

/// Level 1 lost for real: its three shots kicked straight up into the top border.
std::string loseLevelOne() {
    // Callers append their own lines to this script, so each piece ends with a line break.
    std::string script = "frames 5\ntap MainMenu/MainPanel/Play\nwait 2\n";
    // One round takes 0.6 s of holding and 2.5 s of flight, 3.1 s in all, which lets a shot end
    // before the next begins.
    for (int shot = 0; shot < 3; ++shot)
        script += "press-world -5.5 4\nwait 0.6\nrelease-world -5.5 4\nwait 2.5\n";
    // The failure wait, then the screen.
    return script + "wait 2.5\n";
}

TEST_F(ScreensEndToEnd, ALostLevelIsSkippedByWatchingTheVideoToTheEnd) {
    // The waits in loseLevelOne() have to end inside the offer's five seconds: too short and the
    // screen is not open yet, too long and the Skip button is gone.
    auto run = runGame(args(), loseLevelOne() +
                                   "expect LevelFailed GameObject.active == true\n"
                                   "expect LevelFailed/Card/SkipOffer GameObject.active == true\n"
                                   "expect LevelFailed LevelFailed.WatchVideoSkip == true\n"
                                   "expect LevelFailed LevelFailed.t > 2\n"
                                   "tap LevelFailed/Card/SkipOffer/Skip\n"
                                   "ads finish\n"
                                   "frames 3\n"
                                   "expect LevelFailed GameObject.active == false\n"
                                   "expect GameController GameController.thisLevelNumber == 2\n"
                                   "expect GameController GameController.gameStatus == GamePlay\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(saved().playLevel, 2);
    // Counted rather than searched for, so that an event written twice fails too. Without the
    // count, a log with no such event would pass, as the check in the loop would not run.
    int skipped = 0;
    for (const auto& event : analytics())
        if (event["event"] == "LevelSkipped") {
            ++skipped;
            EXPECT_EQ(event["parameters"]["Level"], 1);
        }
    EXPECT_EQ(skipped, 1);
}

TEST_F(ScreensEndToEnd, AfterAnEarlyCloseTheFailedScreenOffersReplayAndHome) {
    // Home must lead to a menu that still says Space 1: an unfinished video grants no skip.
    auto run =
        runGame(args(), loseLevelOne() +
                            "tap LevelFailed/Card/SkipOffer/Skip\n"
                            "ads close\n"
                            "frames 3\n"
                            "expect LevelFailed/Card/Totals GameObject.active == true\n"
                            "tap LevelFailed/Card/Totals/Buttons/Home\n"
                            "expect MainMenu CanvasGroup.alpha == 1\n"
                            "expect MainMenu/MainPanel/LevelPill/Label Text.text == \"Space 1\"\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(ScreensEndToEnd, TheMenusCandiesVideoPaysTheShownAmountAndIsRecorded) {
    // The two inspect commands print the offered amount before the video and the balance after it;
    // the wait gives the video time to load.
    auto run = runGame(args(),
                       "frames 5\n"
                       "wait 1.5\n"
                       "expect MainMenu UIManager.videoReaady == true\n"
                       "inspect MainMenu/MainPanel/WatchVideoCandy/Amount\n"
                       "tap MainMenu/MainPanel/WatchVideoCandy\n"
                       "ads finish\n"
                       "frames 3\n"
                       "inspect MainMenu/MainPanel/CandyPill/Amount\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> lines;
    std::istringstream out(run.out);
    // Output lines that do not start with a brace are passed over, leaving the inspected objects.
    for (std::string line; std::getline(out, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
    // Returns the text of the first Text component, or an empty string if there is none, on which
    // std::stoi below throws.
    auto labelText = [](const nlohmann::json& inspected) {
        for (const auto& c : inspected["components"])
            if (c["type"] == "Text") return c["fields"]["text"].get<std::string>();
        return std::string();
    };
    // Needed before the index below: with fewer than two lines, size() - 2 would wrap round to a
    // huge number.
    ASSERT_GE(lines.size(), 2u);
    // The offer is the last line but one, the balance the last. With a fresh save starting at
    // nothing, an offer of 27 must give a counter and a saved total of 27.
    const std::string offered = labelText(lines[lines.size() - 2]);
    const int amount = std::stoi(offered);
    EXPECT_GE(amount, 10);
    EXPECT_LE(amount, 49);
    EXPECT_EQ(labelText(lines.back()), offered) << "the counter shows the new balance";
    EXPECT_EQ(saved().totalCurrency, amount);
    int rewards = 0;
    for (const auto& event : analytics())
        if (event["event"] == "WatchVideoReward") {
            ++rewards;
            EXPECT_TRUE(event["parameters"].empty());
        }
    EXPECT_EQ(rewards, 1);
}

}  // namespace

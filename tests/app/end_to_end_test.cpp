// The real binary, headless, driven by scripts as QA and level designers drive it.

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "run_game.h"
#include "support/temp_folder.h"

namespace {

class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = freshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::vector<std::string> args(std::vector<std::string> extra = {}) {
        std::vector<std::string> out = {"--data-dir", dataDir.string(), "--seed", "7"};
        out.insert(out.end(), extra.begin(), extra.end());
        return out;
    }
    std::filesystem::path dataDir;
};

TEST_F(EndToEnd, InspectPrintsRegisteredFieldsAsOneJsonLine) {
    auto run = runGame(args(), "frames 2\ninspect \"Main Camera\"\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto line = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
    EXPECT_EQ(line["path"], "Main Camera");
    EXPECT_EQ(line["tag"], "MainCamera");
    EXPECT_FLOAT_EQ(line["position"][2].get<float>(), -10.0f);
}

TEST_F(EndToEnd, TheGameSceneHoldsTheDialogManagerWithItsCanvasAndBothTemplates) {
    auto run = runGame(args(),
                       "frames 2\n"
                       "expect DialogueManager DialogueManager.canvasObj == "
                       "DialogueManager/DialogCanvas\n"
                       "expect DialogueManager DialogueManager.dialogueBoxTemplate == "
                       "DialogueManager/Templates/DialogueBox\n"
                       "expect DialogueManager DialogueManager.loadingTemplate == "
                       "DialogueManager/Templates/Loading\n"
                       "find Loading\n"
                       "call DialogueManager Brindle.Dialueges.DialogueManager.ShowDialogueBox "
                       "\"Hello\"\n"
                       "frames 1\n"
                       "find DialogueBox\n");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("\"paths\":[\"DialogueManager/Templates/Loading\"]"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"DialogueManager/DialogCanvas/DialogueBox\""), std::string::npos)
        << "a box opens under the canvas\n"
        << run.out;
}

TEST_F(EndToEnd, FailedExpectationExitsOneAndNamesTheLine) {
    auto run =
        runGame(args(), "frames 1\n# a comment\nexpect \"Main Camera\" GameObject.tag == Player\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(":3: expect"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("MainCamera"), std::string::npos) << run.err;
}

TEST_F(EndToEnd, MalformedScriptsExitTwoBeforeRunningAnything) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nfly 3\n", ":3: unknown command 'fly'"},
        {"frames x\n", ":2: 'frames' expects a number"},
        {"press 10\n", ":2: 'press' takes 2 argument(s), got 1"},
        {"key Space sideways\n", ":2: 'key' expects down or up"},
        {"inspect \"Main Camera\n", ":2: unclosed double quote"},
        {"expect A B.c ~ 3\n", ":2: unknown comparison '~'"},
        {"wait nan\n", ":2: 'wait' expects seconds of zero or more, got 'nan'"},
        {"wait inf\n", ":2: 'wait' expects seconds of zero or more, got 'inf'"},
        {"wait -5\n", ":2: 'wait' expects seconds of zero or more, got '-5'"},
        {"frames 12345678901234567890123\n", ":2: 'frames' expects a whole count"},
        {"frames 1.5\n", ":2: 'frames' expects a whole count"},
        {"frames -1\n", ":2: 'frames' expects a whole count"},
    };
    for (const auto& c : cases) {
        auto run = runGame(args(), std::string("screenshot ") + (dataDir / "never.png").string() +
                                       "\n" + c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << " -> " << run.err;
        EXPECT_FALSE(std::filesystem::exists(dataDir / "never.png"))
            << "nothing runs before the whole script parsed";
    }
}

TEST_F(EndToEnd, CommandThatCannotRunExitsOne) {
    auto run = runGame(args(), "call Nowhere Thing.Do\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(":1: call: no object at 'Nowhere'"), std::string::npos) << run.err;
}

TEST_F(EndToEnd, ScreenshotThatCannotBeWrittenExitsOne) {
    // A full disk takes the open and fails the write: it must not pass for a saved picture.
    auto run = runGame(args(), "frames 2\nscreenshot /dev/full\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(":2: screenshot: cannot save '/dev/full'"), std::string::npos)
        << run.err;
}

TEST_F(EndToEnd, ScreenshotHasTheRequestedSize) {
    auto file = dataDir / "shot.png";
    auto run = runGame(args({"--size", "640x360"}), "frames 2\nscreenshot " + file.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    SDL_Surface* image = IMG_Load(file.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 360);
    SDL_FreeSurface(image);
}

TEST_F(EndToEnd, SameSeedAndScriptGiveTheSameOutput) {
    const std::string script =
        "frames 30\ninspect \"Main Camera\"\nfind Transform\nwait 0.5\ninspect \"Main Camera\"\n";
    auto first = runGame(args(), script);
    auto second = runGame(args(), script);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_FALSE(first.out.empty());
}

TEST_F(EndToEnd, MalformedCommandLineExitsTwoAndChangesNothingSaved) {
    // A first run writes the save; every malformed start after it must leave it as it is.
    ASSERT_EQ(runGame(args(), "frames 2\n").exitCode, 0);
    auto save = dataDir / "GameData" / "GameData.text";
    ASSERT_TRUE(std::filesystem::exists(save));
    auto before = std::filesystem::last_write_time(save);
    auto aFile = dataDir / "not-a-folder";
    std::ofstream(aFile) << "x";
    auto aFolder = dataDir / "a-folder";
    std::filesystem::create_directories(aFolder);
    const std::string dir = dataDir.string();

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--headless", "--data-dir", dir, "--frames", "-1"}, "--frames: expected a whole number"},
        {{"--headless", "--data-dir", dir, "--frames", "0"}, "--frames: expected a whole number"},
        {{"--headless", "--data-dir", dir, "--frames", "18446744073709551616"},
         "--frames: expected a whole number from 1 to 18446744073709551615"},
        {{"--headless", "--data-dir", dir, "--seed", "18446744073709551616"},
         "--seed: expected a whole number"},
        {{"--headless", "--data-dir", dir, "--seed", "-3"}, "--seed: expected a whole number"},
        {{"--headless", "--data-dir", dir, "--seed", "12abc"}, "--seed: expected a whole number"},
        {{"--headless", "--data-dir", "", "--frames", "1"}, "--data-dir: needs a folder"},
        {{"--headless", "--data-dir", aFile.string(), "--frames", "1"}, "is not a folder"},
        {{"--headless", "--data-dir", dir, "--size", "0x0"}, "--size: each side must be"},
        {{"--headless", "--data-dir", dir, "--size", "-1x5"}, "--size: each side must be"},
        {{"--headless", "--data-dir", dir, "--size", "99999999999x720"}, "--size: expected WxH"},
        {{"--headless", "--data-dir", dir, "--scene", "../x"}, "unknown scene '../x'"},
        {{"--headless", "--data-dir", dir, "--script", aFolder.string()},
         "cannot read script " + aFolder.string() + ": it is a folder"},
        {{"--headless", "--data-dir", dir, "--script", (dataDir / "missing.txt").string()},
         "cannot read script"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += "'" + a + "' ";
        auto run = runBinary(c.args);
        EXPECT_EQ(run.exitCode, 2) << shown << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << shown << "-> " << run.err;
        EXPECT_EQ(std::filesystem::last_write_time(save), before) << shown;
    }
}

TEST_F(EndToEnd, UnknownSceneExitsTwoWithOneLine) {
    auto run = runGame(args({"--scene", "../../etc/passwd"}), "frames 1\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unknown scene '../../etc/passwd'"), std::string::npos) << run.err;
}

/// An asset folder in front of the build's for one test, holding a copy of the shipped level
/// maps that a test may add to or break.
class ExtraLevelFolder {
  public:
    ExtraLevelFolder() {
        const char* assets = std::getenv("ORBITKICK_ASSETS");
        saved_ = assets ? assets : "";
        std::filesystem::create_directories(root_ / "levels");
        const auto shipped = std::filesystem::path(ORBITKICK_SOURCE_DIR) / "assets" / "levels";
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            std::filesystem::copy_file(entry.path(), root_ / "levels" / entry.path().filename());
        // The game run by runGame inherits the environment.
        setenv("ORBITKICK_ASSETS", (root_.string() + ":" + saved_).c_str(), 1);
    }
    ~ExtraLevelFolder() { setenv("ORBITKICK_ASSETS", saved_.c_str(), 1); }
    std::filesystem::path levels() const { return root_ / "levels"; }

  private:
    std::string saved_;
    test_support::TempFolder temp_{"orbitkick-e2e-levels"};
    std::filesystem::path root_ = temp_.path();
};

TEST_F(EndToEnd, EveryLevelMapHasItsOwnSceneMadeFromTheMap) {
    ExtraLevelFolder folder;
    std::filesystem::copy_file(folder.levels() / "level-01.tmj", folder.levels() / "level-13.tmj");
    for (const char* level : {"level-03", "level-13"}) {
        auto run =
            runGame(args({"--scene", level}), std::string("frames 1\nexpect Levels/") + level +
                                                  " GameObject.activeSelf == true\n");
        EXPECT_EQ(run.exitCode, 0) << level << ": " << run.err;
    }
    auto unknown = runGame(args({"--scene", "level-14"}), "frames 1\n");
    EXPECT_EQ(unknown.exitCode, 2) << "no map, no scene";
}

TEST_F(EndToEnd, ABrokenLevelMapStopsTheGameAtStartWithOneLineNamingIt) {
    ExtraLevelFolder folder;
    const auto broken = folder.levels() / "level-05.tmj";
    std::ofstream(broken, std::ios::trunc) << "{\"type\": \"map\",";
    auto run = runGame(args(), "frames 1\n");
    EXPECT_EQ(run.exitCode, 2);
    const std::string expected = "orbitkick: " + broken.string() + ": not valid JSON";
    EXPECT_EQ(run.err.rfind(expected, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

}  // namespace

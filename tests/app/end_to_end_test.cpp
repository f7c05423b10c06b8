// The real binary, headless, driven by scripts as QA and level designers drive it.

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "run_game.h"
#include "support/file_text.h"
#include "support/temp_folder.h"

namespace {

// Gives each test a data folder named after it, so saves from one test do not reach another. Runs
// within one test share the folder, and several tests rely on that to check what a later run does
// with an earlier save.
class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = freshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // The seed is fixed so that runs can be repeated. Extra arguments go after the common ones.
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
    // Only the text up to the first line break is parsed, so the test fails if the object is
    // spread over several lines.
    auto line = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
    EXPECT_EQ(line["path"], "Main Camera");
    EXPECT_EQ(line["tag"], "MainCamera");
    EXPECT_FLOAT_EQ(line["position"][2].get<float>(), -10.0f);
}

TEST_F(EndToEnd, TheGameSceneHoldsTheDialogManagerWithItsCanvasAndBothTemplates) {
    // The find for Loading runs before any dialog is shown and must list the template alone. The
    // find for DialogueBox comes a frame after the call and must also list a box under the canvas,
    // beside the template's own path.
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
    // The comment line counts: the failing expect is the third line of the script, though only the
    // second command. The message must also give the value that was found, MainCamera.
    EXPECT_NE(run.err.find(":3: expect"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("MainCamera"), std::string::npos) << run.err;
}

TEST_F(EndToEnd, MalformedScriptsExitTwoBeforeRunningAnything) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Messages say :2: for a case's first line because a screenshot command is put in front of
    // every script; the first case goes wrong on its own second line and so reports :3:. The waits
    // nan, inf and -5 are turned away by range, while frames takes whole counts only.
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
        // The screenshot comes first and is valid by itself. If commands ran as they were read,
        // never.png would exist by the time the bad line was found.
        auto run = runGame(args(), std::string("screenshot ") + (dataDir / "never.png").string() +
                                       "\n" + c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << " -> " << run.err;
        EXPECT_FALSE(std::filesystem::exists(dataDir / "never.png"))
            << "nothing runs before the whole script parsed";
    }
}

// This script is well formed, so it gets past parsing and fails while running. That is exit code
// 1, as for a failed expectation, where a script that cannot be parsed gives 2.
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
    // Both runs use the same data folder, so the second starts from what the first one saved. The
    // output must match all the same, so the saved state may not leak into it. The final check
    // rules out two empty outputs that agree.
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
    // The write time is kept rather than the content, so even a rewrite with identical bytes would
    // be noticed.
    auto before = std::filesystem::last_write_time(save);
    auto aFile = dataDir / "not-a-folder";
    std::ofstream(aFile) << "x";
    auto aFolder = dataDir / "a-folder";
    std::filesystem::create_directories(aFolder);
    const std::string dir = dataDir.string();

    // args is the complete command line for runBinary; args() of the fixture is not used, since
    // its own --data-dir and --seed would get in the way of the bad ones.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The number 18446744073709551616 is 2 to the power 64, one more than the largest value that
    // 64 bits hold, so a parser that wraps round would read it as 0. The value 12abc catches one
    // that stops at the first letter, and 0x0 has the right form but sides that are too small,
    // unlike 99999999999x720, which is not accepted as a size at all.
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
        // Each argument is quoted so that an empty one, as in the --data-dir case, can still be
        // seen in a failure message.
        for (const auto& a : c.args) shown += "'" + a + "' ";
        auto run = runBinary(c.args);
        EXPECT_EQ(run.exitCode, 2) << shown << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << shown << "-> " << run.err;
        EXPECT_EQ(std::filesystem::last_write_time(save), before) << shown;
    }
}

TEST_F(EndToEnd, UnknownSceneExitsTwoWithOneLine) {
    // A scene is asked for by name, and a path in its place is answered like any other unknown
    // name, with the same exit code as a malformed command line.
    auto run = runGame(args({"--scene", "../../etc/passwd"}), "frames 1\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unknown scene '../../etc/passwd'"), std::string::npos) << run.err;
}

/// An asset folder in front of the build's for one test, holding a copy of the shipped level
/// maps that a test may add to or break.
class ExtraLevelFolder {
  public:
    // Copies the shipped maps and puts the copy's root before the saved ORBITKICK_ASSETS, joined
    // by a colon. The variable belongs to the test process, so the object has to outlive every
    // runGame call that should see the folder.
    ExtraLevelFolder() {
        const char* assets = std::getenv("ORBITKICK_ASSETS");
        // getenv gives null for an unset variable, and a std::string cannot be built from null.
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
    // temp_ must stay declared before root_: members are initialised in order of declaration, and
    // root_ takes its path from temp_.
    test_support::TempFolder temp_{"orbitkick-e2e-levels"};
    std::filesystem::path root_ = temp_.path();
};

TEST_F(EndToEnd, EveryLevelMapHasItsOwnSceneMadeFromTheMap) {
    ExtraLevelFolder folder;
    // The next number after the shipped maps, and the one after it, which has no map.
    int shipped = 0;
    // The count serves as the last level number, which holds as long as the shipped maps are
    // numbered from 1 without gaps.
    for (const auto& entry : std::filesystem::directory_iterator(folder.levels()))
        shipped += entry.path().extension() == ".tmj" ? 1 : 0;
    // Pads to two digits, the way the map files are named: 3 gives level-03 and 10 gives level-10.
    auto sceneName = [](int number) {
        return std::string(number < 10 ? "level-0" : "level-") + std::to_string(number);
    };
    const std::string added = sceneName(shipped + 1);
    // The added map is a plain copy of level 1 under a new name. Its scene must be found under
    // Levels/ by that name, so the name comes from the file and not from the map's content.
    std::filesystem::copy_file(folder.levels() / "level-01.tmj",
                               folder.levels() / (added + ".tmj"));
    for (const std::string& level : {std::string("level-03"), added}) {
        auto run =
            runGame(args({"--scene", level}), std::string("frames 1\nexpect Levels/") + level +
                                                  " GameObject.activeSelf == true\n");
        EXPECT_EQ(run.exitCode, 0) << level << ": " << run.err;
    }
    auto unknown = runGame(args({"--scene", sceneName(shipped + 2)}), "frames 1\n");
    EXPECT_EQ(unknown.exitCode, 2) << "no map, no scene";
}

TEST_F(EndToEnd, ABrokenLevelMapStopsTheGameAtStartWithOneLineNamingIt) {
    ExtraLevelFolder folder;
    const auto broken = folder.levels() / "level-05.tmj";
    // The JSON is cut off inside the object. No --scene is given below, so the broken map must
    // stop the game even though the test never asks for level 5.
    std::ofstream(broken, std::ios::trunc) << "{\"type\": \"map\",";
    auto run = runGame(args(), "frames 1\n");
    EXPECT_EQ(run.exitCode, 2);
    const std::string expected = "orbitkick: " + broken.string() + ": not valid JSON";
    EXPECT_EQ(run.err.rfind(expected, 0), 0u) << run.err;
    // The only line break must be the last character. With empty output both sides would be npos
    // and agree, so it is the check of the beginning above that catches a silent failure.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

/// Asset folders made for one test in front of the build's (or, `alone`, instead of them),
/// holding copies of the shipped level maps and scenes that a test may break.
class AssetsInFront {
  public:
    // With alone set the shipped folder is dropped from the search path. That is needed to test a
    // missing file, which would otherwise be found in the shipped folder behind this one.
    explicit AssetsInFront(bool alone = false) {
        const char* assets = std::getenv("ORBITKICK_ASSETS");
        saved_ = assets ? assets : "";
        root_ = std::filesystem::temp_directory_path() /
                ("orbitkick-e2e-assets-" + std::to_string(::getpid()));
        // The folder is named after the process id, and ids are reused, so whatever an earlier
        // process left there is cleared first.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        const auto shipped = std::filesystem::path(ORBITKICK_SOURCE_DIR) / "assets";
        // Only levels and scenes are copied. Pictures and other assets still come from the folders
        // behind, unless the object was made with alone.
        for (const char* folder : {"levels", "scenes"})
            std::filesystem::copy(shipped / folder, root_ / folder);
        setenv("ORBITKICK_ASSETS", (alone ? root_.string() : root_.string() + ":" + saved_).c_str(),
               1);
    }
    ~AssetsInFront() {
        setenv("ORBITKICK_ASSETS", saved_.c_str(), 1);
        // The overload with an error code reports a failed removal through its argument and does
        // not throw for it, which matters in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::filesystem::path file(const std::string& name) const { return root_ / name; }
    /// Replaces the first `from` in the copied `name` with `to`.
    void edit(const std::string& name, const std::string& from, const std::string& to) const {
        std::ifstream in(file(name));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(from);
        // ASSERT_NE leaves edit() only, with the file unchanged, and the caller carries on. The
        // failure names the text that was not found, which points to a shipped file whose wording
        // or spacing has changed.
        ASSERT_NE(at, std::string::npos) << name << " has no " << from;
        text.replace(at, from.size(), to);
        std::ofstream(file(name), std::ios::trunc) << text;
    }

  private:
    std::string saved_;
    std::filesystem::path root_;
};

using test_support::fileText;

/// A wall polyline of `count` points along the floor of level 1, as a Tiled object.
std::string polylineWall(int count) {
    // Points step 0.1 along x and swing between y = 0 and 4, so three of them are (0, 0), (0.1, 4)
    // and (0.2, 0). No two neighbours coincide, and the number of points is the thing under test.
    std::string points;
    for (int i = 0; i < count; ++i)
        points += (i ? "," : "") + std::string("{\"x\":") + std::to_string(i * 0.1) +
                  ",\"y\":" + (i % 2 ? "4" : "0") + "}";
    // The text ends with the opening of object 5 because it takes the place of exactly that
    // opening in the map. The wall thus becomes a whole object 50 in front of object 5, and the
    // list stays valid JSON.
    return "{\"id\": 50, \"name\": \"Zigzag\", \"type\": \"Wall\", \"x\": 100, \"y\": 300, "
           "\"width\": 0, \"height\": 0, \"rotation\": 0, \"visible\": true, \"polyline\": [" +
           points + "]},\n    {\n     \"id\": 5,";
}

TEST_F(EndToEnd, MalformedAssetsStopTheStartWithOneLineNamingTheFileAndPlace) {
    // A first run writes the save; no broken start after it may change what is saved.
    ASSERT_EQ(runGame(args(), "frames 2\n").exitCode, 0);
    const auto saveFolder = dataDir / "GameData";
    // The contents are kept here, not the write time, and are compared again after every case.
    const std::string save = fileText(saveFolder / "GameData.text");
    const std::string preferences = fileText(dataDir / "preferences.json");
    ASSERT_FALSE(save.empty());

    // spoil changes the copied assets before the run. message has to appear in exactly one line on
    // standard error, whatever the exit code is.
    struct Case {
        const char* label;
        std::function<void(const AssetsInFront&)> spoil;
        std::vector<std::string> extraArgs;
        int exitCode;
        std::string message;  // in the one line on standard error
        bool alone = false;   // the test's asset folder only, no shipped one after it
    };
    const std::string level1 = "levels/level-01.tmj";
    // The three bad coordinates fail at different stages. NaN is not JSON, 1e999 is too large for
    // a double and stops the parser, and 1e300 parses well but is refused when the level is read,
    // so only then can the message name the object. In the polygon case, points are counted from
    // 1: point 2 is the second one, with x = 1e30.
    const Case cases[] = {
        {"NaN coordinate",
         [&](auto& a) { a.edit(level1, "\"x\": 1000,", "\"x\": NaN,"); },
         {},
         2,
         "level-01.tmj: not valid JSON"},
        {"infinite coordinate",
         [&](auto& a) { a.edit(level1, "\"x\": 1000,", "\"x\": 1e999,"); },
         {},
         2,
         "level-01.tmj: not valid JSON: number overflow parsing '1e999'"},
        {"huge coordinate",
         [&](auto& a) { a.edit(level1, "\"x\": 1000,", "\"x\": 1e300,"); },
         {},
         2,
         "level-01.tmj: object 4 \"Border Right\": \"x\" is not a usable number"},
        {"huge polygon",
         [&](auto& a) {
             a.edit(level1, "\"width\": 976,",
                    "\"polygon\": [{\"x\": 0, \"y\": 0}, {\"x\": 1e30, \"y\": 0}, {\"x\": 0, "
                    "\"y\": 1e30}], \"width\": 976,");
         },
         {},
         2,
         "level-01.tmj: object 5 \"Floor\": \"polygon\" point 2 \"x\" is not a usable number"},
        {"wall polyline of 8,000 points",
         [&](auto& a) { a.edit(level1, "{\n     \"id\": 5,", polylineWall(8000)); },
         {},
         2,
         "level-01.tmj: fails the level checks: object 50 \"Zigzag\" (Wall): 8000 points; a shape "
         "may have at most 128"},
        {"map without targets",
         [&](auto& a) {
             // The map is parsed and written again instead of edited as text, because a whole list
             // is emptied. It remains a valid map file, so the failure must come from the level
             // checks and not from the parser.
             auto map = nlohmann::json::parse(fileText(a.file(level1)));
             for (auto& layer : map["layers"])
                 if (layer["name"] == "Targets") layer["objects"] = nlohmann::json::array();
             std::ofstream(a.file(level1), std::ios::trunc) << map.dump(1);
         },
         {},
         2,
         "level-01.tmj: fails the level checks: no target"},
        {"missing prefab",
         [&](auto& a) {
             a.edit("scenes/side-view.scene.json", "SideView/Ledge", "SideView/Nowhere");
         },
         {"--scene", "side-view"},
         2,
         "scenes/side-view.scene.json: /objects/3/children/2/prefab: no prefab 'SideView/Nowhere'"},
        {"missing scene index",
         [&](auto& a) { std::filesystem::remove(a.file("scenes/index.json")); },
         {},
         2,
         "the scene index scenes/index.json is missing from the asset folders (",
         true},
        {"scene index not an object",
         [&](auto& a) { std::ofstream(a.file("scenes/index.json"), std::ios::trunc) << "[1, 2]"; },
         {},
         2,
         "scenes/index.json: the scene index must be an object of scene names and files"},
        // A missing picture does not stop the game: the sprite draws nothing, said once (when
        // drawn: headless draws for a screenshot).
        {"missing texture",
         [&](auto& a) {
             a.edit("scenes/side-view.scene.json", "art/planets/Mars.png",
                    "art/planets/Nowhere.png");
         },
         {"--scene", "side-view"},
         0,
         "sprite 'art/planets/Nowhere.png' is not in the asset folders (wanted by Planet "
         "SpriteRenderer)"},
    };
    for (const Case& c : cases) {
        // Made inside the loop, so every case starts from fresh copies, and the search path is
        // restored before the next one begins.
        AssetsInFront assets(c.alone);
        c.spoil(assets);
        // The screenshot matters for the missing texture, which is reported only when the sprite
        // is drawn. In the cases with exit code 2 the game stops before the script gets that far.
        auto run = runGame(args(c.extraArgs),
                           "frames 2\nscreenshot " + (dataDir / "shot.png").string() + "\n");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.label << ": " << run.err;
        std::vector<std::string> lines;
        std::istringstream err(run.err);
        for (std::string line; std::getline(err, line);)
            if (line.find(c.message) != std::string::npos) lines.push_back(line);
        EXPECT_EQ(lines.size(), 1u) << c.label << ": " << run.err;
        // A run that exits with 0 may write other lines as well, so the rule of one line in total
        // is applied to refused starts only.
        if (c.exitCode == 2) {
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1)
                << c.label << ": one line: " << run.err;
        }
        // Also checked for the missing texture, where the game does run for two frames, so an
        // ordinary short run must leave the save as it was too.
        EXPECT_EQ(fileText(saveFolder / "GameData.text"), save) << c.label;
        EXPECT_EQ(fileText(dataDir / "preferences.json"), preferences) << c.label;
    }
}

}  // namespace

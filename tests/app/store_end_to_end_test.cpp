// The progress store in the real binary: the game scene's store writes the save on a first run,
// answers by name, and hands the progress to the next run; a damaged save or damaged preferences
// are told in a message box.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "level/level_set.h"
#include "platform/services/preferences.h"
#include "run_game.h"
#include "store/save_codec.h"

namespace {

namespace fs = std::filesystem;

// Runs the game binary on short scripts and judges it by its exit code, the script's output, the
// log and the files it leaves. SetUp gives each test its own data folder, and each run() of that
// test uses it, so a later run starts from what an earlier one saved. Tests damage or replace
// files between runs, never during one. The expect lines inside a script count through the exit
// code, so that is asserted before the output is searched.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened gives an empty string here, not an error, so a caller that must
    // tell the two apart checks that the file exists first.
    bytes << in.rdbuf();
    return bytes.str();
}

class StoreEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        // Done once per test, not once per run, so files survive from one run() to the next. The
        // test's name keeps the folders of this fixture apart.
        dataDir = freshDataDir(std::string("Store") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    GameRun run(const std::string& script) {
        return runGame({"--data-dir", dataDir.string(), "--seed", "7"}, script);
    }
    // Must match the path the game itself uses; the first-run test compares it with
    // GameStore.filePath.
    fs::path saveFile() const { return dataDir / "GameData" / "GameData.text"; }
    fs::path dataDir;
};

TEST_F(StoreEndToEnd, FirstRunWritesTheSaveAndTheStoreAnswersByName) {
    auto game =
        run("frames 2\n"
            "expect GameStore GameStore.filePath == \"" +
            saveFile().string() +
            "\"\n"
            "expect GameStore GameStore.clearPrefs == false\n"
            "call GameStore StoreManagement.GameStore.getCurrentLevel\n"
            "call GameStore StoreManagement.GameStore.getSelectedPlayerName\n");
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_NE(game.out.find("{\"result\":1}\n"), std::string::npos) << game.out;
    EXPECT_NE(game.out.find("{\"result\":\"Astro\"}\n"), std::string::npos) << game.out;
    ASSERT_TRUE(fs::exists(saveFile()));
    auto record = StoreManagement::readSaveXml(bytesOf(saveFile()));
    ASSERT_TRUE(record.has_value()) << record.error();
    // The expected count is taken from the level maps in the source tree, so adding a map needs no
    // change here.
    EXPECT_EQ(record->LevelData.size(),
              levels::findLevelFiles(fs::path(ORBITKICK_SOURCE_DIR) / "assets" / "levels").size())
        << "one record per level map";
    EXPECT_TRUE(record->isMuted);
    EXPECT_EQ(engine::Preferences(dataDir / "preferences.json").GetString("XMLCreated"), "YES");
    EXPECT_NE(game.err.find("File Saved\n"), std::string::npos) << game.err;
}

TEST_F(StoreEndToEnd, ProgressSavedInOneRunIsThereInTheNext) {
    // No line here selects a weapon by name, yet the second run must report Plasma Cannon as the
    // selected one after this unlock and save.
    auto first =
        run("frames 2\n"
            "call GameStore StoreManagement.GameStore.setToCurrency 30\n"
            "call GameStore StoreManagement.GameStore.UnlockItem Weapons 2\n"
            "call GameStore StoreManagement.GameStore.Save\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;

    auto second =
        run("frames 2\n"
            "call GameStore StoreManagement.GameStore.getTotalCurrency\n"
            "call GameStore StoreManagement.GameStore.getSelectedWeaponName\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.out.find("{\"result\":30}\n"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("{\"result\":\"Plasma Cannon\"}\n"), std::string::npos) << second.out;
    EXPECT_NE(second.err.find("File loaded\n"), std::string::npos) << second.err;
    EXPECT_EQ(second.err.find("File Saving"), std::string::npos) << "a plain start only loads";
}

TEST_F(StoreEndToEnd, AFailedSaveOpensOneMessageBoxAndTheGameGoesOn) {
    // A file where the save folder belongs: root writes through permissions, not through this.
    {
        // The inner block closes the stream, so the file is on disk before the game starts. While
        // a plain file holds this name, no folder can be made there and no save can be created
        // under it.
        std::ofstream blocker(dataDir / "GameData");
        blocker << "not a folder";
    }
    auto game =
        run("frames 2\n"
            "find DialogueBox\n"
            "call GameStore StoreManagement.GameStore.setToCurrency 30\n"
            "call GameStore StoreManagement.GameStore.Save\n"
            "frames 2\n"
            "find DialogueBox\n"
            "call GameStore StoreManagement.GameStore.getTotalCurrency\n");
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_NE(game.err.find("Save failed: "), std::string::npos) << game.err;
    // The first-run save failed: one box under the dialog canvas, beside the hidden template.
    const std::string oneBox =
        "{\"paths\":[\"DialogueManager/DialogCanvas/DialogueBox\",\"DialogueManager/Templates/"
        "DialogueBox\"],\"type\":\"DialogueBox\"}";
    std::size_t first = game.out.find(oneBox);
    ASSERT_NE(first, std::string::npos) << game.out;
    // The script runs find twice, once after the first-run save failed and once after the explicit
    // Save. Searching from first + 1 skips the first answer, so the second must list the same two
    // paths; another open box would change the list and match nothing.
    EXPECT_NE(game.out.find(oneBox, first + 1), std::string::npos)
        << "the second failure of the same run opens no second box\n"
        << game.out;
    // The total is answered from memory, since no save could be written in this run.
    EXPECT_NE(game.out.find("{\"result\":30}\n"), std::string::npos) << "play goes on";
}

TEST_F(StoreEndToEnd, ADamagedSaveBesideAGoodBackupStartsWithTheBackupsProgress) {
    // Two saves: the backup holds 30 candies, the file 45.
    auto played =
        run("frames 2\n"
            "call GameStore StoreManagement.GameStore.setToCurrency 30\n"
            "call GameStore StoreManagement.GameStore.Save\n"
            "call GameStore StoreManagement.GameStore.setToCurrency 15\n"
            "call GameStore StoreManagement.GameStore.Save\n");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const fs::path backup = saveFile().string() + ".bak";
    // setToCurrency adds to the total: 30, then 30 + 15 = 45. The second Save leaves the earlier
    // 30 in the backup. Checking that here means a 30 in the next run can't have come from the
    // main file.
    ASSERT_EQ(StoreManagement::readSaveXml(bytesOf(backup))->totalCurrency, 30);
    std::string damaged = bytesOf(saveFile());
    // Half the bytes lose the end of the XML, so the file can't be read as a whole document. The
    // string is kept to compare with the set-aside copy later.
    damaged.resize(damaged.size() / 2);
    // The temporary stream closes at the end of this statement, so the damaged bytes are written
    // before the next run starts.
    std::ofstream(saveFile(), std::ios::binary | std::ios::trunc) << damaged;

    auto game = run("frames 2\ncall GameStore StoreManagement.GameStore.getTotalCurrency\n");
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_NE(game.out.find("{\"result\":30}\n"), std::string::npos) << game.out;
    // The reason in parentheses is left out of the match, so only the text before and after it is
    // fixed.
    EXPECT_NE(game.err.find("Save file " + saveFile().string() + " cannot be loaded ("),
              std::string::npos)
        << game.err;
    EXPECT_NE(game.err.find("; loaded the backup GameData.text.bak\n"), std::string::npos)
        << game.err;
    std::vector<fs::path> kept;
    // rfind with position 0 tests only the start of the name, so whatever follows "bad-" may
    // differ from run to run.
    for (const auto& entry : fs::directory_iterator(saveFile().parent_path()))
        if (entry.path().filename().string().rfind("GameData.text.bad-", 0) == 0)
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(bytesOf(kept.front()), damaged);
    // The main file must be readable again with the backup's total, not just the progress in
    // memory.
    EXPECT_EQ(StoreManagement::readSaveXml(bytesOf(saveFile()))->totalCurrency, 30);
}

// The box as the script's `find` lists it: one under the dialog canvas beside the hidden
// template, or the template alone.
constexpr const char* kOneBox =
    "{\"paths\":[\"DialogueManager/DialogCanvas/DialogueBox\",\"DialogueManager/Templates/"
    "DialogueBox\"],\"type\":\"DialogueBox\"}";
// find lists the hidden template too, so a closed box shows as this single path, not as an empty
// list.
constexpr const char* kNoBox =
    "{\"paths\":[\"DialogueManager/Templates/DialogueBox\"],\"type\":\"DialogueBox\"}";

TEST_F(StoreEndToEnd, ASaveCutInHalfBesideAGoodBackupIsToldInABoxThatOkCloses) {
    auto played =
        run("frames 2\n"
            "call GameStore StoreManagement.GameStore.setToCurrency 30\n"
            "call GameStore StoreManagement.GameStore.Save\n"
            "call GameStore StoreManagement.GameStore.setToCurrency 15\n"
            "call GameStore StoreManagement.GameStore.Save\n");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    std::string damaged = bytesOf(saveFile());
    damaged.resize(damaged.size() / 2);
    std::ofstream(saveFile(), std::ios::binary | std::ios::trunc) << damaged;

    const std::string box = "DialogueManager/DialogCanvas/DialogueBox/Panel";
    auto game =
        run("frames 2\n"
            "find DialogueBox\n"
            "expect " +
            box +
            "/Title Text.text == \"Save file damaged\"\n"
            "expect " +
            box +
            "/Description Text.text contains \"Your progress was restored from the "
            "backup copy. The damaged file was kept as GameData.text.bad-\"\n"
            "tap " +
            box +
            "/Button\n"
            "frames 1\n"
            "find DialogueBox\n"
            "call GameStore StoreManagement.GameStore.getTotalCurrency\n");
    ASSERT_EQ(game.exitCode, 0) << game.err << game.out;
    const std::size_t opened = game.out.find(kOneBox);
    ASSERT_NE(opened, std::string::npos) << game.out;
    // The search starts where the open box was found, so the lone template must be listed after
    // it. kNoBox can't match inside kOneBox, because their first paths differ.
    EXPECT_NE(game.out.find(kNoBox, opened), std::string::npos) << "OK closes it\n" << game.out;
    EXPECT_NE(game.out.find("{\"result\":30}\n"), std::string::npos) << "the backup's progress";

    // The next start finds a sound save and says nothing.
    auto next = run("frames 2\nfind DialogueBox\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find(kNoBox), std::string::npos) << next.out;
}

TEST_F(StoreEndToEnd, DamagedPreferencesAreToldInABox) {
    // Leaves a sound save behind, so the preferences are the only damaged file in the next run.
    auto first = run("frames 2\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The text stops inside a string, with no closing quote or brace, so it fails as JSON rather
    // than holding a wrong value.
    std::ofstream(dataDir / "preferences.json", std::ios::trunc) << "{\"XMLCreated\": \"YE";

    const std::string box = "DialogueManager/DialogCanvas/DialogueBox/Panel";
    auto game =
        run("frames 2\n"
            "find DialogueBox\n"
            "expect " +
            box +
            "/Title Text.text == \"Settings file damaged\"\n"
            "expect " +
            box +
            "/Description Text.text contains \"Your settings could not be read and are back "
            "to their defaults. The damaged file was kept as preferences.json.bad-\"\n"
            "call GameStore StoreManagement.GameStore.getCurrentLevel\n");
    ASSERT_EQ(game.exitCode, 0) << game.err << game.out;
    EXPECT_NE(game.out.find(kOneBox), std::string::npos) << game.out;
    // The XMLCreated entry is lost with the damaged preferences, so this also shows that an
    // existing save is loaded without it instead of being treated as a first run.
    EXPECT_NE(game.err.find("File loaded"), std::string::npos) << "the save is read as it was";
}

}  // namespace

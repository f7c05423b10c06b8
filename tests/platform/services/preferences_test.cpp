// The preference store reads back what it wrote, and nothing else harms it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/preferences.h"

namespace engine {
namespace {

// Writes preference files through the store or by hand, opens them with a fresh Preferences
// object, and checks both the values read and the lines logged. The fixture gives every test its
// own folder and a log whose lines are collected in order. Those lines add up over all stores a
// test opens, so a test that expects silence covers the writing and the reading store together.
// Damage is made by parsing a good file, changing one thing and writing it back before the next
// store starts.
struct PreferencesFile : ::testing::Test {
    void SetUp() override {
        // The running test's name keeps the folders of different tests apart, and the removal
        // below clears what an aborted run may have left there.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("prefs-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        log.setStderrEnabled(false);
        log.addListener([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path file() const { return folder / "preferences.json"; }
    std::filesystem::path folder;
    Log log;
    std::vector<std::string> lines;
};

TEST_F(PreferencesFile, KeepsIntsAndStringsAcrossARestart) {
    {
        Preferences prefs(file(), &log);
        prefs.SetInt("MainScreen", 3);
        // 2147483648 does not fit a 32-bit int, so the lowest int is reached by subtraction to
        // keep the expression an int throughout.
        prefs.SetInt("Lowest", -2147483647 - 1);
        prefs.SetString("XMLCreated", "YES");
    }
    Preferences again(file(), &log);
    EXPECT_EQ(again.GetInt("MainScreen"), 3);
    EXPECT_EQ(again.GetInt("Lowest"), -2147483647 - 1);
    EXPECT_EQ(again.GetString("XMLCreated"), "YES");
    EXPECT_TRUE(lines.empty());
}

TEST_F(PreferencesFile, NumbersPastAnIntAreDroppedWithALineNotWrapped) {
    // The first two values lie one step past the ends of a 32-bit int, and the last is the largest
    // unsigned 64-bit number, which would turn into -1 if it were simply cast. RateUs shows that a
    // dropped neighbour does not cost the valid values.
    std::ofstream(file()) << R"({"LevelPlayed": 2147483648, "MainScreen": -2147483649,
                                "RateUs": 1, "Huge": 18446744073709551615})";
    Preferences prefs(file(), &log);
    EXPECT_FALSE(prefs.HasKey("LevelPlayed"));
    EXPECT_FALSE(prefs.HasKey("MainScreen"));
    EXPECT_FALSE(prefs.HasKey("Huge"));
    EXPECT_EQ(prefs.GetInt("RateUs"), 1);
    ASSERT_EQ(lines.size(), 3u);
    // Huge stands last in the file but is reported first, so the lines follow the sorted order of
    // the keys, not their order in the text.
    EXPECT_NE(lines[0].find("\"Huge\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("out of range"), std::string::npos) << lines[0];
}

TEST_F(PreferencesFile, AFifoOrADeviceInTheFilesPlaceIsNotReadAndIsSaidOnce) {
    // Each would hang the start (a FIFO) or read without end (/dev/zero).
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    Preferences fromFifo(file(), &log);
    EXPECT_FALSE(fromFifo.HasKey("MainScreen"));
    // Removing a path that does not exist returns false and does not throw, so this works whether
    // or not the store has moved the FIFO away. The name must be free here, or creating the link
    // would throw.
    std::filesystem::remove(file());
    std::filesystem::create_symlink("/dev/zero", file());
    Preferences fromZero(file(), &log);
    EXPECT_FALSE(fromZero.HasKey("MainScreen"));
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_NE(line.find("not a regular file"), std::string::npos) << line;
}

// Reads in binary so the bytes come back unaltered. A file that cannot be opened gives an empty
// string, which json::parse rejects with an exception, so a missing file still fails the calling
// test.
std::string textOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Searching backwards from position 0 can match only at the start of the name, so this is a prefix
// test. It ignores preferences.json itself and whatever follows the prefix.
bool keptAnythingAside(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("preferences.json.bad-", 0) == 0) return true;
    return false;
}

TEST_F(PreferencesFile, TheCheckIsAMemberBuildsBeforeItSkipAndALayoutChangeKeepsIt) {
    {
        Preferences prefs(file(), &log);
        prefs.SetMany({{"MainScreen", 3}, {"XMLCreated", std::string("YES")}, {"Volume", 0.25}});
    }
    const nlohmann::json written = nlohmann::json::parse(textOf(file()));
    // Builds before the check keep only numbers and strings: every value is one, the check is not.
    ASSERT_TRUE(written.contains("_check"));
    EXPECT_TRUE(written["_check"].is_object());
    EXPECT_TRUE(written["_check"]["crc32"].is_string());
    for (auto it = written.begin(); it != written.end(); ++it)
        if (it.key() != "_check") {
            EXPECT_TRUE(it->is_number() || it->is_string()) << it.key();
        }
    // The check covers the values, not the layout: the same file written compactly reads.
    std::ofstream(file(), std::ios::trunc) << written.dump();
    Preferences compact(file(), &log);
    EXPECT_EQ(compact.GetInt("MainScreen"), 3);
    EXPECT_EQ(compact.GetString("XMLCreated"), "YES");
    // 0.25 is exact in binary, so plain equality holds after the trip through text.
    EXPECT_EQ(compact.GetNumber("Volume"), 0.25);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PreferencesFile, AFileWithoutTheCheckReadsAsBefore) {
    // As builds before the check wrote it, or as written by hand.
    std::ofstream(file()) << R"({"MainScreen": 2, "XMLCreated": "YES"})";
    Preferences prefs(file(), &log);
    EXPECT_EQ(prefs.GetInt("MainScreen"), 2);
    EXPECT_EQ(prefs.GetString("XMLCreated"), "YES");
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(keptAnythingAside(folder));
}

TEST_F(PreferencesFile, AValueOrCheckChangedAfterWritingIsKeptAsideNotRead) {
    {
        Preferences prefs(file(), &log);
        prefs.SetMany({{"MainScreen", 3}, {"XMLCreated", std::string("YES")}});
    }
    const nlohmann::json good = nlohmann::json::parse(textOf(file()));
    struct Case {
        const char* label;
        // A plain function pointer accepts only lambdas without captures, so each change has to
        // work on the document alone.
        void (*change)(nlohmann::json&);
    };
    const Case cases[] = {
        {"a value changed", [](nlohmann::json& doc) { doc["MainScreen"] = 5; }},
        {"a key renamed",
         [](nlohmann::json& doc) {
             // The value survives under the new key, so this case is caught only if the check
             // covers key names as well as values.
             doc["MainScreem"] = doc["MainScreen"];
             doc.erase("MainScreen");
         }},
        {"a member added", [](nlohmann::json& doc) { doc["RateUs"] = 1; }},
        {"the check's digits changed", [](nlohmann::json& doc) { doc["_check"]["crc32"] = "0"; }},
        {"the check a string", [](nlohmann::json& doc) { doc["_check"] = "1a2b3c4d"; }},
        {"the check's name changed",
         [](nlohmann::json& doc) {
             // With no _check member this resembles the hand-written file that is accepted above,
             // yet it must be refused: the leftover object under an unknown name may not be passed
             // over in silence.
             doc["_chack"] = doc["_check"];
             doc.erase("_check");
         }},
        {"the check without its crc32", [](nlohmann::json& doc) { doc["_check"].erase("crc32"); }},
    };
    for (const Case& c : cases) {
        // A file kept aside by the previous case would satisfy keptAnythingAside at the end of
        // this one, so the folder is emptied first.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
        // Working on a copy keeps the good document intact, so every case differs from it by its
        // own change only.
        nlohmann::json changed = good;
        c.change(changed);
        std::ofstream(file(), std::ios::trunc) << changed.dump(2);
        lines.clear();
        Preferences prefs(file(), &log);
        EXPECT_FALSE(prefs.HasKey("MainScreen")) << c.label;
        EXPECT_FALSE(prefs.HasKey("XMLCreated")) << c.label;
        ASSERT_EQ(lines.size(), 1u) << c.label;
        EXPECT_NE(lines[0].find(file().string()), std::string::npos) << c.label << ": " << lines[0];
        EXPECT_NE(lines[0].find("check does not match"), std::string::npos)
            << c.label << ": " << lines[0];
        EXPECT_TRUE(keptAnythingAside(folder)) << c.label;
    }
}

}  // namespace
}  // namespace engine

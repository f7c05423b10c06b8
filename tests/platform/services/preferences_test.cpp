// The preference store reads back what it wrote, and nothing else harms it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/preferences.h"

namespace engine {
namespace {

struct PreferencesFile : ::testing::Test {
    void SetUp() override {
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
    std::ofstream(file()) << R"({"LevelPlayed": 2147483648, "MainScreen": -2147483649,
                                "RateUs": 1, "Huge": 18446744073709551615})";
    Preferences prefs(file(), &log);
    EXPECT_FALSE(prefs.HasKey("LevelPlayed"));
    EXPECT_FALSE(prefs.HasKey("MainScreen"));
    EXPECT_FALSE(prefs.HasKey("Huge"));
    EXPECT_EQ(prefs.GetInt("RateUs"), 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"Huge\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("out of range"), std::string::npos) << lines[0];
}

TEST_F(PreferencesFile, AFifoOrADeviceInTheFilesPlaceIsNotReadAndIsSaidOnce) {
    // Each would hang the start (a FIFO) or read without end (/dev/zero).
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    Preferences fromFifo(file(), &log);
    EXPECT_FALSE(fromFifo.HasKey("MainScreen"));
    std::filesystem::remove(file());
    std::filesystem::create_symlink("/dev/zero", file());
    Preferences fromZero(file(), &log);
    EXPECT_FALSE(fromZero.HasKey("MainScreen"));
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_NE(line.find("not a regular file"), std::string::npos) << line;
}

}  // namespace
}  // namespace engine

// Every way the preference file can be damaged on disk: the store starts (empty when the file is
// unusable), keeps the bad file aside, says so in one line, and the next write makes a sound
// file. The file carries a check of its values, so a flip that leaves valid JSON is caught too:
// no case may read as other values.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/preferences.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kFlipSeed = 16'04'2026;
constexpr int kFlipCases = 10'000;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct CorruptPreferences : ::testing::Test {
    void SetUp() override {
        // Many thousands of files: in memory when the system has a place for them.
        std::error_code error;
        const fs::path base = fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::path(::testing::TempDir());
        folder = base / ("orbitkick-prefs-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        log.setStderrEnabled(false);
        log.addListener([this](std::string_view line) { lines.emplace_back(line); });
        Preferences written(file(), &log);
        written.SetString("XMLCreated", "YES");
        written.SetInt("MainScreen", 3);
        written.SetInt("RateUs", 1);
        written.SetInt("LevelPlayed", 12);
        good = bytesOf(file());
        lines.clear();
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path file() const { return folder / "preferences.json"; }

    /// The files kept aside, oldest name first.
    std::vector<fs::path> keptAside() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("preferences.json.bad-", 0) == 0)
                kept.push_back(entry.path());
        std::sort(kept.begin(), kept.end());
        return kept;
    }
    static bool holdsTheGoodValues(const Preferences& prefs) {
        return prefs.GetString("XMLCreated") == "YES" && prefs.GetInt("MainScreen") == 3 &&
               prefs.GetInt("RateUs") == 1 && prefs.GetInt("LevelPlayed") == 12;
    }
    static bool isEmpty(const Preferences& prefs) {
        return !prefs.HasKey("XMLCreated") && !prefs.HasKey("MainScreen") &&
               !prefs.HasKey("RateUs") && !prefs.HasKey("LevelPlayed");
    }

    fs::path folder;
    Log log;
    std::vector<std::string> lines;
    std::string good;
};

TEST_F(CorruptPreferences, EveryCutFlipAndFillIsKeptAsideOrReadAndTheNextWriteIsSound) {
    std::vector<std::pair<std::string, std::string>> cases;  // label, bytes
    for (std::size_t length = 0; length < good.size(); ++length)
        cases.emplace_back("cut at byte " + std::to_string(length), good.substr(0, length));
    std::mt19937 random(kFlipSeed);
    std::uniform_int_distribution<std::size_t> bit(0, good.size() * 8 - 1);
    for (int i = 0; i < kFlipCases; ++i) {
        std::string bytes = good;
        std::string label = "flip";
        for (int flip = 0; flip <= i % 3; ++flip) {
            const std::size_t at = bit(random);
            bytes[at / 8] = static_cast<char>(bytes[at / 8] ^ (1 << (at % 8)));
            label += " bit " + std::to_string(at);
        }
        if (bytes != good) cases.emplace_back(std::move(label), std::move(bytes));
    }
    cases.emplace_back("NUL-filled", std::string(good.size(), '\0'));

    int tried = 0, failures = 0, keptBad = 0, readAsIs = 0, readChanged = 0;
    std::vector<std::string> faults;
    const auto fault = [&](const std::string& label, const std::string& why) {
        ++failures;
        if (faults.size() < 10) faults.push_back(label + ": " + why);
    };
    for (const auto& [label, bytes] : cases) {
        ++tried;
        for (const fs::path& old : keptAside()) fs::remove(old);
        writeBytes(file(), bytes);
        lines.clear();
        Preferences prefs(file(), &log);
        const std::vector<fs::path> kept = keptAside();
        if (kept.empty()) {
            // Read as JSON: the same values (a flip in the layout, or one that hides the check
            // member's name, which then reads unchecked as builds before the check do).
            if (!lines.empty() && lines.front().find("out of range") == std::string::npos)
                fault(label, "a line without keeping the file: " + lines.front());
            if (holdsTheGoodValues(prefs))
                ++readAsIs;
            else
                ++readChanged;
            continue;
        }
        ++keptBad;
        if (kept.size() != 1 || bytesOf(kept.front()) != bytes)
            fault(label, "the bad file was not kept as it was");
        if (!isEmpty(prefs)) fault(label, "values from a file that was refused");
        if (lines.size() != 1 || lines.front().find(file().string()) == std::string::npos)
            fault(label, "not one log line naming the file");
        prefs.SetInt("MainScreen", 4);
        Preferences again(file(), &log);
        if (again.GetInt("MainScreen") != 4) fault(label, "the next write was not read back");
    }
    std::printf(
        "corrupt preferences: %d cases tried, %d failures, %d kept aside, %d read unchanged, %d "
        "read as other values\n",
        tried, failures, keptBad, readAsIs, readChanged);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(readChanged, 0);
}

TEST_F(CorruptPreferences, WhatStandsInTheFilesPlaceIsKeptAndTheStoreStarts) {
    const fs::path elsewhere = folder / "elsewhere" / "preferences.json";
    const auto refuse = [](int error) -> PreferencesReader {
        return [error](const fs::path& path) -> tl::expected<std::string, FileReadFailure> {
            return tl::make_unexpected(
                FileReadFailure{FileReadError::Io, error, path.string() + ": " + strerror(error)});
        };
    };
    struct Case {
        const char* label;
        std::function<void()> place;
        PreferencesReader reader;
        bool keptAside;      // moved to "preferences.json.bad-..."; else left where it is
        std::string reason;  // in the one log line
    };
    const Case cases[] = {
        {"a folder",
         [&] { fs::create_directories(file() / "inside"); },
         {},
         true,
         "not a regular file"},
        {"a link to /dev/zero",
         [&] { fs::create_symlink("/dev/zero", file()); },
         {},
         true,
         "not a regular file"},
        {"a link to a missing file",
         [&] { fs::create_symlink(folder / "nowhere.json", file()); },
         {},
         true,
         "No such file or directory"},
        {"a 100 MB file",
         [&] {
             writeBytes(file(), "");
             ASSERT_EQ(::truncate(file().c_str(), 100 << 20), 0);
         },
         {},
         true,
         "104857600 bytes"},
        {"no read permission", [&] { writeBytes(file(), good); }, refuse(EACCES), false,
         "Permission denied"},
        {"an I/O error", [&] { writeBytes(file(), good); }, refuse(EIO), false,
         "Input/output error"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.place();
        lines.clear();
        Preferences prefs(file(), &log, c.reader);
        EXPECT_TRUE(isEmpty(prefs)) << c.label;
        ASSERT_EQ(lines.size(), 1u) << c.label;
        EXPECT_NE(lines[0].find(file().string()), std::string::npos) << c.label << ": " << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << c.label << ": " << lines[0];
        prefs.SetInt("MainScreen", 4);
        if (c.keptAside) {
            EXPECT_EQ(keptAside().size(), 1u) << c.label;
            EXPECT_TRUE(prefs.savingBlocked().empty()) << c.label;
            EXPECT_EQ(Preferences(file(), &log).GetInt("MainScreen"), 4) << c.label;
        } else {
            // The file may hold good values behind a passing fault: never written over.
            EXPECT_TRUE(keptAside().empty()) << c.label;
            EXPECT_FALSE(prefs.savingBlocked().empty()) << c.label;
            EXPECT_FALSE(prefs.Save()) << c.label;
            EXPECT_EQ(bytesOf(file()), good) << c.label;
        }
    }

    // A link to a good file elsewhere is followed; a write replaces the link with a file of its
    // own (a rename cannot write through it), so the file elsewhere is never changed.
    fs::remove_all(folder);
    writeBytes(elsewhere, good);
    fs::create_symlink(elsewhere, file());
    Preferences linked(file(), &log);
    EXPECT_TRUE(holdsTheGoodValues(linked));
    linked.SetInt("MainScreen", 5);
    EXPECT_EQ(bytesOf(elsewhere), good);
    EXPECT_EQ(Preferences(file(), &log).GetInt("MainScreen"), 5);
}

}  // namespace
}  // namespace engine

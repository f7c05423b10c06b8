// Every way a save can be damaged on disk, tried against the store's start-up: the game starts
// with the backup's progress (or a new record when there is no backup), the bad file is kept
// for a closer look, and one log line says what happened. The sweeps (a cut at every byte,
// thousands of flipped bits) go through the loader the start-up calls, so they stay fast; each
// kind of damage is also started once through the whole store.

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/game_store.h"
#include "store/game_store_event_handler.h"
#include "store/save_codec.h"
#include "store/save_file_loader.h"
#include "store_fixtures.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace StoreManagement;
using StoreTesting::contentRecord;
using StoreTesting::fileBytes;
using StoreTesting::writeBytes;

constexpr const char* kStamp = "20261223T101500Z";
// Fixed, so a failure names a case that can be run again.
constexpr std::uint32_t kFlipSeed = 16'04'2026;
constexpr int kFlipCases = 10'000;

std::chrono::system_clock::time_point fixedNow() {
    using namespace std::chrono;
    return sys_days{year{2026} / 12 / 23} + hours{10} + minutes{15};
}

/// One damaged save: its bytes, or a way to put something else in the file's place.
struct Damage {
    std::string label;
    std::string bytes;
    std::function<void(const fs::path& save)> place;  // instead of `bytes` when set
};

std::vector<Damage> truncations(const std::string& save) {
    std::vector<Damage> cases;
    // Every length short of the whole file, the empty file included.
    for (std::size_t length = 0; length < save.size(); ++length)
        cases.push_back({"cut at byte " + std::to_string(length), save.substr(0, length), {}});
    return cases;
}

std::vector<Damage> bitFlips(const std::string& save) {
    std::vector<Damage> cases;
    std::mt19937 random(kFlipSeed);
    std::uniform_int_distribution<std::size_t> bit(0, save.size() * 8 - 1);
    for (int i = 0; i < kFlipCases; ++i) {
        std::string bytes = save;
        std::string label = "flip";
        // One, two or three bits: a single flip is the common fault, several a torn sector.
        for (int flip = 0; flip <= i % 3; ++flip) {
            const std::size_t at = bit(random);
            bytes[at / 8] = static_cast<char>(bytes[at / 8] ^ (1 << (at % 8)));
            label += " bit " + std::to_string(at);
        }
        if (bytes != save) cases.push_back({std::move(label), std::move(bytes), {}});
    }
    return cases;
}

/// What one run of the sweep found.
struct Figures {
    int tried = 0;
    int failures = 0;
    int lost = 0;  // started with a record that is neither the file's nor the backup's
    std::vector<std::string> firstFaults;

    void fault(const std::string& label, const std::string& why, bool recordLost) {
        ++failures;
        if (recordLost) ++lost;
        if (firstFaults.size() < 10) firstFaults.push_back(label + ": " + why);
    }
};

class CorruptSave : public testing::Test {
  protected:
    void SetUp() override { GameStoreEventHandler::RemoveAllHandlers(); }
    void TearDown() override {
        store.reset();
        GameStoreEventHandler::RemoveAllHandlers();
    }

    fs::path folder() const { return dir.path() / "GameData"; }
    fs::path saveFile() const { return folder() / "GameData.text"; }
    fs::path backupFile() const { return folder() / "GameData.text.bak"; }
    fs::path badFile() const { return folder() / ("GameData.text.bad-" + std::string(kStamp)); }

    GameStore& start() {
        store.reset();
        env.lines.clear();
        store = std::make_unique<GameStore>();
        store->setEnvironment(env);
        store->setContent(contentRecord());
        store->setClock(fixedNow);
        store->setSaveFileReader(reader);
        store->startUp();
        return *store;
    }

    // Two saves: the backup then holds currency 77 and the file 88.
    void saveTwice() {
        GameStore& game = start();
        game.setToCurrency(77);
        ASSERT_TRUE(game.Save());
        game.setToCurrency(11);
        ASSERT_TRUE(game.Save());
        goodSave = fileBytes(saveFile());
        goodBackup = fileBytes(backupFile());
        saved = game.storeData;
        backedUp = *readSaveXml(goodBackup);
        ASSERT_EQ(saved.totalCurrency, 88);
        ASSERT_EQ(backedUp.totalCurrency, 77);
        store.reset();
    }

    void placeDamage(const Damage& damage) {
        fs::remove_all(folder());
        writeBytes(backupFile(), goodBackup);
        if (damage.place)
            damage.place(saveFile());
        else
            writeBytes(saveFile(), damage.bytes);
    }

    /// Loads each case once through the loader and counts what went wrong.
    void sweep(const std::vector<Damage>& cases, Figures& figures) {
        for (const Damage& damage : cases) {
            ++figures.tried;
            placeDamage(damage);
            LoadOutcome outcome = loadSaveWithRecovery(saveFile(), contentRecord(), fixedNow());
            if (outcome.source == LoadSource::SaveFile) {
                // A cut or flip that left the document whole and its check line absent (the
                // final line break, or the check line's own opening) still holds the progress.
                if (outcome.record != saved)
                    figures.fault(damage.label, "loaded a changed record without noticing", true);
                continue;
            }
            if (outcome.source != LoadSource::Backup || outcome.record != backedUp) {
                figures.fault(damage.label, "did not start from the backup", true);
                continue;
            }
            if (fileBytes(badFile()) != damage.bytes)
                figures.fault(damage.label, "the bad file was not kept as it was", false);
            if (outcome.logLines.size() != 1 ||
                outcome.logLines[0].find(saveFile().string() + " cannot be loaded (") ==
                    std::string::npos)
                figures.fault(damage.label, "not one log line naming the file", false);
            if (fileBytes(backupFile()) != goodBackup)
                figures.fault(damage.label, "the backup changed", true);
        }
    }

    // The sweeps make some 40,000 file operations: a second in memory, most of a minute on a
    // journaled disk.
    StoreTesting::TempDir dir{"orbitkick-store", StoreTesting::inMemoryTempBase()};
    StoreTesting::FakeStoreEnvironment env{dir.path()};
    SaveFileReader reader;
    std::unique_ptr<GameStore> store;
    std::string goodSave, goodBackup;
    StoreData saved, backedUp;
};

TEST_F(CorruptSave, EveryCutFlipAndFillStartsFromTheBackupAndKeepsTheBadFile) {
    saveTwice();
    const std::string save = goodSave;
    const std::vector<std::pair<const char*, std::vector<Damage>>> kinds = {
        {"truncation", truncations(save)},
        {"bit flips", bitFlips(save)},
        {"NUL-filled", {{"NUL-filled", std::string(save.size(), '\0'), {}}}},
    };
    Figures figures;
    for (const auto& [kind, cases] : kinds) {
        sweep(cases, figures);
        // The whole store once per kind: the game starts with the backup's progress, saves it
        // back into place, and the next start loads that cleanly.
        const Damage& sample = cases[cases.size() / 2];
        placeDamage(sample);
        GameStore& game = start();
        EXPECT_EQ(game.storeData, backedUp) << kind << ", " << sample.label;
        EXPECT_TRUE(game.savingBlocked().empty()) << kind;
        EXPECT_EQ(*readSaveXml(fileBytes(saveFile())), backedUp) << kind;
        EXPECT_EQ(fileBytes(backupFile()), goodBackup) << kind << ": a recovery is no new backup";
    }
    std::printf("corrupt saves: %d cases tried, %d failures, records lost: %d\n", figures.tried,
                figures.failures, figures.lost);
    for (const std::string& fault : figures.firstFaults) ADD_FAILURE() << fault;
    EXPECT_EQ(figures.failures, 0);
    EXPECT_EQ(figures.lost, 0);
}

// What is in the file's place when it is not a file of ours, and what each must do.
TEST_F(CorruptSave, WhatStandsInTheFilesPlaceIsKeptAndTheBackupOrANewRecordLoads) {
    saveTwice();
    const fs::path elsewhere = dir.path() / "elsewhere" / "GameData.text";
    const auto refuse = [](int error) {
        return [error](const fs::path& file) -> tl::expected<std::string, engine::FileReadFailure> {
            if (file.filename() == "GameData.text")
                return tl::make_unexpected(engine::FileReadFailure{
                    engine::FileReadError::Io, error, file.string() + ": " + std::strerror(error)});
            return engine::readRegularFile(file);
        };
    };
    enum class Expect { Backup, LeftInPlace };
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> place;
        SaveFileReader reader;
        Expect expect;
        std::string reason;  // in the log line
    };
    const Case cases[] = {
        // A folder cannot be a save; moving it aside lets the next save write the file.
        {"a folder",
         [](const fs::path& save) { fs::create_directories(save / "inside"); },
         {},
         Expect::Backup,
         "not a regular file"},
        // A device reads without end: never read, the link is moved aside.
        {"a link to /dev/zero",
         [](const fs::path& save) { fs::create_symlink("/dev/zero", save); },
         {},
         Expect::Backup,
         "not a regular file"},
        // A link to nothing holds no progress; it is kept aside as it names where one was.
        {"a link to a missing file",
         [](const fs::path& save) { fs::create_symlink("/nowhere/GameData.text", save); },
         {},
         Expect::Backup,
         "No such file or directory"},
        // Bigger than any save could be: not read at all (sparse, so the test writes nothing).
        {"a 100 MB file",
         [](const fs::path& save) {
             writeBytes(save, "");
             ASSERT_EQ(::truncate(save.c_str(), 100 << 20), 0);
         },
         {},
         Expect::Backup,
         "104857600 bytes, more than the"},
        // The system refused: the bytes may be fine behind a passing fault, so they stay and
        // nothing is saved over them this run.
        {"no read permission", {}, refuse(EACCES), Expect::LeftInPlace, "Permission denied"},
        {"an I/O error", {}, refuse(EIO), Expect::LeftInPlace, "Input/output error"},
    };
    for (bool withBackup : {true, false}) {
        for (const Case& c : cases) {
            const std::string label =
                std::string(c.label) + (withBackup ? ", with a backup" : ", no backup");
            fs::remove_all(folder());
            fs::create_directories(folder());
            if (withBackup) writeBytes(backupFile(), goodBackup);
            if (c.place)
                c.place(saveFile());
            else
                writeBytes(saveFile(), goodSave);
            reader = c.reader;
            GameStore& game = start();
            const StoreData expected = withBackup ? backedUp : [] {
                StoreData initial = contentRecord();
                initial.isMuted = true;
                return initial;
            }();
            EXPECT_EQ(game.storeData, expected) << label;
            std::vector<std::string> lines;
            for (const std::string& line : env.lines)
                if (line.find(saveFile().string() + " cannot be") != std::string::npos)
                    lines.push_back(line);
            ASSERT_EQ(lines.size(), 1u) << label;
            EXPECT_NE(lines[0].find(c.reason), std::string::npos) << label << ": " << lines[0];
            if (c.expect == Expect::Backup) {
                EXPECT_TRUE(fs::exists(fs::symlink_status(badFile()))) << label;
                EXPECT_TRUE(game.savingBlocked().empty()) << label;
                EXPECT_EQ(*readSaveXml(fileBytes(saveFile())), expected) << label;
            } else {
                EXPECT_EQ(fileBytes(saveFile()), goodSave) << label;
                EXPECT_FALSE(game.savingBlocked().empty()) << label;
                EXPECT_FALSE(game.Save()) << label;
                EXPECT_EQ(fileBytes(saveFile()), goodSave) << label;
            }
            if (withBackup) {
                EXPECT_EQ(fileBytes(backupFile()), goodBackup) << label;
            }
        }
    }
    reader = {};

    // A link to a good save kept elsewhere is followed: that progress loads. Saving replaces
    // the link with a file of its own (a rename cannot write through a link, and writing the
    // target in place would not be crash-safe), so the file elsewhere is never changed.
    fs::remove_all(folder());
    writeBytes(elsewhere, goodSave);
    fs::create_directories(folder());
    fs::create_symlink(elsewhere, saveFile());
    GameStore& linked = start();
    EXPECT_EQ(linked.storeData, saved);
    linked.setToCurrency(1);
    EXPECT_TRUE(linked.Save());
    EXPECT_EQ(fileBytes(elsewhere), goodSave);
    EXPECT_EQ(readSaveXml(fileBytes(saveFile()))->totalCurrency, 89);
}

}  // namespace

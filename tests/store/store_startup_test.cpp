/*
 * Runs a GameStore through its start-up against real files in a temporary folder and checks what
 * it loads, mends, keeps aside, announces and writes back. The fixture's start() stands for one
 * launch of the game: it builds a new store, wires in the environment, content, clock, fault hook
 * and file reader, and only then calls startUp(). Files and preferences stay from one start() to
 * the next, so a test sets a scene by playing, then damages files or preferences, then starts
 * again. Announcements travel through static event handlers shared by the whole process, which is
 * why the fixture clears them around each test.
 */
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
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
using engine::WriteFaultHook;
using engine::WriteStep;
using StoreTesting::contentRecord;
using StoreTesting::fileBytes;
using StoreTesting::fileNames;
using StoreTesting::writeBytes;

// The text form of fixedNow(): 10 hours and 15 minutes become T101500Z. badFile() builds the
// expected names from this constant while the store takes its stamp from the clock, so the two
// must change together.
constexpr const char* kStamp = "20261223T101500Z";

std::chrono::system_clock::time_point fixedNow() {
    using namespace std::chrono;
    // sys_days counts in UTC, so the stamp comes out the same in whatever time zone the tests run.
    return sys_days{year{2026} / 12 / 23} + hours{10} + minutes{15};
}

// Counts the data-sync announcements. start() sets it back to zero, so a test that expects 1 is
// speaking of the latest start alone.
struct SyncCounter {
    int count = 0;
    void onSync() { ++count; }
};

// A subscriber whose exception leaves startUp() by way of the announcement, which shows what the
// store has already set up by that moment.
struct Thrower {
    void onSync() { throw std::runtime_error("subscriber failed"); }
};

// Members are declared in the order they depend on each other: env is built from dir's path, and
// store comes last so that it is destroyed before the environment it was given.
class StoreStartup : public testing::Test {
  protected:
    void SetUp() override {
        // The handlers are static and outlive a test, so anything left by an earlier one has to go
        // before the counter is added. The counter is subscribed before any start(), because the
        // announcement comes during startUp().
        GameStoreEventHandler::RemoveAllHandlers();
        GameStoreEventHandler::OnDataSyncEvt.subscribe(
            GameStoreEventHandler::OnDataSync::bind<&SyncCounter::onSync>(sync));
    }
    void TearDown() override {
        // The store goes while the environment still exists; the handlers bound to this fixture's
        // counter are then removed so that a later test cannot call into a dead object.
        store.reset();
        GameStoreEventHandler::RemoveAllHandlers();
    }

    // One start of the game: the previous store goes away first, as with a new process.
    GameStore& start(bool clearPrefs = false, const StoreData& content = contentRecord(),
                     WriteFaultHook fault = {}) {
        // The old store is destroyed before the new one is made, so two never answer the same
        // events. The log and the counter are cleared as well, but env.prefs is not: preferences
        // outlive a process just as the files do.
        store.reset();
        sync.count = 0;
        env.lines.clear();
        store = std::make_unique<GameStore>();
        store->setEnvironment(env);
        store->setContent(content);
        store->setClock(fixedNow);
        store->setSaveFaultHook(std::move(fault));
        // The store gets the reader as it is now, so refuseReading() has to be called before
        // start(). With the default empty reader the files are read normally.
        store->setSaveFileReader(reader);
        store->clearPrefs = clearPrefs;
        // Everything above must be set by now, since startUp() already reads files, may save, and
        // announces. If it throws, store still holds the new object for the test to examine.
        store->startUp();
        return *store;
    }

    fs::path folder() const { return dir.path() / "GameData"; }
    fs::path saveFile() const { return folder() / "GameData.text"; }
    fs::path backupFile() const { return folder() / "GameData.text.bak"; }
    // The suffix is for the case where the name is already taken: the second file kept under the
    // same stamp ends in "-2".
    fs::path badFile(const std::string& suffix = "") const {
        return folder() / ("GameData.text.bad-" + std::string(kStamp) + suffix);
    }
    // Parses the file independently of the store, without its repairs. A file that does not parse
    // fails the test but not fatally, and an empty record is returned so that the caller's
    // comparison can go on; error() is evaluated only in that failing case.
    StoreData onDisk(const fs::path& file) const {
        auto parsed = readSaveXml(fileBytes(file));
        EXPECT_TRUE(parsed) << file << ": " << parsed.error();
        return parsed ? *parsed : StoreData{};
    }
    // What a first run should hold: the content as shipped, but with the sound muted. Comparisons
    // with it cover the whole record, so a change to the first-run defaults has to be made here
    // too.
    static StoreData initialRecord() {
        StoreData record = contentRecord();
        record.isMuted = true;
        return record;
    }
    // Plays a little and saves twice, so that the backup holds currency 77 and the file 88.
    void playAndSaveTwice() {
        // The first start already writes the initial record. setToCurrency adds to the balance, so
        // the first Save() writes 77 and the second 77 + 11 = 88, each moving the previous file
        // into the backup. The ASSERTs leave only this helper, not the test that called it.
        GameStore& game = start();
        game.getLevelData(1).UpdateShots();
        game.setToCurrency(77);
        ASSERT_TRUE(game.Save());
        game.setToCurrency(11);
        ASSERT_TRUE(game.Save());
        ASSERT_EQ(onDisk(backupFile()).totalCurrency, 77);
    }

    // Reads every file as the engine does, but fails the ones named in `refused` with `errno`.
    void refuseReading(std::vector<fs::path> refused, int error = EIO) {
        // The list and the error are captured by value because the reader is used long after this
        // call has returned. Paths are compared as they are spelled, so tests must name files
        // through saveFile() and backupFile().
        reader = [refused, error](
                     const fs::path& file) -> tl::expected<std::string, engine::FileReadFailure> {
            for (const auto& path : refused)
                if (file == path)
                    return tl::make_unexpected(
                        engine::FileReadFailure{engine::FileReadError::Io, error,
                                                file.string() + ": " + std::strerror(error)});
            // Files not on the list go through the engine's real reader, so a refused save can
            // still be followed by a good backup.
            return engine::readRegularFile(file);
        };
    }

    StoreTesting::TempDir dir;
    StoreTesting::FakeStoreEnvironment env{dir.path()};
    SaveFileReader reader;
    SyncCounter sync;
    std::unique_ptr<GameStore> store;
};

TEST_F(StoreStartup, FirstRunWritesTheInitialRecordAndAnnouncesOnce) {
    GameStore& game = start();
    // Fatal, because the next two checks index the log directly.
    ASSERT_GE(env.lines.size(), 2u);
    EXPECT_EQ(env.lines[0], dir.path().string() + " \nCurrent Platform File Path. Checking.......");
    EXPECT_EQ(env.lines[1], saveFile().string() + " \nCurrent Platform File Path.");
    EXPECT_EQ(game.filePath, saveFile().string());
    EXPECT_EQ(env.countLines("File Saving"), 1);
    EXPECT_EQ(env.countLines("File Saved"), 1);
    EXPECT_EQ(onDisk(saveFile()), initialRecord());
    EXPECT_EQ(game.storeData, initialRecord());
    // The key marks that a first save succeeded; a start whose save fails must leave it unset.
    EXPECT_EQ(env.getString("XMLCreated"), "YES");
    EXPECT_EQ(sync.count, 1);
}

TEST_F(StoreStartup, ALaterRunLoadsTheSavedProgress) {
    playAndSaveTwice();
    // A copy, since start() destroys the store it comes from.
    const StoreData played = store->storeData;
    GameStore& game = start();
    EXPECT_EQ(game.storeData, played);
    EXPECT_EQ(env.countLines("File loading"), 1);
    EXPECT_EQ(env.countLines("File loaded"), 1);
    EXPECT_EQ(env.countLines("File Saving"), 0);  // nothing needed mending
    EXPECT_EQ(sync.count, 1);
}

// Keeps every reason in order, so a test can check both how often the player was told and what was
// said.
struct SaveFailureListener {
    std::vector<std::string> reasons;
    void onFailed(const std::string& reason) { reasons.push_back(reason); }
};

TEST_F(StoreStartup, AFailingRunOfSavesIsAnnouncedOnceAndAgainAfterASuccess) {
    SaveFailureListener listener;
    GameStoreEventHandler::OnSaveFailedEvt.subscribe(
        GameStoreEventHandler::OnSaveFailed::bind<&SaveFailureListener::onFailed>(listener));
    bool diskFull = false;
    // The hook holds diskFull by reference, so flipping the flag fails or heals the running
    // store's disk without a new start.
    GameStore& game = start(false, contentRecord(), [&diskFull](WriteStep step) {
        return diskFull && step == WriteStep::Rename ? std::optional<std::string>("disk full")
                                                     : std::nullopt;
    });
    ASSERT_TRUE(listener.reasons.empty()) << "the first-run save went through";

    diskFull = true;
    // Both saves fail and both return false, but only the first is announced. The store remembers
    // that it is in a run of failures until a save succeeds.
    EXPECT_FALSE(game.Save());
    EXPECT_FALSE(game.Save());
    ASSERT_EQ(listener.reasons.size(), 1u) << "one notice for the run of failures";
    EXPECT_EQ(listener.reasons[0],
              "cannot save " + saveFile().string() + ": renaming over the old file: disk full");

    diskFull = false;
    EXPECT_TRUE(game.Save()) << "the next save tries again";
    // The success in between ended the first run, so this failure counts as new and brings the
    // total to 2.
    diskFull = true;
    EXPECT_FALSE(game.Save());
    EXPECT_EQ(listener.reasons.size(), 2u) << "a new run of failures is told again";
}

TEST_F(StoreStartup, ClearPrefsStartsAfreshAndKeepsTheOldSaveAsBackup) {
    playAndSaveTwice();
    // A preference unrelated to saving, there to show that clearPrefs empties all of them: only
    // XMLCreated is left afterwards, set again by the new save.
    env.prefs["RateUs"] = "0";
    GameStore& game = start(/*clearPrefs=*/true);
    EXPECT_EQ(game.storeData, initialRecord());
    EXPECT_EQ(onDisk(saveFile()), initialRecord());
    // The fresh record is saved by the normal path, so the file with 88 becomes the backup and the
    // older 77 is gone.
    EXPECT_EQ(onDisk(backupFile()).totalCurrency, 88);
    EXPECT_EQ(env.prefs, (std::map<std::string, std::string>{{"XMLCreated", "YES"}}));
    EXPECT_EQ(sync.count, 1);
}

TEST_F(StoreStartup, AFailedFirstSaveLeavesTheKeyUnsetAndStillAnnounces) {
    auto failRename = [](WriteStep step) -> std::optional<std::string> {
        if (step == WriteStep::Rename) return std::string("disk full");
        return std::nullopt;
    };
    // Only the rename fails, so the new data never takes the save's name: no file appears, but the
    // game still runs from the initial record in memory.
    GameStore& game = start(false, contentRecord(), failRename);
    EXPECT_FALSE(env.hasKey("XMLCreated"));
    EXPECT_FALSE(fs::exists(saveFile()));
    EXPECT_TRUE(env.logged("Save failed: cannot save " + saveFile().string() +
                           ": renaming over the old file: disk full"));
    EXPECT_EQ(game.storeData, initialRecord());
    EXPECT_EQ(sync.count, 1);

    // The new store has no fault hook. With neither key nor file, this start is a first run again
    // and finishes what the failed one could not.
    start();
    EXPECT_EQ(onDisk(saveFile()), initialRecord());
    EXPECT_EQ(env.getString("XMLCreated"), "YES");
}

// One kind of damage to the save. The label becomes part of the test's name, and the reason is
// matched as a fragment of the log line, so it may stop short of the full text.
struct BadFile {
    const char* label;
    std::string bytes;
    std::string reason;  // part of the log line
};

// Half of a valid save, so the parser meets the end of the text inside an open element. Where
// exactly depends on the record's size, which is why the expected reason is just "line ".
std::string truncatedSave() {
    const std::string whole = writeSaveXml(contentRecord());
    return whole.substr(0, whole.size() / 2);
}

// Six kinds of damage run through three tests, which differ in the state of the backup: good,
// absent, or damaged too.
class StoreStartupBadFile : public StoreStartup, public testing::WithParamInterface<BadFile> {};

TEST_P(StoreStartupBadFile, RecoversFromTheBackupAndKeepsTheBadFile) {
    playAndSaveTwice();
    // Read before the start, because recovery saves again and the files on disk may change.
    const StoreData backupRecord = onDisk(backupFile());
    writeBytes(saveFile(), GetParam().bytes);

    GameStore& game = start();
    EXPECT_EQ(game.storeData, backupRecord);
    EXPECT_EQ(game.storeData.totalCurrency, 77);
    // Compared byte for byte: the damaged file is set aside exactly as found, not parsed and
    // written anew.
    EXPECT_EQ(fileBytes(badFile()), GetParam().bytes);
    EXPECT_EQ(onDisk(saveFile()), backupRecord);
    EXPECT_TRUE(
        env.logged("Save file " + saveFile().string() + " cannot be loaded (" + GetParam().reason));
    EXPECT_TRUE(env.logged("kept as GameData.text.bad-" + std::string(kStamp) +
                           "; loaded the backup GameData.text.bak"));
    EXPECT_EQ(sync.count, 1);
}

TEST_P(StoreStartupBadFile, StartsFromANewRecordWithoutABackup) {
    playAndSaveTwice();
    // With the backup gone and the save damaged there is nothing to fall back on, although
    // XMLCreated is still "YES" from the earlier runs.
    fs::remove(backupFile());
    writeBytes(saveFile(), GetParam().bytes);

    GameStore& game = start();
    EXPECT_EQ(game.storeData, initialRecord());
    EXPECT_EQ(fileBytes(badFile()), GetParam().bytes);
    EXPECT_EQ(onDisk(saveFile()), initialRecord());
    EXPECT_TRUE(env.logged("no backup; starting from a new record"));
    EXPECT_EQ(env.getString("XMLCreated"), "YES");
    EXPECT_EQ(sync.count, 1);
}

TEST_P(StoreStartupBadFile, ABadBackupIsKeptAsideToo) {
    playAndSaveTwice();
    writeBytes(saveFile(), GetParam().bytes);
    // Well-formed XML with a value that is not a number, so the backup fails on its content. It is
    // kept under its own name, with the stamp after ".bak", and so cannot collide with the kept
    // save.
    writeBytes(backupFile(), "<StoreData><playLevel>?</playLevel></StoreData>");

    GameStore& game = start();
    EXPECT_EQ(game.storeData, initialRecord());
    EXPECT_EQ(fileBytes(badFile()), GetParam().bytes);
    EXPECT_EQ(fileBytes(folder() / ("GameData.text.bak.bad-" + std::string(kStamp))),
              "<StoreData><playLevel>?</playLevel></StoreData>");
    EXPECT_TRUE(env.logged("Backup " + backupFile().string() + " cannot be loaded"));
    EXPECT_EQ(sync.count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreStartupBadFile,
    testing::Values(
        BadFile{"empty", "", "no root element"}, BadFile{"truncated", truncatedSave(), "line "},
        BadFile{"corrupt value", "<StoreData><playLevel>x</playLevel></StoreData>",
                "line 1, column 12: StoreData/playLevel: \"x\" is not a 32-bit integer"},
        BadFile{"binary", std::string("\x00\xff\xfe garbage \x01", 13), "no root element"},
        BadFile{"wrong root", "<?xml version=\"1.0\"?>\n<Progress/>\n",
                "line 2, column 1: the root element is <Progress>, not <StoreData>"},
        BadFile{
            "beyond repair",
            "<StoreData><LevelData><LevelDesignData><levelNumber>2</levelNumber></LevelDesignData>"
            "<LevelDesignData><levelNumber>2</levelNumber></LevelDesignData></LevelData></"
            "StoreData>",
            "beyond repair: level 2 appears twice"}),
    [](const testing::TestParamInfo<BadFile>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "corrupt
        // value" becomes corrupt_value. The results must also differ from each other. The cast
        // matters because isalnum is undefined for negative char values.
        std::string name = info.param.label;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(StoreStartup, AKeptBadFileIsNeverOverwritten) {
    playAndSaveTwice();
    // The fixed clock gives both bad files the same stamp, which forces the name clash that would
    // otherwise need two recoveries within a second.
    writeBytes(badFile(), "older bad file");
    writeBytes(saveFile(), "broken");
    start();
    EXPECT_EQ(fileBytes(badFile()), "older bad file");
    EXPECT_EQ(fileBytes(badFile("-2")), "broken");
}

TEST_F(StoreStartup, AMissingSaveAfterTheFirstRunLoadsTheBackup) {
    playAndSaveTwice();
    fs::remove(saveFile());
    GameStore& game = start();
    EXPECT_EQ(game.storeData.totalCurrency, 77);
    EXPECT_TRUE(env.logged("Save file " + saveFile().string() + " is missing; loaded the backup"));
    EXPECT_TRUE(fs::exists(saveFile()));
    EXPECT_EQ(sync.count, 1);

    // Now both files are gone while the key still says that a save was made. The start must
    // neither stop nor skip the announcement, but begin with a new record.
    fs::remove(saveFile());
    fs::remove(backupFile());
    env.prefs["XMLCreated"] = "YES";
    GameStore& fresh = start();
    EXPECT_EQ(fresh.storeData, initialRecord());
    EXPECT_EQ(sync.count, 1);
}

TEST_F(StoreStartup, LostPreferencesBesideAGoodSaveKeepTheProgress) {
    playAndSaveTwice();
    const StoreData played = store->storeData;
    // Without the key this looks like a first run. The file on disk has to win, or the initial
    // record would be written over the progress.
    env.prefs.clear();
    GameStore& game = start();
    EXPECT_EQ(game.storeData, played);
    EXPECT_EQ(onDisk(saveFile()), played);
    EXPECT_EQ(env.getString("XMLCreated"), "YES");
    EXPECT_TRUE(env.logged("Preference \"XMLCreated\" is missing but a save exists; loading it"));
    EXPECT_EQ(sync.count, 1);
}

TEST_F(StoreStartup, AnOddPreferenceValueStillLeadsToAnAnnouncement) {
    // Neither missing nor the expected "YES". With no save on disk it leads to a new record, and
    // the key is put right.
    env.prefs["XMLCreated"] = "NO";
    GameStore& first = start();
    EXPECT_EQ(first.storeData, initialRecord());
    EXPECT_EQ(env.getString("XMLCreated"), "YES");
    EXPECT_EQ(sync.count, 1);

    first.setToCurrency(5);
    first.Save();
    // The same odd kind of value beside a real save: the progress is loaded, 0 + 5 = 5, instead of
    // being replaced.
    env.prefs["XMLCreated"] = "yes";
    GameStore& later = start();
    EXPECT_EQ(later.storeData.totalCurrency, 5);
    EXPECT_EQ(env.getString("XMLCreated"), "YES");
    EXPECT_EQ(sync.count, 1);
}

TEST_F(StoreStartup, ARecordBreakingTheRulesIsRepairedAndSaved) {
    start();
    StoreData broken = initialRecord();
    // Three separate breaches: a selection outside the list, a level below 1 and a missing weapon.
    // The repairs give 0, 1 and the weapon from the content, which is exactly the initial record
    // again.
    broken.selectedPlayer = 99;
    broken.playLevel = 0;
    broken.totalCategories[1].totalItems.pop_back();
    writeBytes(saveFile(), writeSaveXml(broken));
    GameStore& game = start();
    EXPECT_EQ(game.storeData, initialRecord());
    EXPECT_TRUE(env.logged(
        "GameData.text: repaired: selectedPlayer 99 is not an owned item of Costumes; now 0"));
    EXPECT_TRUE(env.logged("GameData.text: repaired: playLevel 0 set to 1"));
    EXPECT_EQ(onDisk(saveFile()), initialRecord());
    // The original is kept for a closer look; the mended record is what the game saves.
    EXPECT_EQ(fileBytes(badFile()), writeSaveXml(broken));
    EXPECT_TRUE(env.logged("GameData.text: the original is kept as GameData.text.bad-" +
                           std::string(kStamp)));
}

TEST_F(StoreStartup, AMendedFileNeverBecomesTheBackup) {
    // A file of an older build (no check line) whose weapon category name lost a bit: loading
    // mends it by dropping the bought weapon, so it must not push out the good backup.
    playAndSaveTwice();
    const std::string goodBackup = fileBytes(backupFile());
    StoreData damaged = store->storeData;
    damaged.totalCategories[1].totalItems[1].isPurchased = true;
    // One bit apart: 's' is 0x73 and 'r' is 0x72. The file still parses, but the category no
    // longer matches the content.
    damaged.totalCategories[1].Name = "Weaponr";
    writeBytes(saveFile(), writeSaveXml(damaged));

    GameStore& game = start();
    EXPECT_TRUE(env.logged("the original is kept as GameData.text.bad-"));
    EXPECT_EQ(fileBytes(badFile()), writeSaveXml(damaged));
    // The load saved the mended record over the damaged file and kept the backup as it was.
    EXPECT_EQ(fileBytes(backupFile()), goodBackup) << "a mended file is no good copy";
    EXPECT_EQ(onDisk(saveFile()), game.storeData);
    ASSERT_TRUE(game.Save());
    // The mended record was already the file on disk, so this ordinary save moves it into the
    // backup, and the older good copy is replaced only now.
    EXPECT_EQ(onDisk(backupFile()), game.storeData) << "the clean save after it is";
}

TEST_F(StoreStartup, AValueChangedOnDiskIsCaughtByTheCheckLineAndTheBackupLoads) {
    playAndSaveTwice();  // the backup holds 77, the file 88
    std::string bytes = fileBytes(saveFile());
    const std::size_t at = bytes.find("<totalCurrency>88<");
    ASSERT_NE(at, std::string::npos);
    // "<totalCurrency>" is 15 characters long, so this is the first digit of 88. The value stays a
    // valid integer, which means that neither the parser nor the repair rules would notice the
    // change.
    bytes[at + 15] = '9';  // still a well-formed save, with 98 candies
    writeBytes(saveFile(), bytes);

    GameStore& game = start();
    EXPECT_EQ(game.storeData.totalCurrency, 77);
    EXPECT_EQ(fileBytes(badFile()), bytes);
    EXPECT_TRUE(env.logged("cannot be loaded (its check line does not match"));
}

// A refused read says nothing about the contents, so the file may be perfectly good. The run plays
// from the backup or a new record, and saving is blocked for as long as it lasts.
TEST_F(StoreStartup, ASaveTheSystemRefusesToReadIsLeftInPlaceAndNothingIsSavedOverIt) {
    playAndSaveTwice();
    const std::string save = fileBytes(saveFile());
    const std::string backup = fileBytes(backupFile());
    struct Case {
        const char* label;
        std::vector<fs::path> refused;
        int error;
        int currency;  // what the run plays with
    };
    const Case cases[] = {
        {"save, I/O error", {saveFile()}, EIO, 77},
        {"save, no permission", {saveFile()}, EACCES, 77},
        {"both", {saveFile(), backupFile()}, EIO, initialRecord().totalCurrency},
    };
    // Every start must leave the folder as it was, so the cases can share one scene without
    // setting it up again.
    for (const auto& c : cases) {
        refuseReading(c.refused, c.error);
        GameStore& game = start();
        EXPECT_EQ(game.storeData.totalCurrency, c.currency) << c.label;
        EXPECT_TRUE(env.logged("Save file " + saveFile().string() + " cannot be read ("))
            << c.label;
        EXPECT_TRUE(env.logged("it is left as it is")) << c.label;
        EXPECT_FALSE(game.savingBlocked().empty()) << c.label;
        game.setToCurrency(5);
        EXPECT_FALSE(game.Save()) << c.label;
        EXPECT_TRUE(env.logged("Save skipped: Save file " + saveFile().string())) << c.label;
        // The whole listing is compared: no bad file was set aside, and no temporary or new save
        // appeared.
        EXPECT_EQ(fileNames(folder()),
                  (std::vector<std::string>{"GameData.text", "GameData.text.bak"}))
            << c.label;
        EXPECT_EQ(fileBytes(saveFile()), save) << c.label;
        EXPECT_EQ(fileBytes(backupFile()), backup) << c.label;
        EXPECT_EQ(sync.count, 1) << c.label;
    }
    // Once the fault passes, the progress is all there.
    reader = {};
    EXPECT_EQ(start().storeData.totalCurrency, 88);
}

TEST_F(StoreStartup, WhatIsNotASmallRegularFileIsKeptAsideAndTheBackupLoads) {
    playAndSaveTwice();
    struct Case {
        const char* label;
        std::function<void()> make;
        std::string reason;
    };
    // A fifo with no writer can block whoever opens it, and /dev/zero never ends, so a reader that
    // did not look at the file type first could hang here. The last case is one byte over the cap,
    // the smallest size that must be turned down.
    const Case cases[] = {
        {"folder", [&] { fs::create_directories(saveFile()); }, "not a regular file"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(saveFile().c_str(), 0644), 0); }, "not a regular file"},
        {"device", [&] { fs::create_symlink("/dev/zero", saveFile()); }, "not a regular file"},
        {"too large",
         [&] { writeBytes(saveFile(), std::string(engine::kDataFileCapBytes + 1, ' ')); },
         std::to_string(engine::kDataFileCapBytes + 1) + " bytes, more than the"},
    };
    const std::string save = fileBytes(saveFile());
    const std::string backup = fileBytes(backupFile());
    for (const auto& c : cases) {
        // The stamp is the same for each case, so a bad file left by the previous one would
        // satisfy the check below. Removing the folder takes away the symlink itself, not the
        // device it points to.
        fs::remove_all(folder());
        writeBytes(backupFile(), backup);
        c.make();
        GameStore& game = start();
        EXPECT_EQ(game.storeData.totalCurrency, 77) << c.label;
        EXPECT_TRUE(
            env.logged(std::string("cannot be loaded (") + saveFile().string() + ": " + c.reason))
            << c.label;
        // Unlike a file the system refuses to read, these are moved out of the way, so saving can
        // go on.
        EXPECT_TRUE(game.savingBlocked().empty()) << c.label;
        EXPECT_TRUE(fs::exists(badFile())) << c.label;
    }
}

TEST_F(StoreStartup, ASaveFromOlderContentGainsTheNewLevelsAndItems) {
    GameStore& old = start();
    // Progress that has to survive the update: a shot and a reward on level 2, the current level,
    // and a bought and selected costume.
    old.getLevelData(2).UpdateShots();
    old.getLevelData(2).rewardEearned = 9;
    old.setCurrentLevel(3);
    old.UnlockItem("Costumes", 1);
    ASSERT_TRUE(old.Save());

    StoreData content = contentRecord();
    content.LevelData.push_back(StoreTesting::level(4, 6, 4, 400));
    // A changed figure on a level already played. The design value must come from the new content
    // (3 becomes 1), while the player's shots and reward on that level stay as saved.
    content.LevelData[1].possibleShot = 1;
    content.totalCategories[1].totalItems.push_back(
        StoreTesting::item("Star Launcher", 3, 700, false, false));
    GameStore& game = start(false, content);

    const StoreData& r = game.storeData;
    ASSERT_EQ(r.LevelData.size(), 4u);
    EXPECT_EQ(r.LevelData[3], StoreTesting::level(4, 6, 4, 400));
    EXPECT_EQ(r.LevelData[1].possibleShot, 1);
    EXPECT_EQ(r.LevelData[1].playerShots, 1);
    EXPECT_EQ(r.LevelData[1].rewardEearned, 9);
    EXPECT_EQ(r.totalCategories[1].totalItems.size(), 4u);
    EXPECT_EQ(r.selectedPlayer, 1);
    EXPECT_TRUE(r.totalCategories[0].totalItems[1].isPurchased);
    EXPECT_EQ(r.playLevel, 3);
    EXPECT_TRUE(env.logged("GameData.text: content update: level 4 added"));
    EXPECT_EQ(onDisk(saveFile()), r);
}

TEST_F(StoreStartup, TemporariesOfAnInterruptedSaveAreCleared) {
    playAndSaveTwice();
    // The name follows the save's own temporaries, with an ending that varies. The start must
    // remove the file without ever taking its half record for a save.
    writeBytes(folder() / "GameData.text.tmp-a1b2c3", "half a rec");
    start();
    EXPECT_EQ(fileNames(folder()),
              (std::vector<std::string>{"GameData.text", "GameData.text.bak"}));
    EXPECT_TRUE(env.logged("removed GameData.text.tmp-a1b2c3, left by an interrupted save"));
}

TEST_F(StoreStartup, AFailingSubscriberDoesNotLeaveSelectionsUnsaved) {
    Thrower thrower;
    GameStoreEventHandler::OnDataSyncEvt.subscribe(
        GameStoreEventHandler::OnDataSync::bind<&Thrower::onSync>(thrower));
    // The exception passes out of startUp(), so nothing after the announcement runs. The selection
    // below is still saved, which holds only if the store subscribes to selections before it
    // announces.
    EXPECT_THROW(start(), std::runtime_error);
    ASSERT_TRUE(store);
    store->storeData.totalCategories[1].totalItems[2].isPurchased = true;
    GameStoreEventHandler::WeaponSelected(2);
    EXPECT_EQ(onDisk(saveFile()).selectedWeapon, 2);
}

TEST_F(StoreStartup, AnUnusableDataFolderIsLoggedAndStartUpGoesOn) {
    fs::remove_all(dir.path());
    // With a plain file in the folder's place GameData cannot be created, so preparing the folder
    // and saving both fail, and the game has to run from memory.
    writeBytes(dir.path(), "");  // a file where the folder should be
    GameStore& game = start();
    EXPECT_TRUE(env.logged("Error: "));
    EXPECT_TRUE(env.logged("Save failed"));
    EXPECT_FALSE(env.hasKey("XMLCreated"));
    EXPECT_EQ(game.storeData, initialRecord());
    EXPECT_EQ(sync.count, 1);
    // Puts a real folder back, so that the fixture's temporary folder is there again when the test
    // ends.
    fs::remove(dir.path());
    fs::create_directories(dir.path());
}

}  // namespace

// Stores copies of what was announced, so the test can examine them after start() has returned.
struct RecoveryListener {
    std::vector<SaveRecovery> told;
    void onRecovered(const SaveRecovery& recovery) { told.push_back(recovery); }
};

TEST_F(StoreStartup, ADamagedSaveIsAnnouncedOnceWithWhereTheProgressCameFrom) {
    playAndSaveTwice();
    const std::string save = fileBytes(saveFile());
    const std::string backup = fileBytes(backupFile());
    const std::string cut = save.substr(0, save.size() / 2);
    StoreData mendable = onDisk(saveFile());
    // Renaming the category leaves a file that parses but needs mending, the middle ground between
    // a good save and a cut one.
    mendable.totalCategories[1].Name = "Weaponr";
    const std::string bakBad = "GameData.text.bak.bad-" + std::string(kStamp);
    const std::string saveBad = badFile().filename().string();
    struct Case {
        const char* label;
        std::optional<std::string> file, backupFile;  // nothing: no such file
        std::vector<fs::path> refused;
        std::optional<SaveRecovery> expected;  // nothing: no word to the player
    };
    // When both files are damaged the announcement names the kept save; the kept backup is named
    // only when the save is missing. For an unread file keptAs stays empty, because nothing was
    // moved, and the system's reason is given instead.
    const Case cases[] = {
        {"a good save", save, backup, {}, std::nullopt},
        {"a first run", std::nullopt, std::nullopt, {}, std::nullopt},
        {"cut, good backup",
         cut,
         backup,
         {},
         SaveRecovery{SaveRecoveryKind::FromBackup, saveBad, {}}},
        {"cut, no backup",
         cut,
         std::nullopt,
         {},
         SaveRecovery{SaveRecoveryKind::NewRecord, saveBad, {}}},
        {"cut, cut backup", cut, cut, {}, SaveRecovery{SaveRecoveryKind::NewRecord, saveBad, {}}},
        {"missing, cut backup",
         std::nullopt,
         cut,
         {},
         SaveRecovery{SaveRecoveryKind::NewRecord, bakBad, {}}},
        {"mended",
         writeSaveXml(mendable),
         backup,
         {},
         SaveRecovery{SaveRecoveryKind::Mended, saveBad, {}}},
        // The unread file may be fine: it is named as unread, with what this run plays from.
        {"unreadable, good backup",
         save,
         backup,
         {saveFile()},
         SaveRecovery{SaveRecoveryKind::FromBackup, "", "Input/output error"}},
        {"unreadable, cut backup",
         save,
         cut,
         {saveFile()},
         SaveRecovery{SaveRecoveryKind::NewRecord, "", "Input/output error"}},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder());
        fs::create_directories(folder());
        if (c.file) writeBytes(saveFile(), *c.file);
        if (c.backupFile) writeBytes(backupFile(), *c.backupFile);
        // Called even with an empty list, so that a refusal from the previous case does not carry
        // over.
        refuseReading(c.refused);
        RecoveryListener listener;
        GameStoreEventHandler::OnSaveRecoveredEvt.subscribe(
            GameStoreEventHandler::OnSaveRecovered::bind<&RecoveryListener::onRecovered>(listener));
        start();
        // The listener lives for one pass of the loop, so it is unsubscribed before the checks,
        // where a continue or a failed ASSERT could leave the pass early.
        GameStoreEventHandler::OnSaveRecoveredEvt.unsubscribe(
            GameStoreEventHandler::OnSaveRecovered::bind<&RecoveryListener::onRecovered>(listener));
        if (!c.expected) {
            EXPECT_TRUE(listener.told.empty()) << c.label;
            continue;
        }
        ASSERT_EQ(listener.told.size(), 1u) << c.label;
        EXPECT_EQ(listener.told[0].kind, c.expected->kind) << c.label;
        EXPECT_EQ(listener.told[0].keptAs, c.expected->keptAs) << c.label;
        EXPECT_EQ(listener.told[0].unreadable, c.expected->unreadable) << c.label;
        if (!c.expected->keptAs.empty()) {
            EXPECT_TRUE(fs::exists(folder() / listener.told[0].keptAs)) << c.label;
        }
    }
}

TEST_F(StoreStartup, AnUnreadSaveIsToldOnceAtStartAndItsSkippedSavesOpenNoSecondBox) {
    playAndSaveTwice();
    refuseReading({saveFile()}, EACCES);
    RecoveryListener recoveries;
    SaveFailureListener failures;
    GameStoreEventHandler::OnSaveRecoveredEvt.subscribe(
        GameStoreEventHandler::OnSaveRecovered::bind<&RecoveryListener::onRecovered>(recoveries));
    GameStoreEventHandler::OnSaveFailedEvt.subscribe(
        GameStoreEventHandler::OnSaveFailed::bind<&SaveFailureListener::onFailed>(failures));
    // Both listeners are in place before this, since the recovery is announced during the start
    // itself.
    GameStore& game = start();
    ASSERT_EQ(recoveries.told.size(), 1u);
    EXPECT_EQ(recoveries.told[0].unreadable, "Permission denied");
    EXPECT_EQ(recoveries.told[0].kind, SaveRecoveryKind::FromBackup);
    // Saving is blocked for this run, so each call returns false, but the player already knows why
    // and the failure event stays silent.
    EXPECT_FALSE(game.Save());
    EXPECT_FALSE(game.Save());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(failures.reasons.empty()) << failures.reasons.front();
}

/*
 * Fails file writes at a chosen step and checks what is left on disk. A hook injects the failure,
 * first into the writer itself and then into the store's own save, where the file is also loaded
 * again. A failure up to and including the rename makes the write fail and keeps the old file; a
 * failed backup or folder sync only adds a warning. Tests work in a temporary folder, so its whole
 * listing can be compared and a leftover temporary file shows.
 */
#include <gtest/gtest.h>

#include "platform/data/atomic_file_writer.h"
#include "store/game_store.h"
#include "store/game_store_event_handler.h"
#include "store/save_file_loader.h"
#include "store_fixtures.h"
#include "store_test_support.h"

namespace {

using namespace StoreManagement;
using engine::AtomicWriteOptions;
using engine::WriteFaultHook;
using engine::writeFileAtomically;
using engine::WriteStep;
using StoreTesting::fileBytes;
using StoreTesting::fileNames;

// A returned message makes the step fail and nullopt lets it go on. The step is captured by value,
// so the hook can outlive this call.
WriteFaultHook failAt(WriteStep failing) {
    return [failing](WriteStep step) -> std::optional<std::string> {
        if (step == failing) return std::string("injected");
        return std::nullopt;
    };
}

// Names the test after its step in place of a number. GoogleTest needs these names to be unique
// and free of spaces.
std::string stepLabel(const testing::TestParamInfo<WriteStep>& info) {
    switch (info.param) {
        case WriteStep::CreateTemp:
            return "CreateTemp";
        case WriteStep::Write:
            return "Write";
        case WriteStep::SyncFile:
            return "SyncFile";
        case WriteStep::Close:
            return "Close";
        case WriteStep::Backup:
            return "Backup";
        case WriteStep::Rename:
            return "Rename";
        case WriteStep::SyncFolder:
            return "SyncFolder";
    }
    return "Unknown";
}

class AtomicWrite : public testing::TestWithParam<WriteStep> {
  protected:
    StoreTesting::TempDir dir;
};

TEST_P(AtomicWrite, AFailureBeforeTheRenameKeepsTheOldFileAndNoTemporary) {
    const auto target = dir.path() / "GameData.text";
    AtomicWriteOptions options;
    options.backup = backupPathFor(target);
    // The first write has nothing to back up; the second copies "first" to the backup before it
    // replaces the target.
    ASSERT_TRUE(writeFileAtomically(target, "first", options));
    ASSERT_TRUE(writeFileAtomically(target, "second", options));
    ASSERT_EQ(fileBytes(options.backup), "first");

    // Set only now, so the two writes above succeed and there is both an old file and a backup to
    // protect.
    options.fault = failAt(GetParam());
    auto result = writeFileAtomically(target, "third, a longer record", options);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find(target.string()), std::string::npos) << result.error();
    EXPECT_NE(result.error().find("injected"), std::string::npos);
    EXPECT_EQ(fileBytes(target), "second");
    // Steps before the backup leave it alone; a failed rename finds it already refreshed with
    // a copy of the file that stays in place.
    EXPECT_EQ(fileBytes(options.backup), GetParam() == WriteStep::Rename ? "second" : "first");
    EXPECT_EQ(fileNames(dir.path()),
              (std::vector<std::string>{"GameData.text", "GameData.text.bak"}));
}

// Backup and SyncFolder are left out because their failure does not fail the write; the next test
// covers them.
INSTANTIATE_TEST_SUITE_P(Steps, AtomicWrite,
                         testing::Values(WriteStep::CreateTemp, WriteStep::Write,
                                         WriteStep::SyncFile, WriteStep::Close, WriteStep::Rename),
                         stepLabel);

TEST(AtomicWriteAfterTheData, BackupAndFolderSyncFailuresOnlyWarn) {
    StoreTesting::TempDir dir;
    const auto target = dir.path() / "GameData.text";
    AtomicWriteOptions options;
    options.backup = backupPathFor(target);
    ASSERT_TRUE(writeFileAtomically(target, "first", options));
    // The failed backup still lets "second" into the target and leaves no new backup. The next
    // write backs up "second" and puts "third" in place before the folder sync fails.
    for (WriteStep step : {WriteStep::Backup, WriteStep::SyncFolder}) {
        options.fault = failAt(step);
        auto result =
            writeFileAtomically(target, step == WriteStep::Backup ? "second" : "third", options);
        ASSERT_TRUE(result) << result.error();
        ASSERT_EQ(result->warnings.size(), 1u);
        EXPECT_NE(result->warnings[0].find("injected"), std::string::npos);
    }
    EXPECT_EQ(fileBytes(target), "third");
    EXPECT_EQ(fileBytes(options.backup), "second");
}

TEST(AtomicWriteBackup, OnlyAGoodFileReplacesTheBackup) {
    StoreTesting::TempDir dir;
    const auto target = dir.path() / "GameData.text";
    AtomicWriteOptions options;
    options.backup = backupPathFor(target);
    // Judges the file about to be replaced, not the new bytes. Writing "garbage" backs up "good
    // 1"; writing "good 2" finds "garbage" in place, so the backup stays "good 1".
    options.backupIsGood = [](std::string_view bytes) { return bytes.starts_with("good"); };
    ASSERT_TRUE(writeFileAtomically(target, "good 1", options));
    ASSERT_TRUE(writeFileAtomically(target, "garbage", options));
    ASSERT_TRUE(writeFileAtomically(target, "good 2", options));
    EXPECT_EQ(fileBytes(options.backup), "good 1");
    EXPECT_EQ(fileBytes(target), "good 2");
}

TEST(AtomicWriteErrors, AMissingFolderIsNamed) {
    StoreTesting::TempDir dir;
    // The writer does not create the folder, so it fails at its first step and the message says
    // which.
    auto result = writeFileAtomically(dir.path() / "absent" / "GameData.text", "x");
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find("creating the temporary file"), std::string::npos)
        << result.error();
}

// The store's own saves, failed at each step: the file on disk always loads, with the old
// record or the new, and the next save succeeds.
class InterruptedSave : public testing::TestWithParam<WriteStep> {
  protected:
    // Event handlers are shared by all stores, so they are removed before and after each test.
    void SetUp() override { GameStoreEventHandler::RemoveAllHandlers(); }
    void TearDown() override { GameStoreEventHandler::RemoveAllHandlers(); }
    // Must stay above env, whose initialiser uses its path.
    StoreTesting::TempDir dir;
    StoreTesting::FakeStoreEnvironment env{dir.path()};
};

TEST_P(InterruptedSave, LeavesALoadableFileWithTheOldOrNewRecord) {
    GameStore store;
    store.setEnvironment(env);
    store.setContent(StoreTesting::contentRecord());
    store.startUp();
    store.setToCurrency(100);
    ASSERT_TRUE(store.Save());
    // A copy of what is on disk now. The changes to 50 candies and level 3 below stay in memory
    // until the save that is made to fail.
    const StoreData oldRecord = store.storeData;

    store.setToCurrency(50);
    store.setCurrentLevel(3);
    const StoreData newRecord = store.storeData;
    store.setSaveFaultHook(failAt(GetParam()));
    const bool saved = store.Save();
    // These two steps only warn, so the save counts as done and the new record must be on disk.
    const bool dataWritten = GetParam() == WriteStep::Backup || GetParam() == WriteStep::SyncFolder;
    EXPECT_EQ(saved, dataWritten);
    if (!saved) {
        EXPECT_TRUE(env.logged("Save failed: cannot save " + store.filePath));
    }

    auto onDisk = readSaveFile(store.filePath, StoreTesting::contentRecord());
    ASSERT_TRUE(onDisk) << onDisk.error();
    EXPECT_EQ(onDisk->record, dataWritten ? newRecord : oldRecord);
    EXPECT_EQ(store.storeData, newRecord);  // nothing lost in memory

    // An empty hook ends the injected failures, so this save shows that the earlier one left
    // nothing behind that blocks the next.
    store.setSaveFaultHook({});
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(readSaveFile(store.filePath, StoreTesting::contentRecord())->record, newRecord);
    // The folder is the path up to its last slash.
    const auto names = fileNames(store.filePath.substr(0, store.filePath.rfind('/')));
    EXPECT_EQ(names, (std::vector<std::string>{"GameData.text", "GameData.text.bak"}));
}

// All seven steps, as the store must end with a loadable file whether the save failed or only
// warned.
INSTANTIATE_TEST_SUITE_P(Steps, InterruptedSave,
                         testing::Values(WriteStep::CreateTemp, WriteStep::Write,
                                         WriteStep::SyncFile, WriteStep::Close, WriteStep::Backup,
                                         WriteStep::Rename, WriteStep::SyncFolder),
                         stepLabel);

}  // namespace

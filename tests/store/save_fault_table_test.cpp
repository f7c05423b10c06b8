// Every system call of a save and of a preferences write fails in turn, once and persistently,
// with each errno a full, read-only or failing disk gives: the file on disk always loads with the
// old or the new record, the backup is never the broken one, nothing is lost in memory, and once
// the disk works again the next save succeeds into a fresh temporary file.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "faulty_file_calls.h"
#include "platform/services/preferences.h"
#include "preferences_on_disk.h"
#include "store/game_store.h"
#include "store/game_store_event_handler.h"
#include "store/save_file_loader.h"
#include "store_fixtures.h"
#include "store_test_support.h"

namespace {

using namespace StoreManagement;
using StoreTesting::CallKind;
using StoreTesting::FaultyFileCalls;
using StoreTesting::MadeCall;

constexpr int kErrors[] = {EIO, ENOSPC, EDQUOT, EROFS, EACCES};

struct Figures {
    int cases = 0;
    int failedWrites = 0;
    int recordsLost = 0;
};

// Unlinking only tidies a temporary; a failure there leaves a stray file that the next start
// removes, so it is not one of the calls a write depends on.
bool dependsOn(const MadeCall& call) {
    return call.kind != CallKind::Unlink;
}

struct FaultCase {
    std::size_t position;  ///< which call of the write fails
    int error;
    bool persistent;  ///< every later call of that kind fails too, until the disk recovers
};

// Every call of `script` a write depends on, with every errno, once and persistently.
std::vector<FaultCase> faultCases(const std::vector<MadeCall>& script) {
    std::vector<FaultCase> cases;
    for (std::size_t position = 0; position < script.size(); ++position) {
        if (!dependsOn(script[position])) continue;
        for (int error : kErrors)
            for (bool persistent : {false, true}) cases.push_back({position, error, persistent});
    }
    return cases;
}

std::string caseName(const std::vector<MadeCall>& script, const FaultCase& fault) {
    const MadeCall& call = script[fault.position];
    return "call " + std::to_string(fault.position) + " (" + StoreTesting::callKindName(call.kind) +
           (call.directory ? " of the folder" : "") + " " + call.path + ") fails with " +
           strerrorname_np(fault.error) + (fault.persistent ? " persistently" : " once");
}

// A failed fsync leaves the file's pages in doubt: that file is never synced again or renamed
// into place, and the next write makes a fresh one.
void expectNoFileReusedAfterAFailedSync(const std::vector<MadeCall>& calls) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind != CallKind::Fsync || !calls[i].failed || calls[i].directory) continue;
        const std::string& file = calls[i].path;
        for (std::size_t later = i + 1; later < calls.size(); ++later) {
            EXPECT_FALSE(calls[later].kind == CallKind::Fsync && calls[later].path == file)
                << file << " synced again after a failed sync";
            EXPECT_FALSE(calls[later].kind == CallKind::Rename &&
                         calls[later].path.rfind(file + " -> ", 0) == 0)
                << file << " renamed into place after a failed sync";
            EXPECT_FALSE(calls[later].kind == CallKind::Open && calls[later].path == file)
                << file << " opened again after a failed sync";
        }
    }
}

std::string listOf(const std::vector<MadeCall>& calls) {
    std::string text;
    for (const MadeCall& call : calls) {
        if (!text.empty()) text += ", ";
        text += StoreTesting::callKindName(call.kind);
        if (call.directory) text += " (folder)";
    }
    return text;
}

std::vector<std::string> temporariesIn(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const std::string& name : StoreTesting::fileNames(folder))
        if (name.find(".tmp-") != std::string::npos) found.push_back(name);
    return found;
}

class SaveUnderFaults : public testing::Test {
  protected:
    void SetUp() override { GameStoreEventHandler::RemoveAllHandlers(); }
    void TearDown() override { GameStoreEventHandler::RemoveAllHandlers(); }
};

// A store with a save and a backup on disk: `older` in the backup, `old` in the file, and
// `fresh` in memory, not saved yet.
struct SavedStore {
    explicit SavedStore(const std::filesystem::path& dir) : env(dir) {
        store.setEnvironment(env);
        store.setContent(StoreTesting::contentRecord());
        store.startUp();
        store.setToCurrency(100);
        store.Save();
        older = store.storeData;
        store.setToCurrency(1);
        store.Save();
        old = store.storeData;
        store.setToCurrency(50);
        store.setCurrentLevel(3);
        fresh = store.storeData;
    }
    StoreTesting::FakeStoreEnvironment env;
    GameStore store;
    StoreData older, old, fresh;
};

// What a start-up would find: true when the file loads with one of `allowed` and the backup,
// when there is one, with one of `backups`.
bool diskHolds(const std::string& file, std::initializer_list<const StoreData*> allowed,
               std::initializer_list<const StoreData*> backups) {
    const StoreData content = StoreTesting::contentRecord();
    const auto isOneOf = [](const StoreData& record, std::initializer_list<const StoreData*> set) {
        for (const StoreData* candidate : set)
            if (record == *candidate) return true;
        return false;
    };
    auto onDisk = readSaveFile(file, content);
    EXPECT_TRUE(onDisk) << onDisk.error();
    if (!onDisk || !isOneOf(onDisk->record, allowed)) return false;
    auto backup = readSaveFile(backupPathFor(file), content);
    EXPECT_TRUE(backup) << backup.error();
    return backup && isOneOf(backup->record, backups);
}

TEST_F(SaveUnderFaults, EveryCallOfASaveFailsInTurnAndNoRecordIsLost) {
    // The calls one save makes, found by making one.
    std::vector<MadeCall> script;
    {
        StoreTesting::TempDir dir;
        SavedStore saved(dir.path());
        FaultyFileCalls calls;
        saved.store.setSaveFileCalls(&calls);
        ASSERT_TRUE(saved.store.Save());
        script = calls.calls();
    }
    ASSERT_GE(script.size(), 10u);
    std::printf("a save's calls: %s\n", listOf(script).c_str());

    Figures figures;
    for (const FaultCase& fault : faultCases(script)) {
        SCOPED_TRACE(caseName(script, fault));
        ++figures.cases;
        StoreTesting::TempDir dir;
        SavedStore saved(dir.path());
        GameStore& store = saved.store;
        FaultyFileCalls calls;
        store.setSaveFileCalls(&calls);
        calls.arm(fault.position, fault.error, fault.persistent);

        bool lost = false;
        const int attempts = fault.persistent ? 2 : 1;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            const bool done = store.Save();
            if (!done) ++figures.failedWrites;
            EXPECT_EQ(store.storeData, saved.fresh) << "the record in memory changed";
            // A save done keeps the replaced file as the backup, unless keeping it was the
            // step that failed; then the older backup stays.
            if (done)
                lost |= !diskHolds(store.filePath, {&saved.fresh}, {&saved.older, &saved.old});
            else
                lost |= !diskHolds(store.filePath, {&saved.old, &saved.fresh},
                                   {&saved.older, &saved.old});
        }
        calls.heal();
        EXPECT_TRUE(store.Save()) << "the next save after the disk recovered";
        lost |=
            !diskHolds(store.filePath, {&saved.fresh}, {&saved.older, &saved.old, &saved.fresh});
        EXPECT_EQ(temporariesIn(dir.path() / "GameData"), std::vector<std::string>{});
        expectNoFileReusedAfterAFailedSync(calls.calls());
        if (lost) ADD_FAILURE() << "a record was lost";
        if (lost) ++figures.recordsLost;
    }
    std::printf(
        "save fault table: %zu calls x %zu errnos x once/persistent: %d cases, %d saves "
        "failed, %d records lost\n",
        script.size(), std::size(kErrors), figures.cases, figures.failedWrites,
        figures.recordsLost);
    EXPECT_EQ(figures.recordsLost, 0);
    EXPECT_GT(figures.failedWrites, figures.cases / 2) << "the faults reached the writer";
}

nlohmann::json preferencesOnDisk(const std::filesystem::path& file) {
    return StoreTesting::preferenceValuesOnDisk(file);
}

TEST(PreferencesUnderFaults, EveryCallOfAWriteFailsInTurnAndNoValueIsLost) {
    const nlohmann::json oldValues = {{"Sound", 1}};
    const nlohmann::json newValues = {{"Sound", 0}};
    std::vector<MadeCall> script;
    {
        StoreTesting::TempDir dir;
        engine::Preferences prefs(dir.path() / "preferences.json");
        prefs.SetInt("Sound", 1);
        FaultyFileCalls calls;
        prefs.setFileCalls(&calls);
        prefs.SetInt("Sound", 0);
        script = calls.calls();
    }
    ASSERT_GE(script.size(), 7u);
    std::printf("a preferences write's calls: %s\n", listOf(script).c_str());

    Figures figures;
    for (const FaultCase& fault : faultCases(script)) {
        SCOPED_TRACE(caseName(script, fault));
        ++figures.cases;
        StoreTesting::TempDir dir;
        const auto file = dir.path() / "preferences.json";
        engine::Preferences prefs(file);
        prefs.SetInt("Sound", 1);
        FaultyFileCalls calls;
        prefs.setFileCalls(&calls);
        calls.arm(fault.position, fault.error, fault.persistent);

        bool lost = false;
        prefs.SetInt("Sound", 0);  // writes at once, through the failing layer
        for (int attempt = 0; attempt < (fault.persistent ? 2 : 1); ++attempt) {
            if (attempt > 0 && !prefs.Save()) ++figures.failedWrites;
            EXPECT_EQ(prefs.GetInt("Sound", -1), 0) << "the value in memory changed";
            const nlohmann::json onDisk = preferencesOnDisk(file);
            lost |= onDisk != oldValues && onDisk != newValues;
        }
        calls.heal();
        EXPECT_TRUE(prefs.Save()) << "the next write after the disk recovered";
        lost |= preferencesOnDisk(file) != newValues;
        EXPECT_EQ(temporariesIn(dir.path()), std::vector<std::string>{});
        expectNoFileReusedAfterAFailedSync(calls.calls());
        if (lost) ++figures.recordsLost;
    }
    std::printf(
        "preferences fault table: %zu calls x %zu errnos x once/persistent: %d cases, %d "
        "repeated writes failed, %d values lost\n",
        script.size(), std::size(kErrors), figures.cases, figures.failedWrites,
        figures.recordsLost);
    EXPECT_EQ(figures.recordsLost, 0);
}

}  // namespace

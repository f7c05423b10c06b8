// Simulated power cuts during saves and preferences writes: at every call of a run of writes the
// power goes, and the folder a restart finds is built from every mix of kept folder changes and
// lost, kept or garbled file data. The restart must load the last acknowledged record (or the
// one being written), find no broken file, and a good backup. A disk whose syncs do nothing must
// fail the same sweep: that shows the sweep sees what the syncs prevent.

#include <chrono>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include <gtest/gtest.h>

#include "platform/services/preferences.h"
#include "preferences_on_disk.h"
#include "simulated_disk.h"
#include "store/game_store.h"
#include "store/game_store_event_handler.h"
#include "store/save_file_loader.h"
#include "store_fixtures.h"
#include "store_test_support.h"

namespace {

using namespace StoreManagement;
using StoreTesting::DataLoss;
using StoreTesting::SimulatedDisk;
namespace fs = std::filesystem;

/// What a run of writes did before the power went.
struct WriteRun {
    int acknowledged = -1;  ///< the last write reported done; -1 when none
    int inFlight = -1;      ///< the write the power cut into; -1 when none
};

/// One kind of file writer under test: runs its writes on a disk, then judges a restart.
struct Scenario {
    std::string name;
    std::string fileName;  ///< the file in the data folder
    std::function<WriteRun(SimulatedDisk&, const fs::path& folder)> write;
    /// Empty when a restart in `folder` is sound after `run`, else what is wrong.
    std::function<std::string(const fs::path& folder, const WriteRun& run)> judge;
};

constexpr int kWrites = 4;

StoreData recordOfSave(int index) {
    StoreData record = StoreTesting::contentRecord();
    record.totalCurrency = 10 * (index + 1);
    record.playLevel = index + 2;
    return record;
}

Scenario saves() {
    Scenario scenario;
    scenario.name = "saves";
    scenario.fileName = "GameData.text";
    scenario.write = [](SimulatedDisk& disk, const fs::path& folder) {
        GameStoreEventHandler::RemoveAllHandlers();
        StoreTesting::FakeStoreEnvironment env(folder);
        GameStore store;
        store.setEnvironment(env);
        store.setContent(StoreTesting::contentRecord());
        store.filePath = (folder / "GameData.text").string();
        store.setSaveFileCalls(&disk);
        WriteRun run;
        for (int i = 0; i < kWrites; ++i) {
            store.storeData = recordOfSave(i);
            const bool done = store.Save();
            if (disk.powerCut()) {
                run.inFlight = i;
                break;
            }
            if (done) run.acknowledged = i;
        }
        return run;
    };
    scenario.judge = [](const fs::path& folder, const WriteRun& run) -> std::string {
        const fs::path file = folder / "GameData.text";
        for (const std::string& line : removeStaleTemporaries(file)) (void)line;
        const StoreData content = StoreTesting::contentRecord();
        LoadOutcome outcome = loadSaveWithRecovery(file, content, std::chrono::system_clock::now());
        for (const std::string& line : outcome.logLines) {
            for (const char* bad : {"cannot be loaded", "cannot be read", "the original is kept"})
                if (line.find(bad) != std::string::npos) return line;
        }
        if (!outcome.savingBlocked.empty()) return outcome.savingBlocked;
        const bool isAcknowledged =
            run.acknowledged >= 0 && outcome.record == recordOfSave(run.acknowledged);
        const bool isInFlight = run.inFlight >= 0 && outcome.record == recordOfSave(run.inFlight);
        const bool nothingWasPromised = run.acknowledged < 0 && outcome.record == content;
        if (!isAcknowledged && !isInFlight && !nothingWasPromised)
            return "loaded a record that is neither the acknowledged one nor the one in flight "
                   "(currency " +
                   std::to_string(outcome.record.totalCurrency) + ")";
        const fs::path backup = backupPathFor(file);
        if (fs::exists(backup)) {
            auto kept = readSaveFile(backup, content);
            if (!kept) return "the backup is broken: " + kept.error().reason;
        }
        return {};
    };
    return scenario;
}

Scenario preferenceWrites() {
    Scenario scenario;
    scenario.name = "preferences writes";
    scenario.fileName = "preferences.json";
    scenario.write = [](SimulatedDisk& disk, const fs::path& folder) {
        engine::Preferences prefs(folder / "preferences.json");
        prefs.setFileCalls(&disk);
        WriteRun run;
        for (int i = 0; i < kWrites; ++i) {
            prefs.SetInt("Level", i);
            if (disk.powerCut()) {
                run.inFlight = i;
                break;
            }
            run.acknowledged = i;
        }
        return run;
    };
    scenario.judge = [](const fs::path& folder, const WriteRun& run) -> std::string {
        const fs::path file = folder / "preferences.json";
        if (!fs::exists(file)) {
            return run.acknowledged < 0 ? std::string() : "the preferences file is gone";
        }
        const auto onDisk = StoreTesting::preferenceValuesOnDisk(file);
        if (onDisk.is_discarded()) return "the preferences file is broken";
        const auto holds = [&](int write) {
            return write >= 0 && onDisk == nlohmann::json{{"Level", write}};
        };
        if (!holds(run.acknowledged) && !holds(run.inFlight))
            return "the preferences hold neither the acknowledged value nor the one in flight: " +
                   onDisk.dump();
        return {};
    };
    return scenario;
}

struct Sweep {
    int crashPoints = 0;
    int restarts = 0;
    int badRestarts = 0;
    std::string firstFault;
};

// Every crash point of the scenario's writes, every number of unsynced folder changes kept,
// every data loss pattern.
Sweep sweep(const Scenario& scenario, bool syncsIgnored) {
    StoreTesting::TempDir home;
    const fs::path folder = home.path() / "GameData";
    std::size_t totalCalls = 0;
    {
        SimulatedDisk disk(folder);
        scenario.write(disk, folder);
        totalCalls = disk.callsMade();
    }
    Sweep result;
    std::uint32_t seed = 1;
    StoreTesting::TempDir restart;
    const fs::path restartFolder = restart.path() / "GameData";
    for (std::size_t cut = 0; cut <= totalCalls; ++cut) {
        ++result.crashPoints;
        SimulatedDisk disk(folder);
        if (syncsIgnored) disk.ignoreSyncs();
        disk.cutPowerAfter(cut);
        const WriteRun run = scenario.write(disk, folder);
        for (std::size_t kept = 0; kept <= disk.unsyncedFolderChanges(); ++kept) {
            for (DataLoss loss : StoreTesting::kAllDataLosses) {
                fs::remove_all(restartFolder);
                fs::create_directories(restartFolder);
                for (const auto& [name, bytes] : disk.afterPowerCut(kept, loss, seed++))
                    StoreTesting::writeBytes(restartFolder / name, bytes);
                ++result.restarts;
                const std::string fault = scenario.judge(restartFolder, run);
                if (fault.empty()) continue;
                ++result.badRestarts;
                if (result.firstFault.empty()) {
                    result.firstFault = "power cut after call " + std::to_string(cut) + ", " +
                                        std::to_string(kept) + " folder changes kept, data " +
                                        StoreTesting::dataLossName(loss) + ": " + fault;
                }
            }
        }
    }
    std::printf("power loss, %s%s: %d crash points, %d restarts, %d bad loads\n",
                scenario.name.c_str(), syncsIgnored ? " on a disk that ignores fsync" : "",
                result.crashPoints, result.restarts, result.badRestarts);
    if (!result.firstFault.empty())
        std::printf("  first bad load: %s\n", result.firstFault.c_str());
    return result;
}

class PowerLoss : public testing::TestWithParam<Scenario> {
  protected:
    void TearDown() override { GameStoreEventHandler::RemoveAllHandlers(); }
};

TEST_P(PowerLoss, EveryCrashPointAndPatternRestartsWithTheAcknowledgedRecord) {
    const Sweep result = sweep(GetParam(), false);
    EXPECT_GT(result.crashPoints, 2 * kWrites);
    EXPECT_EQ(result.badRestarts, 0) << result.firstFault;
}

TEST_P(PowerLoss, WithoutItsSyncsTheSameSweepFindsBadLoads) {
    const Sweep result = sweep(GetParam(), true);
    EXPECT_GT(result.badRestarts, 0) << "the sweep cannot tell a synced write from an unsynced one";
}

INSTANTIATE_TEST_SUITE_P(Writers, PowerLoss, testing::Values(saves(), preferenceWrites()),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return info.index == 0 ? std::string("Saves")
                                                    : std::string("Preferences");
                         });

}  // namespace

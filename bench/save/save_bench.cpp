// The crash-safe save of the real record: the game's store saving the record the game scene
// starts with (its atomic writer, keeping the replaced file as the backup), beside one bare
// temp + fsync + rename + folder fsync of the same bytes, and the same with a hard-linked
// backup (the cheapest way to keep the previous file). Each bench writes in a temporary folder
// of its own.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/common/game_scenes.h"
#include "bench/common/ratio_report.h"
#include "store/game_store.h"
#include "store/save_codec.h"
#include "store/store_environment.h"
#include "support/temp_folder.h"

namespace {

/// The store's platform side: a data folder, preferences in memory, the log dropped.
class BenchEnvironment final : public StoreManagement::StoreEnvironment {
  public:
    explicit BenchEnvironment(std::filesystem::path dir) : dir_(std::move(dir)) {}
    std::filesystem::path dataDir() const override { return dir_; }
    bool hasKey(const std::string& key) const override { return prefs_.count(key) > 0; }
    std::string getString(const std::string& key) const override {
        auto found = prefs_.find(key);
        return found == prefs_.end() ? std::string() : found->second;
    }
    void setString(const std::string& key, const std::string& value) override {
        prefs_[key] = value;
    }
    void deleteAll() override { prefs_.clear(); }
    void log(std::string_view) override {}

  private:
    std::filesystem::path dir_;
    std::map<std::string, std::string> prefs_;
};

/// The record the game scene starts a new player with, read once from the real scene.
const StoreManagement::StoreData& realRecord() {
    static const StoreManagement::StoreData record = [] {
        bench::GameScene scene("save-record");
        auto* store = StoreManagement::GameStore::Instance(scene.play.world);
        if (!store) throw std::runtime_error("the game scene has no store");
        return store->storeData;
    }();
    return record;
}

void throwIf(bool failed, const std::string& what) {
    if (failed) throw std::runtime_error(what + ": " + std::strerror(errno));
}

/// One crash-safe replacement done with the system calls alone; `backup` (if not empty) is a
/// hard link to the file being replaced.
void bareCrashSafeWrite(const std::filesystem::path& target, const std::string& bytes,
                        const std::filesystem::path& backup) {
    const std::string temp = target.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    throwIf(fd < 0, "open " + temp);
    throwIf(::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()),
            "write " + temp);
    throwIf(::fsync(fd) != 0, "fsync " + temp);
    throwIf(::close(fd) != 0, "close " + temp);
    if (!backup.empty()) {
        ::unlink(backup.c_str());
        throwIf(::link(target.c_str(), backup.c_str()) != 0, "link " + backup.string());
    }
    throwIf(::rename(temp.c_str(), target.c_str()) != 0, "rename " + temp);
    int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    throwIf(dir < 0, "open folder");
    throwIf(::fsync(dir) != 0, "fsync folder");
    ::close(dir);
}

void BM_GameStoreSave(benchmark::State& state) {
    test_support::TempFolder folder("orbitkick-bench-save");
    BenchEnvironment environment(folder.path());
    StoreManagement::GameStore store;
    store.setEnvironment(environment);
    store.setContent(realRecord());
    store.startUp();  // a first run: writes the record once
    store.storeData = realRecord();
    for (auto _ : state) {
        if (!store.Save()) {
            state.SkipWithError("the store's save failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(store.filePath));
}
BENCHMARK(BM_GameStoreSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void bareSave(benchmark::State& state, bool hardLinkBackup) {
    test_support::TempFolder folder("orbitkick-bench-save-bare");
    const std::string bytes = StoreManagement::writeSaveXml(realRecord());
    const std::filesystem::path target = folder.path() / "GameData.text";
    const std::filesystem::path backup =
        hardLinkBackup ? folder.path() / "GameData.text.bak" : std::filesystem::path();
    try {
        bareCrashSafeWrite(target, bytes, {});
        for (auto _ : state) bareCrashSafeWrite(target, bytes, backup);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_BareCrashSafeWrite(benchmark::State& state) {
    bareSave(state, false);
}
BENCHMARK(BM_BareCrashSafeWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareCrashSafeWriteWithLinkBackup(benchmark::State& state) {
    bareSave(state, true);
}
BENCHMARK(BM_BareCrashSafeWriteWithLinkBackup)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"save of the real record (with its backup)", "BM_GameStoreSave/real_time",
          "BM_BareCrashSafeWrite/real_time"},
         {"save of the real record, against a bare write with a hard-link backup",
          "BM_GameStoreSave/real_time", "BM_BareCrashSafeWriteWithLinkBackup/real_time"}});
}

// The store's file side: start-up, saving and loading.

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "store/game_store.h"
#include "store/game_store_event_handler.h"
#include "store/save_codec.h"
#include "store/save_file_loader.h"
#include "store/save_seal.h"

namespace StoreManagement {
namespace {

namespace fs = std::filesystem;

// The data directory as text without a trailing separator, so the joined paths read cleanly.
std::string dataDirText(const fs::path& dir) {
    std::string text = dir.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

StoreEnvironment& GameStore::environment() const {
    if (!environment_) throw std::logic_error("GameStore: no StoreEnvironment attached");
    return *environment_;
}

void GameStore::log(std::string_view line) const {
    if (environment_) environment_->log(line);
}

void GameStore::startUp() {
    StoreEnvironment& env = environment();
    if (clearPrefs) env.deleteAll();

    const std::string dir = dataDirText(env.dataDir());
    log(dir + " \nCurrent Platform File Path. Checking.......");
    std::error_code error;
    fs::create_directories(fs::path(dir + "/GameData/"), error);
    if (error) log("Error: " + error.message());
    filePath = dir + "/GameData/GameData.text";
    log(filePath + " \nCurrent Platform File Path.");
    for (const std::string& line : removeStaleTemporaries(filePath)) log(line);

    // The key only says whether a save was ever written; the files on disk are the truth, so
    // lost or odd preferences never put a first-run record over the player's progress.
    const bool keyPresent = env.hasKey(kXmlCreatedKey);
    const std::string keyValue = keyPresent ? env.getString(kXmlCreatedKey) : std::string();
    const bool filesExist = saveOrBackupExists(filePath);
    bool firstRun = false;
    if (!keyPresent) {
        firstRun = clearPrefs || !filesExist;
        if (!firstRun) log("Preference \"XMLCreated\" is missing but a save exists; loading it");
    } else if (keyValue != "YES") {
        firstRun = !filesExist;
        log("Preference \"XMLCreated\" holds \"" + keyValue + "\"; " +
            (firstRun ? "no save exists, starting a new record" : "a save exists, loading it"));
    }

    if (firstRun) {
        storeData.isMuted = true;
        // Marked only once the file is really there, so a failed first save is retried as a
        // first run next time.
        if (Save()) env.setString(kXmlCreatedKey, "YES");
    } else {
        Load();
        if (keyValue != "YES" && saveOrBackupExists(filePath)) env.setString(kXmlCreatedKey, "YES");
    }

    // Subscribed before the announcement so that a throwing subscriber cannot leave the
    // selections unsaved for the rest of the run.
    subscribeSelectionHandlers();
    GameStoreEventHandler::DataSynchronised();
}

bool GameStore::Save() {
    log("File Saving");
    if (filePath.empty()) {
        log("Save failed: no save file path before start-up");
        return saveFailed("no save file path before start-up");
    }
    if (!savingBlocked_.empty()) {
        log("Save skipped: " + savingBlocked_ + "; progress is kept in memory");
        return saveFailed(savingBlocked_);
    }
    engine::AtomicWriteOptions options;
    options.backup = backupPathFor(filePath);
    // Only a file that loads as it is may replace the backup: a damaged one that was mended
    // must never push out the last good copy.
    options.backupIsGood = [this](std::string_view bytes) { return isCleanSave(bytes, content_); };
    options.fault = saveFault_;
    options.calls = saveCalls_;
    auto written =
        engine::writeFileAtomically(filePath, sealSave(writeSaveXml(storeData)), options);
    if (!written) {
        log("Save failed: " + written.error() +
            "; progress is kept in memory and the next save tries again");
        return saveFailed(written.error());
    }
    for (const std::string& warning : written->warnings) log(warning);
    log("File Saved");
    lastSaveFailed_ = false;
    return true;
}

bool GameStore::saveFailed(const std::string& reason) {
    // Every later save of a failing run would say the same again; one notice is enough.
    if (!lastSaveFailed_) {
        lastSaveFailed_ = true;
        GameStoreEventHandler::SaveFailed(reason);
    }
    return false;
}

bool GameStore::Load() {
    log("File loading");
    if (filePath.empty()) {
        log("Load skipped: no save file path before start-up");
        return true;
    }
    LoadOutcome outcome = loadSaveWithRecovery(filePath, content_, clock_(), saveReader_);
    for (const std::string& line : outcome.logLines) log(line);
    savingBlocked_ = outcome.savingBlocked;
    storeData = std::move(outcome.record);
    // A record started afresh gets what a first run gives.
    if (outcome.source == LoadSource::Initial) storeData.isMuted = true;
    log("File loaded");
    if (outcome.needsSave) Save();
    // Told after the save, so that the box follows what is on disk now.
    if (outcome.recovered) {
        // An unread save blocks every save of this run, and the player has just been told so:
        // the saves skipped later are the same run of failures, with no second box.
        if (!outcome.recovered->unreadable.empty()) lastSaveFailed_ = true;
        GameStoreEventHandler::SaveRecovered(*outcome.recovered);
    }
    return true;
}

}  // namespace StoreManagement

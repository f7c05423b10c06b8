#pragma once
// Reads the save file at start-up and never leaves the game without a record: a file that
// cannot be used is kept aside, the backup is tried, and a new record is the last resort.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "platform/data/bounded_file.h"
#include "store/record_repair.h"
#include "store/save_recovery.h"
#include "store/store_data.h"

namespace StoreManagement {

/// Where the record in a LoadOutcome came from.
enum class LoadSource { SaveFile, Backup, Initial };

/// The result of a start-up load.
struct LoadOutcome {
    StoreData record;  ///< sound and merged with the content
    LoadSource source = LoadSource::Initial;
    bool needsSave = false;             ///< the file on disk does not hold `record` yet
    std::vector<std::string> logLines;  ///< for the engine log, one finding per line
    /// Set when the system refused to read a save or its backup (permissions, an I/O error):
    /// that file may hold the player's progress, so it is left in place and nothing may be
    /// saved over it this run. Says why, for the player.
    std::string savingBlocked;
    /// Set when a save file or backup that was there turned out damaged or unreadable, for
    /// telling the player; not for a missing file (a first run).
    std::optional<SaveRecovery> recovered;
};

/// Why a save file gave no record.
enum class SaveReadFault {
    Unreadable,  ///< opening or reading failed: the bytes on disk may be good
    Unusable,    ///< the bytes are no sound save: damaged, changed, not a file, too large
};

struct SaveReadFailure {
    SaveReadFault fault = SaveReadFault::Unusable;
    std::string reason;
    int errorNumber = 0;  ///< errno of an Unreadable file
    friend std::ostream& operator<<(std::ostream& out, const SaveReadFailure& failure) {
        return out << failure.reason;
    }
};

/// A save that loaded.
struct LoadedSave : RepairedRecord {
    /// Something in the file had to be mended or dropped (not merely content added since): the
    /// file is no good copy to keep as the backup.
    bool damaged = false;
};

/// Reads a save file's bytes; tests put a failing reader here.
using SaveFileReader =
    std::function<tl::expected<std::string, engine::FileReadFailure>(const std::filesystem::path&)>;

/// The backup kept beside `file` ("GameData.text.bak").
std::filesystem::path backupPathFor(const std::filesystem::path& file);
/// True when `file` or its backup exists.
bool saveOrBackupExists(const std::filesystem::path& file);

/// Reads, checks, parses and repairs one save file.
tl::expected<LoadedSave, SaveReadFailure> readSaveFile(const std::filesystem::path& file,
                                                       const StoreData& content,
                                                       const SaveFileReader& reader = {});

/// True when `bytes` load as they are: the check line matches (or is absent) and nothing needs
/// mending. Only such bytes may become the backup.
bool isCleanSave(std::string_view bytes, const StoreData& content);

/// Loads `file`, else its backup, else `content` (the initial record). A file whose bytes
/// cannot be used is renamed to "<name>.bad-<UTC time>" (a new name each time, never over
/// another file); a file that loaded only after mending is copied there; a file the system
/// refused to read stays where it is and blocks saving. Each is named in one log line with the
/// reason.
LoadOutcome loadSaveWithRecovery(const std::filesystem::path& file, const StoreData& content,
                                 std::chrono::system_clock::time_point now,
                                 const SaveFileReader& reader = {});

/// Removes temporaries that an interrupted save left beside `file`; returns one line per file.
std::vector<std::string> removeStaleTemporaries(const std::filesystem::path& file);

}  // namespace StoreManagement

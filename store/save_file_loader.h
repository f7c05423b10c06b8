#pragma once
// Reads the save file at start-up and never leaves the game without a record: a file that
// cannot be used is kept aside, the backup is tried, and a new record is the last resort.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "store/record_repair.h"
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
};

/// The backup kept beside `file` ("GameData.text.bak").
std::filesystem::path backupPathFor(const std::filesystem::path& file);
/// True when `file` or its backup exists.
bool saveOrBackupExists(const std::filesystem::path& file);

/// Reads, parses and repairs one save file; the error says why it cannot be used.
tl::expected<RepairedRecord, std::string> readSaveFile(const std::filesystem::path& file,
                                                       const StoreData& content);

/// Loads `file`, else its backup, else `content` (the initial record). A file that exists but
/// cannot be used is renamed to "<name>.bad-<UTC time>" (a new name each time, never over
/// another file) and named in one log line with the reason.
LoadOutcome loadSaveWithRecovery(const std::filesystem::path& file, const StoreData& content,
                                 std::chrono::system_clock::time_point now);

/// Removes temporaries that an interrupted save left beside `file`; returns one line per file.
std::vector<std::string> removeStaleTemporaries(const std::filesystem::path& file);

}  // namespace StoreManagement

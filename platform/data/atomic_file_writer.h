#pragma once
// Crash-safe replacement of a small file: the old contents or the new, never a torn mix. The
// save file and the preferences both go through here.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "platform/data/file_calls.h"

namespace engine {

/// The steps of one atomic write, in the order they run.
enum class WriteStep { CreateTemp, Write, SyncFile, Close, Backup, Rename, SyncFolder };

/// Test seam: called before each step; an error text makes that step fail as if the system had
/// refused it (a failing Write first writes half the bytes, like a full disk).
using WriteFaultHook = std::function<std::optional<std::string>(WriteStep step)>;

/// How to replace the file.
struct AtomicWriteOptions {
    std::filesystem::path backup;  ///< where the replaced file is kept; empty keeps none
    /// Whether the replaced file's bytes are worth keeping as the backup; null keeps any.
    std::function<bool(std::string_view bytes)> backupIsGood;
    WriteFaultHook fault;        ///< null outside tests
    FileCalls* calls = nullptr;  ///< the system calls to make; null for the real ones
};

/// What went wrong without undoing the write (the new file is in place).
struct AtomicWriteReport {
    std::vector<std::string> warnings;
};

/// Writes `bytes` to a fresh temporary file beside `target`, syncs and closes it, keeps the
/// file about to be replaced as the backup (a second name for the same file, so its bytes are
/// not written again), renames the temporary over `target` and syncs the folder. On any failure
/// before the rename the temporary is removed, `target` is untouched and the error names the
/// file, the step and the reason. A failure to keep the backup or to sync the folder after the
/// rename is a warning: the new file is in place.
tl::expected<AtomicWriteReport, std::string> writeFileAtomically(
    const std::filesystem::path& target, std::string_view bytes,
    const AtomicWriteOptions& options = {});

}  // namespace engine

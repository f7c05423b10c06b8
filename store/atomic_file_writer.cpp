/*
 * Replaces a file so that a reader finds either the old bytes or the new ones, not a mixture. The
 * bytes go to a temporary beside the target, are synced and closed, and only then renamed over it;
 * the folder is synced last so that the new name itself lasts. Failures up to the rename return an
 * error and leave the target as it was, while trouble with the backup or the folder sync becomes a
 * warning in the report. Before its real work each step asks the options' fault hook, which can
 * make it fail on purpose.
 */
#include "store/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace StoreManagement {
namespace {

const char* stepName(WriteStep step) {
    switch (step) {
        case WriteStep::CreateTemp:
            return "creating the temporary file";
        case WriteStep::Write:
            return "writing";
        case WriteStep::SyncFile:
            return "syncing the file";
        case WriteStep::Close:
            return "closing the file";
        case WriteStep::Backup:
            return "keeping the backup";
        case WriteStep::Rename:
            return "renaming over the old file";
        case WriteStep::SyncFolder:
            return "syncing the folder";
    }
    return "writing";
}

// Gives the fault text for `step`, or nullopt when no hook is set or the hook lets the step run.
std::optional<std::string> injected(const AtomicWriteOptions& options, WriteStep step) {
    return options.fault ? options.fault(step) : std::nullopt;
}

// Reads errno, so call it straight after the failing call, before another one can overwrite the
// value.
std::string systemError() {
    return std::strerror(errno);
}

// Owns the temporary until it is renamed into place; anything else removes it.
class TempFile {
  public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    // An empty path means that nothing was created or that the rename has taken the file over, so
    // there is nothing to remove.
    ~TempFile() {
        closeQuietly();
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    bool create(const std::filesystem::path& target) {
        // The temporary shares the target's folder because rename cannot cross file systems.
        // mkostemp writes the unique ending over the X's in place, hence the mutable string.
        std::string pattern = target.string() + ".tmp-XXXXXX";
        fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ < 0) return false;
        path_ = pattern;
        return true;
    }
    bool writeAll(std::string_view bytes) {
        while (!bytes.empty()) {
            // write may take fewer bytes than asked: if 4 of 10 are taken, the next turn continues
            // with the last 6. An interrupted call wrote nothing and is simply repeated.
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }
    bool sync() { return ::fsync(fd_) == 0; }
    bool close() {
        const int fd = fd_;
        // Forgotten before the result is known, so that the destructor does not close the same
        // number again after a failed close.
        fd_ = -1;
        return ::close(fd) == 0;
    }
    const std::string& path() const { return path_; }
    // After the rename the temporary's name belongs to the target.
    void release() { path_.clear(); }

  private:
    void closeQuietly() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    std::string path_;
};

bool syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Copies the file about to be replaced to the backup; failing here costs the backup only.
std::optional<std::string> keepBackup(const std::filesystem::path& target,
                                      const AtomicWriteOptions& options) {
    if (auto fault = injected(options, WriteStep::Backup)) return fault;
    std::error_code error;
    // On a first save there is no old file to keep, which is no cause for a warning.
    if (!std::filesystem::is_regular_file(target, error)) return std::nullopt;
    auto old = readWholeFile(target);
    if (!old) return old.error();
    // Old bytes that the caller's check rejects are not copied, so an earlier good backup is not
    // overwritten by them.
    if (options.backupIsGood && !options.backupIsGood(*old)) return std::nullopt;
    // Fresh options keep the caller's fault hook and backup check out of the nested write.
    AtomicWriteOptions plain;
    auto written = writeFileAtomically(options.backup, *old, plain);
    if (!written) return written.error();
    return std::nullopt;
}

}  // namespace

tl::expected<AtomicWriteReport, std::string> writeFileAtomically(
    const std::filesystem::path& target, std::string_view bytes,
    const AtomicWriteOptions& options) {
    const auto failure = [&](WriteStep step, const std::string& why) {
        return tl::make_unexpected("cannot save " + target.string() + ": " + stepName(step) + ": " +
                                   why);
    };
    TempFile temp;
    if (auto fault = injected(options, WriteStep::CreateTemp))
        return failure(WriteStep::CreateTemp, *fault);
    if (!temp.create(target)) return failure(WriteStep::CreateTemp, systemError());

    if (auto fault = injected(options, WriteStep::Write)) {
        // Imitates a write cut short: of 100 bytes 50 reach the temporary, which is removed on
        // return.
        temp.writeAll(bytes.substr(0, bytes.size() / 2));
        return failure(WriteStep::Write, *fault);
    }
    if (!temp.writeAll(bytes)) return failure(WriteStep::Write, systemError());
    if (auto fault = injected(options, WriteStep::SyncFile))
        return failure(WriteStep::SyncFile, *fault);
    if (!temp.sync()) return failure(WriteStep::SyncFile, systemError());
    if (auto fault = injected(options, WriteStep::Close)) return failure(WriteStep::Close, *fault);
    // Close can still report a delayed write error, so it has to succeed before the old file is
    // replaced.
    if (!temp.close()) return failure(WriteStep::Close, systemError());

    AtomicWriteReport report;
    // Must come before the rename, while the target still holds the old bytes.
    if (!options.backup.empty()) {
        if (auto problem = keepBackup(target, options)) {
            report.warnings.push_back("no backup kept of " + target.string() + ": " + *problem);
        }
    }

    if (auto fault = injected(options, WriteStep::Rename))
        return failure(WriteStep::Rename, *fault);
    if (::rename(temp.path().c_str(), target.c_str()) != 0)
        return failure(WriteStep::Rename, systemError());
    temp.release();

    std::filesystem::path folder = target.parent_path();
    // A bare file name has an empty parent path, which cannot be opened; its folder is the current
    // one.
    if (folder.empty()) folder = ".";
    std::optional<std::string> folderFault = injected(options, WriteStep::SyncFolder);
    if (!folderFault && !syncFolder(folder)) folderFault = systemError();
    if (folderFault) {
        report.warnings.push_back("saved " + target.string() + " but " +
                                  stepName(WriteStep::SyncFolder) + " failed: " + *folderFault);
    }
    return report;
}

tl::expected<std::string, std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return tl::make_unexpected(file.string() + ": cannot be opened: " + systemError());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets the fail bit on `bytes` and not on `in`, so it passes here and gives an
    // empty string.
    if (in.bad()) return tl::make_unexpected(file.string() + ": cannot be read");
    return bytes.str();
}

}  // namespace StoreManagement

#include "platform/data/atomic_file_writer.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace engine {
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

std::optional<std::string> injected(const AtomicWriteOptions& options, WriteStep step) {
    return options.fault ? options.fault(step) : std::nullopt;
}

std::string systemError() {
    return std::strerror(errno);
}

// A name beside `file` that no other write picks: "<file>.tmp-" and six random letters, the
// form the start-up clean-up looks for.
std::string temporaryNameFor(const std::filesystem::path& file) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = file.string() + ".tmp-";
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    return name;
}

// Creates a fresh file under a temporary name; -1 with errno when the system refuses.
int createTemporary(FileCalls& calls, const std::filesystem::path& beside, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryNameFor(beside);
        const int fd = calls.open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(FileCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = calls.write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Owns the temporary until it is renamed into place; anything else removes it, so a failed
// write is never retried on the same file (after a failed fsync its pages may be lost).
class TempFile {
  public:
    explicit TempFile(FileCalls& calls) : calls_(calls) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (fd_ >= 0) calls_.close(fd_);
        if (!path_.empty()) calls_.unlink(path_);
    }

    bool create(const std::filesystem::path& target) {
        std::string name;
        fd_ = createTemporary(calls_, target, name);
        if (fd_ < 0) return false;
        path_ = name;
        return true;
    }
    bool writeAll(std::string_view bytes) { return engine::writeAll(calls_, fd_, bytes); }
    bool sync() { return calls_.fsync(fd_) == 0; }
    // The descriptor is gone whatever close says; it is never closed twice.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return calls_.close(fd) == 0;
    }
    const std::string& path() const { return path_; }
    // After the rename the temporary's name belongs to the target.
    void release() { path_.clear(); }

  private:
    FileCalls& calls_;
    int fd_ = -1;
    std::string path_;
};

// Whole contents of a regular file through `calls`; nullopt (errno set) when it cannot be read.
std::optional<std::string> readThrough(FileCalls& calls, const std::string& file) {
    const int fd = calls.open(file, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    struct stat status {};
    bool good = calls.fstat(fd, &status) == 0;
    if (good && !S_ISREG(status.st_mode)) {
        errno = EINVAL;
        good = false;
    }
    char buffer[16384];
    while (good) {
        const ssize_t got = calls.read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            good = got == 0;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    const int readError = errno;
    calls.close(fd);
    if (!good) {
        errno = readError;
        return std::nullopt;
    }
    return bytes;
}

bool syncFolder(FileCalls& calls, const std::filesystem::path& folder) {
    const int fd = calls.open(folder.string(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool synced = calls.fsync(fd) == 0;
    const int syncError = errno;
    const bool closed = calls.close(fd) == 0;
    if (!synced) errno = syncError;
    return synced && closed;
}

// Filesystems without hard links (or links refused by the system's link protection) get the
// backup as a copy, as before.
bool linksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == EXDEV || error == EMLINK ||
           error == ENOSYS;
}

// Makes `backup` a second name of the file about to be replaced: linked under a temporary name,
// then renamed over the old backup, so a crash leaves the old backup or the new, never none. The
// data was synced when that file was written. Failing here costs the backup only.
std::optional<std::string> keepBackup(FileCalls& calls, const std::filesystem::path& target,
                                      const AtomicWriteOptions& options) {
    if (auto fault = injected(options, WriteStep::Backup)) return fault;
    std::optional<std::string> old;
    if (options.backupIsGood) {
        old = readThrough(calls, target.string());
        if (!old) {
            if (errno == ENOENT) return std::nullopt;  // a first save replaces nothing
            return target.string() + " cannot be read: " + systemError();
        }
        if (!options.backupIsGood(*old)) return std::nullopt;
    }
    std::string linked;
    int linkError = EEXIST;
    for (int attempt = 0; attempt < 100 && linkError == EEXIST; ++attempt) {
        linked = temporaryNameFor(options.backup);
        linkError = calls.link(target.string(), linked) == 0 ? 0 : errno;
    }
    if (linkError == ENOENT && !old) return std::nullopt;  // a first save replaces nothing
    if (linkError == 0) {
        const bool renamed = calls.rename(linked, options.backup.string()) == 0;
        const std::string why = renamed ? std::string() : systemError();
        // A rename between two names of one file (the backup already is the file, after a save
        // whose own rename failed) does nothing and leaves the temporary name: remove it.
        calls.unlink(linked);
        if (renamed) return std::nullopt;
        return why;
    }
    if (!linksUnsupported(linkError)) return std::string(std::strerror(linkError));
    if (!old) old = readThrough(calls, target.string());
    if (!old) return target.string() + " cannot be read: " + systemError();
    AtomicWriteOptions copy;
    copy.calls = &calls;
    auto written = writeFileAtomically(options.backup, *old, copy);
    if (!written) return written.error();
    return std::nullopt;
}

}  // namespace

tl::expected<AtomicWriteReport, std::string> writeFileAtomically(
    const std::filesystem::path& target, std::string_view bytes,
    const AtomicWriteOptions& options) {
    FileCalls& calls = options.calls ? *options.calls : systemFileCalls();
    const auto failure = [&](WriteStep step, const std::string& why) {
        return tl::make_unexpected("cannot save " + target.string() + ": " + stepName(step) + ": " +
                                   why);
    };
    TempFile temp(calls);
    if (auto fault = injected(options, WriteStep::CreateTemp))
        return failure(WriteStep::CreateTemp, *fault);
    if (!temp.create(target)) return failure(WriteStep::CreateTemp, systemError());

    if (auto fault = injected(options, WriteStep::Write)) {
        temp.writeAll(bytes.substr(0, bytes.size() / 2));
        return failure(WriteStep::Write, *fault);
    }
    if (!temp.writeAll(bytes)) return failure(WriteStep::Write, systemError());
    if (auto fault = injected(options, WriteStep::SyncFile))
        return failure(WriteStep::SyncFile, *fault);
    if (!temp.sync()) return failure(WriteStep::SyncFile, systemError());
    if (auto fault = injected(options, WriteStep::Close)) return failure(WriteStep::Close, *fault);
    if (!temp.close()) return failure(WriteStep::Close, systemError());

    AtomicWriteReport report;
    if (!options.backup.empty()) {
        if (auto problem = keepBackup(calls, target, options)) {
            report.warnings.push_back("no backup kept of " + target.string() + ": " + *problem);
        }
    }

    if (auto fault = injected(options, WriteStep::Rename))
        return failure(WriteStep::Rename, *fault);
    if (calls.rename(temp.path(), target.string()) != 0)
        return failure(WriteStep::Rename, systemError());
    temp.release();

    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::optional<std::string> folderFault = injected(options, WriteStep::SyncFolder);
    if (!folderFault && !syncFolder(calls, folder)) folderFault = systemError();
    if (folderFault) {
        report.warnings.push_back("saved " + target.string() + " but " +
                                  stepName(WriteStep::SyncFolder) + " failed: " + *folderFault);
    }
    return report;
}

}  // namespace engine

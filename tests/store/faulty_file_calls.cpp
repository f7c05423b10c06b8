/*
 * Wraps the real file calls so that a test can make a chosen one fail with a chosen errno. A call
 * passes through fails(), which numbers it, logs it and decides whether it is refused; a refused
 * call returns -1, and apart from close the real operation is not carried out. Open descriptors
 * are remembered with their paths, so that later calls made by descriptor can be logged by file.
 */
#include "faulty_file_calls.h"

#include <fcntl.h>

#include <algorithm>

namespace StoreTesting {

const char* callKindName(CallKind kind) {
    switch (kind) {
        case CallKind::Open:
            return "open";
        case CallKind::Read:
            return "read";
        case CallKind::Write:
            return "write";
        case CallKind::Fstat:
            return "fstat";
        case CallKind::Fsync:
            return "fsync";
        case CallKind::Close:
            return "close";
        case CallKind::Rename:
            return "rename";
        case CallKind::Link:
            return "link";
        case CallKind::Unlink:
            return "unlink";
    }
    // Reached only by a value outside the enum. With no default label, compilers can warn when a
    // new kind is not listed.
    return "?";
}

// Positions count from 0 starting at this call, so position 0 fails the very next file call. The
// log of earlier calls is kept.
void FaultyFileCalls::arm(std::size_t position, int error, bool persistent) {
    sinceArm_ = 0;
    position_ = position;
    error_ = error;
    persistent_ = persistent;
    persisting_ = false;
}

// The largest size_t serves as a position the counter will not reach in practice. Counting and
// logging go on.
void FaultyFileCalls::heal() {
    position_ = static_cast<std::size_t>(-1);
    persisting_ = false;
}

// A persistent fault sticks to the kind of call it first hit. Armed at position 2, the sequence
// open, write, write, fsync, write fails at the second write, lets fsync through, and fails the
// last write too.
bool FaultyFileCalls::fails(MadeCall call) {
    const std::size_t position = sinceArm_++;
    bool failing = persisting_ && call.kind == persistingKind_;
    if (position == position_) {
        failing = true;
        if (persistent_) {
            persisting_ = true;
            persistingKind_ = call.kind;
        }
    }
    call.failed = failing;
    calls_.push_back(call);
    if (failing) errno = error_;
    return failing;
}

// A descriptor that is not in the open list gets an empty path, so the call is still logged.
MadeCall FaultyFileCalls::about(CallKind kind, int fd) const {
    auto found = std::find_if(open_.begin(), open_.end(),
                              [fd](const OpenFile& file) { return file.fd == fd; });
    if (found == open_.end()) return {kind, std::string(), fd};
    return {kind, found->path, fd, false, found->directory};
}

int FaultyFileCalls::open(const std::string& path, int flags, mode_t mode) {
    if (fails({CallKind::Open, path, -1, false, (flags & O_DIRECTORY) != 0})) return -1;
    const int fd = FileCalls::open(path, flags, mode);
    if (fd >= 0) open_.push_back({fd, path, (flags & O_DIRECTORY) != 0});
    // The entry was logged with -1 before the descriptor existed. It stays -1 if the real open
    // fails, and its failed flag stays false, since that marks injected faults.
    calls_.back().fd = fd;
    return fd;
}

ssize_t FaultyFileCalls::read(int fd, void* data, std::size_t size) {
    if (fails(about(CallKind::Read, fd))) return -1;
    return FileCalls::read(fd, data, size);
}

ssize_t FaultyFileCalls::write(int fd, const void* data, std::size_t size) {
    if (fails(about(CallKind::Write, fd))) return -1;
    return FileCalls::write(fd, data, size);
}

int FaultyFileCalls::fstat(int fd, struct stat* status) {
    if (fails(about(CallKind::Fstat, fd))) return -1;
    return FileCalls::fstat(fd, status);
}

int FaultyFileCalls::fsync(int fd) {
    if (fails(about(CallKind::Fsync, fd))) return -1;
    return FileCalls::fsync(fd);
}

int FaultyFileCalls::close(int fd) {
    // Taken before the entry is erased, or the log would lose the path. The fault is decided after
    // the real close, so the injected errno is the one the caller sees.
    const MadeCall call = about(CallKind::Close, fd);
    std::erase_if(open_, [fd](const OpenFile& file) { return file.fd == fd; });
    // A failed close still releases the descriptor, as on Linux.
    const int result = FileCalls::close(fd);
    if (fails(call)) return -1;
    return result;
}

int FaultyFileCalls::rename(const std::string& from, const std::string& to) {
    if (fails({CallKind::Rename, from})) return -1;
    // A refused rename keeps just the source path in the log; one that is let through shows both
    // names.
    calls_.back().path = from + " -> " + to;
    return FileCalls::rename(from, to);
}

int FaultyFileCalls::link(const std::string& existing, const std::string& created) {
    if (fails({CallKind::Link, existing})) return -1;
    return FileCalls::link(existing, created);
}

int FaultyFileCalls::unlink(const std::string& path) {
    if (fails({CallKind::Unlink, path})) return -1;
    return FileCalls::unlink(path);
}

}  // namespace StoreTesting

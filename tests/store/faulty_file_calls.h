#pragma once
// A file-call layer over the real system calls that records every call and fails a chosen one
// with a chosen errno: once, or from then on for every call of that kind (a disk gone
// read-only, a quota reached).

#include <cerrno>
#include <string>
#include <vector>

#include "platform/data/file_calls.h"

namespace StoreTesting {

/// The kinds of call a file write makes.
enum class CallKind { Open, Read, Write, Fstat, Fsync, Close, Rename, Link, Unlink };

const char* callKindName(CallKind kind);

/// One call as it was made: its kind, the path or descriptor it was about, and its result.
struct MadeCall {
    CallKind kind;
    std::string path;  ///< the file named or, for a descriptor, the file it was opened as
    int fd = -1;
    bool failed = false;
    bool directory = false;  ///< an open or sync of a folder
};

class FaultyFileCalls final : public engine::FileCalls {
  public:
    /// Fail the call at `position` (counted from 0 over every call since the last `arm`) with
    /// `error`; when `persistent`, every later call of the same kind fails too until `heal`.
    void arm(std::size_t position, int error, bool persistent);
    /// The disk works again.
    void heal();
    /// Every call since the layer was made or last cleared.
    const std::vector<MadeCall>& calls() const { return calls_; }
    void clearRecord() { calls_.clear(); }

    int open(const std::string& path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* data, std::size_t size) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    int fstat(int fd, struct stat* status) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int link(const std::string& existing, const std::string& created) override;
    int unlink(const std::string& path) override;

  private:
    // Records the call; true when it is to fail (errno is then set).
    bool fails(MadeCall call);
    MadeCall about(CallKind kind, int fd) const;

    struct OpenFile {
        int fd;
        std::string path;
        bool directory;
    };

    std::vector<MadeCall> calls_;
    std::vector<OpenFile> open_;
    std::size_t sinceArm_ = 0;
    std::size_t position_ = static_cast<std::size_t>(-1);
    int error_ = 0;
    bool persistent_ = false;
    bool persisting_ = false;
    CallKind persistingKind_ = CallKind::Open;
};

}  // namespace StoreTesting

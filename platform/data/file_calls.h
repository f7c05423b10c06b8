#pragma once
// The system calls behind writing a file, one virtual function each, so that tests can fail any
// one of them with an errno or model what a power cut keeps of the calls made so far.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace engine {

/// Each call does what the POSIX call of the same name does: the same result, errno set on
/// failure. The base class makes the real calls; a test layer overrides what it needs.
class FileCalls {
  public:
    virtual ~FileCalls();
    virtual int open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* data, std::size_t size);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fstat(int fd, struct stat* status);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int link(const std::string& existing, const std::string& created);
    virtual int unlink(const std::string& path);
};

/// The real system calls.
FileCalls& systemFileCalls();

}  // namespace engine

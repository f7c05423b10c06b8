/*
 * Forwards each virtual call to the system call behind it, handing back the result and leaving
 * errno as the system set it. The leading :: is needed, since a plain name would find the member
 * function itself.
 */
#include "platform/data/file_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

FileCalls::~FileCalls() = default;

int FileCalls::open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}

ssize_t FileCalls::read(int fd, void* data, std::size_t size) {
    return ::read(fd, data, size);
}

ssize_t FileCalls::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileCalls::fstat(int fd, struct stat* status) {
    return ::fstat(fd, status);
}

int FileCalls::fsync(int fd) {
    return ::fsync(fd);
}

int FileCalls::close(int fd) {
    return ::close(fd);
}

int FileCalls::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str());
}

int FileCalls::link(const std::string& existing, const std::string& created) {
    return ::link(existing.c_str(), created.c_str());
}

int FileCalls::unlink(const std::string& path) {
    return ::unlink(path.c_str());
}

// The one shared object is made on the first call; FileCalls has no data members, so callers share
// no state through it.
FileCalls& systemFileCalls() {
    static FileCalls calls;
    return calls;
}

}  // namespace engine

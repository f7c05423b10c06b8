/*
 * Reads a data file into a string in one pass and reports what kept it from doing so. The file is
 * opened first and then checked through its descriptor, so the type and size checks and the reads
 * concern the same file even if the path is given to another one meanwhile. Failures carry a kind
 * to branch on and a message with the path in front.
 */
#include "platform/data/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

FileReadFailure failure(FileReadError kind, int errorNumber, const std::filesystem::path& path,
                        const std::string& reason) {
    return {kind, errorNumber, path.string() + ": " + reason};
}

/// Closes the descriptor on every way out.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

tl::expected<std::string, FileReadFailure> readRegularFile(const std::filesystem::path& path,
                                                           std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer. It does not change how
    // a regular file reads.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        // errno is copied at once, because building the message makes library calls that may
        // change it.
        int error = errno;
        return tl::unexpected(failure(error == ENOENT ? FileReadError::Missing : FileReadError::Io,
                                      error, path, std::strerror(error)));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        int error = errno;
        return tl::unexpected(failure(FileReadError::Io, error, path, std::strerror(error)));
    }
    // The type is checked before the size, since st_size only tells the content length for a
    // regular file.
    if (!S_ISREG(info.st_mode))
        return tl::unexpected(
            failure(FileReadError::NotRegular, 0, path, "not a regular file; not read"));
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return tl::unexpected(failure(FileReadError::TooLarge, 0, path,
                                      std::to_string(info.st_size) + " bytes, more than the " +
                                          std::to_string(maxBytes) + " read; not read"));
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // The size can change under us; read to the end or the cap, whichever comes first.
    for (;;) {
        // A full buffer grows by 4096 bytes so that the next read can tell the end of the file
        // from more data. A 100-byte file fills its 100 bytes, grows to 4196, reads 0 and is cut
        // back to 100. Once the buffer is full and larger than maxBytes the loop stops, so it
        // holds at most maxBytes + 4096 bytes.
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes) break;
            bytes.resize(bytes.size() + 4096);
        }
        ssize_t got = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            return tl::unexpected(failure(FileReadError::Io, error, path, std::strerror(error)));
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    if (done > maxBytes)
        return tl::unexpected(
            failure(FileReadError::TooLarge, 0, path,
                    "grew past the " + std::to_string(maxBytes) + " bytes read; not read"));
    bytes.resize(done);
    return bytes;
}

}  // namespace engine

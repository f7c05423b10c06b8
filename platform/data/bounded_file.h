#pragma once
// Reading a small data file whole, refusing what is not one: a FIFO would block the start for
// ever and a device such as /dev/zero would read without end.

#include <cstddef>
#include <filesystem>
#include <string>

#include <tl/expected.hpp>

namespace engine {

/// Why a file could not be read.
enum class FileReadError {
    Missing,     ///< nothing at the path
    NotRegular,  ///< a folder, FIFO, socket or device in the file's place
    TooLarge,    ///< larger than the caller's cap
    Io,          ///< open or read failed (permissions, I/O error): the file itself may be fine
};

struct FileReadFailure {
    FileReadError kind = FileReadError::Io;
    int errorNumber = 0;  ///< errno for Missing and Io
    std::string message;  ///< names the file and the reason
};

/// A few megabytes: far above any save, preferences or level file, far below a runaway read.
inline constexpr std::size_t kDataFileCapBytes = 8u << 20;

/// The whole content of the regular file at `path`, at most `maxBytes` long (symlinks to a
/// regular file are followed).
tl::expected<std::string, FileReadFailure> readRegularFile(
    const std::filesystem::path& path, std::size_t maxBytes = kDataFileCapBytes);

}  // namespace engine

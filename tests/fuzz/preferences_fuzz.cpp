// Feeds arbitrary bytes to the preference store as its file: it keeps what it can read, logs
// the rest, and writes back a file that reads as the same values.
//
// The file lives on a disk in memory (the store's reader and file-call seams): the parser, the
// checks of every value and the atomic writer's steps are the game's own, only the system calls
// under them are not. On a real folder, even in /dev/shm, every damaged input left a
// "preferences.json.bad-<UTC>" behind and each one within the same second searched a longer
// "-N" suffix past the others, so the run slowed to some 38,000 inputs a minute and filled the
// folder; in memory each input starts on an empty disk.

#include <fcntl.h>
#include <unistd.h>  // ssize_t

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz_input.h"
#include "platform/core/log.h"
#include "platform/services/preferences.h"
#include "store/simulated_disk.h"

namespace {

/// The folder the disk in memory models. It must exist (the store makes its data folder before a
/// write), but nothing is ever written into it, so every run and every job shares one and leaves
/// it empty (libFuzzer ends without running destructors).
const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "orbitkick-prefs-fuzz";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void writeFile(StoreTesting::SimulatedDisk& disk, const std::filesystem::path& file,
               std::string_view bytes) {
    const int fd = disk.open(file.string(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    fuzzing::check(fd >= 0 && disk.write(fd, bytes.data(), bytes.size()) ==
                                  static_cast<ssize_t>(bytes.size()));
    disk.close(fd);
}

/// Reads as `engine::readRegularFile` does, from the disk in memory.
engine::PreferencesReader readerOf(StoreTesting::SimulatedDisk& disk) {
    return [&disk](const std::filesystem::path& file)
               -> tl::expected<std::string, engine::FileReadFailure> {
        const int fd = disk.open(file.string(), O_RDONLY, 0);
        if (fd < 0) {
            const int error = errno;
            return tl::unexpected(engine::FileReadFailure{
                error == ENOENT ? engine::FileReadError::Missing : engine::FileReadError::Io, error,
                file.string() + ": " + std::strerror(error)});
        }
        std::string bytes;
        char buffer[4096];
        for (ssize_t got; (got = disk.read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(got));
        disk.close(fd);
        return bytes;
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log log;
    log.setStderrEnabled(false);
    const auto file = scratchFolder() / "preferences.json";
    StoreTesting::SimulatedDisk disk(scratchFolder());
    writeFile(disk, file, fuzzing::text(data, size));
    engine::Preferences first(file, &log, readerOf(disk));
    first.setFileCalls(&disk);
    first.SetInt("MainScreen", first.GetInt("MainScreen") - 1);
    fuzzing::check(first.Save());
    engine::Preferences second(file, &log, readerOf(disk));
    fuzzing::check(second.GetInt("MainScreen") == first.GetInt("MainScreen"));
    fuzzing::check(second.GetString("XMLCreated") == first.GetString("XMLCreated"));
    fuzzing::check(second.GetInt("RateUs") == first.GetInt("RateUs"));
    return 0;
}

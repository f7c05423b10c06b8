// Feeds arbitrary bytes to the preference store as its file: it keeps what it can read, logs
// the rest, and writes back a file that reads as the same values.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_input.h"
#include "platform/core/log.h"
#include "platform/services/preferences.h"

namespace {

/// A folder of this run's own, removed when the fuzzer exits.
struct ScratchFolder {
    ScratchFolder() {
        // Memory-backed when the machine has it: every input is written and synced twice.
        std::error_code error;
        const auto base = std::filesystem::is_directory("/dev/shm", error)
                              ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
        path = base / ("orbitkick-prefs-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

std::filesystem::path scratchFile() {
    static const ScratchFolder folder;
    return folder.path / "preferences.json";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log log;
    log.setStderrEnabled(false);
    const auto file = scratchFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << fuzzing::text(data, size);
    engine::Preferences first(file, &log);
    first.SetInt("MainScreen", first.GetInt("MainScreen") - 1);
    fuzzing::check(first.Save());
    engine::Preferences second(file, &log);
    fuzzing::check(second.GetInt("MainScreen") == first.GetInt("MainScreen"));
    fuzzing::check(second.GetString("XMLCreated") == first.GetString("XMLCreated"));
    fuzzing::check(second.GetInt("RateUs") == first.GetInt("RateUs"));
    return 0;
}

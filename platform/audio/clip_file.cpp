/*
 * Loads a whole file into memory and turns a failed check or read into one message that names the
 * path; the size limit is applied before the buffer is allocated.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/audio/clip_info.h"

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

tl::expected<std::vector<std::uint8_t>, std::string> readClipFile(
    const std::filesystem::path& path) {
    auto fail = [&](const std::string& why) {
        return tl::unexpected("audio: cannot read clip '" + path.string() + "': " + why);
    };
    std::error_code ec;
    // On POSIX systems fopen can open a folder for reading, so folders are caught first. A missing
    // path is not a folder and gets its message from errno below.
    if (std::filesystem::is_directory(path, ec)) return fail("it is a folder, not a file");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return fail(std::strerror(errno));
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return fail(ec.message());
    if (size > kMaxClipFileBytes) {
        return fail("it is " + std::to_string(size) + " bytes, more than a clip may be");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and gives an empty vector, not an error.
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return fail("the file ended early or could not be read");
    }
    return bytes;
}

}  // namespace engine

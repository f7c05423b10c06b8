/*
 * Turns a buffer of samples into a complete WAV image in memory, then creates the target folder
 * and writes the file in one go. The header comes first and holds sizes worked out from the sample
 * count.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

// Low byte first, as RIFF requires, whatever the machine's own byte order.
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

void writeWav16(const std::filesystem::path& path, const Buffer& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the data.
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, 1);  // mono
    put32(bytes, kRate);
    put32(bytes, kRate * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataBytes);
    for (double s : samples) {
        const double clamped = std::clamp(s, -1.0, 1.0);
        // Both ends scale to 32767, so -1 becomes -32767 and the value fits 16 bits.
        const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
        put16(bytes, static_cast<std::uint16_t>(v));
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        throw std::runtime_error("soundgen: cannot create folder " + path.parent_path().string() +
                                 ": " + ec.message());
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so the check below also catches a late write failure.
    file.close();
    if (!file) throw std::runtime_error("soundgen: cannot write " + path.string());
}

}  // namespace soundgen

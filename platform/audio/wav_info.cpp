/*
 * Reads a WAV clip's facts by walking its RIFF chunks up to the data chunk, without looking at the
 * samples. The loop collects the fmt fields, the fact frame count and the data size; the format
 * checks run afterwards, once both fmt and data are known to be present. For PCM, float, A-law and
 * mu-law the frame count is the data size over the block align, and for other tags it comes from
 * the fact chunk. Errors about a chunk name the byte where that chunk starts.
 */
#include <cstdio>
#include <optional>

#include "platform/audio/byte_reader.h"
#include "platform/audio/clip_info.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatFloat = 0x0003;
constexpr std::uint16_t kFormatALaw = 0x0006;
constexpr std::uint16_t kFormatMuLaw = 0x0007;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

struct WavFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    // Offset of the fmt chunk, kept so that checks made after the walk can still name the byte.
    std::size_t at = 0;
};

tl::unexpected<std::string> failAt(std::size_t at, const std::string& what) {
    return tl::unexpected("at byte " + std::to_string(at) + ": " + what);
}

// Checks the sample layout of formats whose frame count follows from the data size.
tl::expected<void, std::string> checkLayout(const WavFormat& f, std::uint16_t tag) {
    bool bitsOk = false;
    if (tag == kFormatPcm) {
        bitsOk = f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 ||
                 f.bitsPerSample == 32;
    } else if (tag == kFormatFloat) {
        bitsOk = f.bitsPerSample == 32 || f.bitsPerSample == 64;
    } else {
        // A-law and mu-law store one byte per sample.
        bitsOk = f.bitsPerSample == 8;
    }
    if (!bitsOk) {
        return failAt(f.at, "fmt chunk: " + std::to_string(f.bitsPerSample) +
                                " bits per sample is not supported for this format");
    }
    // The frame count is later divided out by block align, so it must agree with the other fields:
    // 2 channels of 16 bits need 2 * 2 = 4 bytes per frame.
    if (f.blockAlign != f.channels * (f.bitsPerSample / 8)) {
        return failAt(f.at, "fmt chunk: block align " + std::to_string(f.blockAlign) +
                                " does not match " + std::to_string(f.channels) + " channels of " +
                                std::to_string(f.bitsPerSample) + " bits");
    }
    return {};
}

}  // namespace

tl::expected<ClipInfo, std::string> parseWavInfo(std::span<const std::uint8_t> bytes) {
    using detail::hasTag;
    using detail::readLe16;
    using detail::readLe32;
    if (!hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
        return tl::unexpected(std::string("not a RIFF/WAVE file"));
    }
    std::optional<WavFormat> format;
    std::optional<std::uint32_t> factFrames;
    std::optional<std::uint32_t> dataBytes;
    // The first chunk follows the 12 bytes that hold RIFF, the file size and WAVE.
    std::size_t pos = 12;
    // Chunks that follow "data" (lists, cue points) do not matter for the length.
    while (!dataBytes && bytes.size() - pos >= 8) {
        std::uint32_t size = readLe32(bytes, pos + 4);
        std::size_t body = pos + 8;
        std::string id(reinterpret_cast<const char*>(bytes.data() + pos), 4);
        // Comparing with the bytes left, rather than adding size to body, cannot overflow. Past
        // this check, a read that stays within size also stays within the file.
        if (size > bytes.size() - body) {
            return failAt(pos, "chunk '" + id + "' says " + std::to_string(size) +
                                   " bytes but only " + std::to_string(bytes.size() - body) +
                                   " remain");
        }
        if (id == "fmt ") {
            if (size < 16) {
                return failAt(pos,
                              "fmt chunk is " + std::to_string(size) + " bytes, needs at least 16");
            }
            WavFormat f;
            f.at = pos;
            f.tag = readLe16(bytes, body);
            f.channels = readLe16(bytes, body + 2);
            f.sampleRate = readLe32(bytes, body + 4);
            f.blockAlign = readLe16(bytes, body + 12);
            f.bitsPerSample = readLe16(bytes, body + 14);
            // The extensible form keeps the real format tag in the sub-format GUID.
            if (f.tag == kFormatExtensible && size >= 26) f.tag = readLe16(bytes, body + 24);
            format = f;
        } else if (id == "fact" && size >= 4) {
            factFrames = readLe32(bytes, body);
        } else if (id == "data") {
            dataBytes = size;
        }
        // Chunks are padded to an even length and the pad byte is not counted in size: a 5-byte
        // body moves pos on by 6.
        pos = body + size + (size & 1u);
        // The pad byte may be absent at the end of the file; without this clamp the unsigned
        // subtraction in the loop condition would wrap.
        if (pos > bytes.size()) pos = bytes.size();
    }
    if (!format) return tl::unexpected(std::string("no fmt chunk"));
    if (!dataBytes) return tl::unexpected(std::string("no data chunk"));
    const WavFormat& f = *format;
    if (f.channels == 0) return failAt(f.at, "fmt chunk: zero channels");
    if (f.sampleRate == 0) return failAt(f.at, "fmt chunk: zero sample rate");
    if (f.blockAlign == 0) return failAt(f.at, "fmt chunk: zero block align");

    ClipInfo info;
    info.format = ClipFormat::Wav;
    info.sampleRate = f.sampleRate;
    info.channels = f.channels;
    if (f.tag == kFormatPcm || f.tag == kFormatFloat || f.tag == kFormatALaw ||
        f.tag == kFormatMuLaw) {
        if (auto ok = checkLayout(f, f.tag); !ok) return tl::unexpected(ok.error());
        // Integer division drops an incomplete last frame: 10 bytes at 4 per frame give 2.
        info.frames = *dataBytes / f.blockAlign;
    } else if (factFrames) {
        // Compressed data (ADPCM and the like) states its length in the fact chunk.
        info.frames = *factFrames;
    } else {
        // Holds 0x, four hex digits and the terminator, 7 characters in all.
        char tag[8];
        std::snprintf(tag, sizeof tag, "0x%04x", f.tag);
        return failAt(f.at, std::string("fmt chunk: format tag ") + tag +
                                " is not supported without a fact chunk");
    }
    return info;
}

}  // namespace engine

/*
 * Works out an Ogg clip's facts by walking its pages, without decoding audio. The first page
 * yields format, channels and rate through readIdHeader; later pages of the same stream only
 * update the last granule position, from which the frame count is taken at the end. Each page is
 * bounds-checked before its body is used, so a page cut short gives an error with that page's byte
 * offset. parseClipInfo picks this parser or the WAV one by the leading tag.
 */
#include "platform/audio/byte_reader.h"
#include "platform/audio/clip_info.h"

namespace engine {

namespace {

constexpr std::size_t kPageHeaderBytes = 27;
// All bits set marks a page on which no packet ends, so it carries no position.
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};
constexpr std::uint32_t kOpusGranuleRate = 48000;

tl::unexpected<std::string> failAt(std::size_t at, const std::string& what) {
    return tl::unexpected("at byte " + std::to_string(at) + ": " + what);
}

// Reads the identification header that opens the first page of the stream.
tl::expected<ClipInfo, std::string> readIdHeader(std::span<const std::uint8_t> packet,
                                                 std::size_t at, std::uint64_t& preSkip) {
    using detail::hasTag;
    ClipInfo info;
    // Sixteen bytes cover the last field read here, the rate at bytes 12 to 15.
    if (packet.size() >= 16 && packet[0] == 1 && hasTag(packet, 1, "vorbis")) {
        info.format = ClipFormat::OggVorbis;
        info.channels = packet[11];
        info.sampleRate = detail::readLe32(packet, 12);
    } else if (packet.size() >= 19 && hasTag(packet, 0, "OpusHead")) {
        info.format = ClipFormat::OggOpus;
        info.channels = packet[9];
        // Opus positions count at 48 kHz whatever rate the source had.
        info.sampleRate = kOpusGranuleRate;
        // Set for Opus only; Vorbis leaves the caller's zero in place.
        preSkip = detail::readLe16(packet, 10);
    } else {
        return failAt(at, "the first Ogg packet is neither a Vorbis nor an Opus header");
    }
    if (info.channels == 0) return failAt(at, "the stream header gives zero channels");
    if (info.sampleRate == 0) return failAt(at, "the stream header gives a zero sample rate");
    return info;
}

}  // namespace

tl::expected<ClipInfo, std::string> parseOggInfo(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return tl::unexpected(std::string("empty file"));
    ClipInfo info;
    std::uint64_t preSkip = 0;
    std::uint32_t streamSerial = 0;
    std::uint64_t lastGranule = 0;
    bool first = true;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // pos is below the size here, and each later check subtracts an offset already known to
        // fit, so the unsigned differences cannot wrap.
        if (bytes.size() - pos < kPageHeaderBytes) return failAt(pos, "Ogg page header cut short");
        if (!detail::hasTag(bytes, pos, "OggS")) return failAt(pos, "no Ogg page starts here");
        if (bytes[pos + 4] != 0) return failAt(pos, "unknown Ogg page version");
        std::uint64_t granule = detail::readLe64(bytes, pos + 6);
        std::uint32_t serial = detail::readLe32(bytes, pos + 14);
        std::size_t segments = bytes[pos + 26];
        std::size_t table = pos + kPageHeaderBytes;
        if (bytes.size() - table < segments) return failAt(pos, "Ogg segment table cut short");
        std::size_t bodyBytes = 0;
        // Each table byte is one segment's length, 0 to 255: entries 255, 255 and 10 give a body
        // of 520 bytes.
        for (std::size_t i = 0; i < segments; ++i) bodyBytes += bytes[table + i];
        std::size_t body = table + segments;
        if (bytes.size() - body < bodyBytes) return failAt(pos, "Ogg page body cut short");
        if (first) {
            auto header = readIdHeader(bytes.subspan(body, bodyBytes), pos, preSkip);
            if (!header) return header;
            info = *header;
            streamSerial = serial;
            first = false;
        } else if (serial == streamSerial && granule != kNoGranule) {
            // A page's granule position is the frame count at its last finished packet.
            lastGranule = granule;
        }
        pos = body + bodyBytes;
    }
    // Opus pre-skip frames are decoded but not heard: 48312 minus 312 gives 48000 frames, or 1
    // second. A last position at or below the pre-skip gives 0 instead of wrapping.
    info.frames = lastGranule > preSkip ? lastGranule - preSkip : 0;
    return info;
}

tl::expected<ClipInfo, std::string> parseClipInfo(std::span<const std::uint8_t> bytes) {
    if (detail::hasTag(bytes, 0, "RIFF")) return parseWavInfo(bytes);
    if (detail::hasTag(bytes, 0, "OggS")) return parseOggInfo(bytes);
    return tl::unexpected(std::string("not a WAV or Ogg file"));
}

}  // namespace engine

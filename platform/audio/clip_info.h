#pragma once
// What a sound file holds, read from its headers alone: format, rate, channels, length.
// The silent backend knows a clip's length from this without any audio device.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <tl/expected.hpp>

namespace engine {

/// The container of a sound file, told by its first bytes rather than its name.
enum class ClipFormat { Wav, OggVorbis, OggOpus };

/// The facts about one sound file the mixer needs before (or without) decoding it.
struct ClipInfo {
    ClipFormat format = ClipFormat::Wav;
    /// Frames per second the length is counted in (48000 for Opus, whatever the source rate).
    std::uint32_t sampleRate = 0;
    std::uint32_t channels = 0;
    /// Sample frames (one sample per channel) in the whole clip.
    std::uint64_t frames = 0;

    /// Length in seconds.
    double durationSec() const {
        return sampleRate == 0 ? 0.0 : static_cast<double>(frames) / sampleRate;
    }
};

/// Reads a RIFF/WAVE header; errors say what is wrong and at which byte.
tl::expected<ClipInfo, std::string> parseWavInfo(std::span<const std::uint8_t> bytes);
/// Reads an Ogg Vorbis or Ogg Opus stream's header and last page; errors name the byte.
tl::expected<ClipInfo, std::string> parseOggInfo(std::span<const std::uint8_t> bytes);
/// Reads a WAV or Ogg file's facts, telling the format by its first bytes.
tl::expected<ClipInfo, std::string> parseClipInfo(std::span<const std::uint8_t> bytes);

/// The largest sound file we read; larger ones are refused rather than loaded whole.
inline constexpr std::uintmax_t kMaxClipFileBytes = 256u * 1024u * 1024u;

/// Reads a whole file; the error names the file and why it could not be read.
tl::expected<std::vector<std::uint8_t>, std::string> readClipFile(
    const std::filesystem::path& path);

}  // namespace engine

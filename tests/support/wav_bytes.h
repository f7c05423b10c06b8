#pragma once
// WAV files made by the tests themselves: the one writer every test that needs a sound uses.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace test_support {

/// Bytes of a PCM WAV holding a 440 Hz tone of `amplitude` (0 for silence).
inline std::vector<std::uint8_t> pcmWav(std::uint32_t sampleRate, std::uint16_t channels,
                                        std::uint16_t bits, std::uint32_t frames,
                                        double amplitude = 0.25) {
    std::vector<std::uint8_t> out;
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto tag = [&](std::string_view t) { out.insert(out.end(), t.begin(), t.end()); };
    std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    std::uint32_t dataBytes = frames * blockAlign;
    tag("RIFF");
    u32(36 + dataBytes + (dataBytes & 1u));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(channels);
    u32(sampleRate);
    u32(sampleRate * blockAlign);
    u16(blockAlign);
    u16(bits);
    tag("data");
    u32(dataBytes);
    for (std::uint32_t f = 0; f < frames; ++f) {
        double s = amplitude * std::sin(2.0 * 3.14159265358979 * 440.0 * f / sampleRate);
        for (std::uint16_t c = 0; c < channels; ++c) {
            if (bits == 8) {
                out.push_back(static_cast<std::uint8_t>(128 + std::lround(s * 127)));
            } else {
                auto v = static_cast<std::int32_t>(std::lround(s * 32767));
                for (int b = 0; b < bits / 8; ++b) {
                    // Wider samples keep the 16-bit value in their top bytes.
                    int shift = 8 * b - (bits - 16);
                    out.push_back(static_cast<std::uint8_t>(shift < 0 ? 0 : (v >> shift) & 0xFF));
                }
            }
        }
    }
    if (dataBytes & 1u) out.push_back(0);
    return out;
}

/// Writes `seconds` of mono 16-bit silence at 22050 Hz to `path`, making its folder.
inline void writeSilentWav(const std::filesystem::path& path, float seconds) {
    constexpr std::uint32_t kRate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(kRate));
    const auto bytes = pcmWav(kRate, 1, 16, frames, 0.0);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test_support

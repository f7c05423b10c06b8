#pragma once
// Sound files made by the tests themselves: PCM WAVs and bare Ogg page streams, and a temp folder.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"
#include "support/wav_bytes.h"

namespace audio_test {

using test_support::pcmWav;

/// One Ogg page around `body` (the checksum is left zero; the length reader does not need it).
inline std::vector<std::uint8_t> oggPage(std::uint64_t granule, std::uint32_t serial,
                                         std::uint32_t sequence,
                                         const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> page = {'O', 'g', 'g', 'S', 0};
    page.push_back(sequence == 0 ? 2 : 0);  // the first page opens the stream
    for (int i = 0; i < 8; ++i) page.push_back(static_cast<std::uint8_t>(granule >> (8 * i)));
    for (int i = 0; i < 4; ++i) page.push_back(static_cast<std::uint8_t>(serial >> (8 * i)));
    for (int i = 0; i < 4; ++i) page.push_back(static_cast<std::uint8_t>(sequence >> (8 * i)));
    for (int i = 0; i < 4; ++i) page.push_back(0);
    std::vector<std::uint8_t> lacing;
    std::size_t left = body.size();
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<std::uint8_t>(left));
    page.push_back(static_cast<std::uint8_t>(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    return page;
}

/// The Vorbis identification packet for `channels` at `rate`.
inline std::vector<std::uint8_t> vorbisIdHeader(std::uint8_t channels, std::uint32_t rate) {
    std::vector<std::uint8_t> p = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, channels};
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<std::uint8_t>(rate >> (8 * i)));
    p.resize(30, 0);
    p[29] = 1;
    return p;
}

/// A temp folder of its own, removed afterwards, that also writes tones.
class TempDir : public test_support::TempFolder {
  public:
    TempDir() : TempFolder("orbitkick-audio") {}
    /// Writes a mono 16-bit WAV at 8 kHz lasting `seconds` (rounded to whole frames).
    std::filesystem::path wav(const std::string& name, double seconds) const {
        return write(name,
                     pcmWav(8000, 1, 16, static_cast<std::uint32_t>(std::lround(seconds * 8000))));
    }
};

}  // namespace audio_test

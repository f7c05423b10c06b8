// Checks the WAVs the sound generator wrote: format, headroom, clean edges, a seamless loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "expected_assets.h"

namespace orbitkick::test {
namespace {

/// Peaks at -1 dBFS or above count as clipping risk.
constexpr int kMinus1Dbfs = 29204;

// When error is set the other fields may be empty or half filled, so each test asserts that error
// is empty before it divides by rate or takes samples.front().
struct Wav {
    std::string error;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int> samples;
};

// Each byte goes through unsigned char first; a plain char of 0xff could be -1 and would fill the
// higher bits. The bytes 44 ac 00 00 give 0xac44, which is 44100.
std::uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The result is 0..65535; the sample loop turns it into a signed value itself.
int le16(const std::string& b, std::size_t at) {
    return static_cast<int>(static_cast<unsigned char>(b[at]) |
                            static_cast<unsigned char>(b[at + 1]) << 8);
}

/// Reads a PCM WAV by walking its chunks, so a wrong size or missing chunk is reported.
Wav readWav(const std::string& path) {
    Wav w;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        w.error = "cannot open " + path;
        return w;
    }
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first so that the compares and the le32 at offset 4 stay inside the
    // string.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        w.error = "not RIFF/WAVE";
        return w;
    }
    // The RIFF size leaves out its own 8-byte header: a file of 88244 bytes must say 88236.
    if (le32(b, 4) + 8 != b.size()) {
        w.error = "RIFF size does not match the file size";
        return w;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = le32(b, at + 4);
        if (at + 8 + size > b.size()) {
            w.error = "chunk " + id + " runs past the end";
            return w;
        }
        if (id == "fmt ") {
            // The chunk's body starts at at + 8, with the format tag first; tag 1 is PCM. The 16
            // bytes required here cover the reads up to at + 22.
            if (size < 16 || le16(b, at + 8) != 1) {
                w.error = "format is not PCM";
                return w;
            }
            w.channels = le16(b, at + 10);
            w.rate = static_cast<int>(le32(b, at + 12));
            w.bits = le16(b, at + 22);
            // For mono 16-bit at 44100 the byte rate must be 88200 and the block align 2.
            if (le32(b, at + 16) != static_cast<std::uint32_t>(w.rate * w.channels * w.bits / 8) ||
                le16(b, at + 20) != w.channels * w.bits / 8) {
                w.error = "byte rate or block align inconsistent";
                return w;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || w.bits != 16) {
                w.error = "data before fmt, or not 16-bit";
                return w;
            }
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                // The cast restores the sign, so 0xffff becomes -1.
                w.samples.push_back(static_cast<std::int16_t>(le16(b, at + 8 + i)));
            }
        }
        // Chunks are padded to an even length that their size field does not count: a size of 5
        // moves on by 14 bytes, not 13.
        at += 8 + size + (size & 1U);
    }
    if (!haveFormat || w.samples.empty()) w.error = "missing fmt or data chunk";
    return w;
}

class SoundFile : public ::testing::TestWithParam<std::string> {
  protected:
    Wav wav() const { return readWav(generatedAssetsDir() + "/sound/" + GetParam() + ".wav"); }
};

TEST_P(SoundFile, IsMono16BitAt44100) {
    const Wav w = wav();
    ASSERT_TRUE(w.error.empty()) << w.error;
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
}

TEST_P(SoundFile, PeaksStayBelowMinusOneDbfsAndAreNotSilent) {
    const Wav w = wav();
    ASSERT_TRUE(w.error.empty()) << w.error;
    int peak = 0;
    for (int s : w.samples) peak = std::max(peak, std::abs(s));
    // 29204 is about 32768 times 0.891, the factor for -1 dB; a peak of exactly 29204 already
    // fails.
    EXPECT_LT(peak, kMinus1Dbfs);
    // Normalised sounds sit well above -12 dBFS at their peak.
    EXPECT_GT(peak, 8225);
}

TEST_P(SoundFile, OneShotsStartAndEndAtSilence) {
    if (GetParam() == "ambient_loop") GTEST_SKIP() << "the loop joins its own start instead";
    const Wav w = wav();
    ASSERT_TRUE(w.error.empty()) << w.error;
    // 16 steps of 32768 is about 0.05 % of full scale, which leaves room for a fade that does not
    // end on exact zero.
    EXPECT_LE(std::abs(w.samples.front()), 16);
    EXPECT_LE(std::abs(w.samples.back()), 16);
    // Samples over rate gives seconds only for one channel, which IsMono16BitAt44100 checks.
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Generated, SoundFile, ::testing::ValuesIn(soundNames()));

TEST(AmbientLoop, EndJoinsTheStartWithoutAClick) {
    const Wav w = readWav(generatedAssetsDir() + "/sound/ambient_loop.wav");
    ASSERT_TRUE(w.error.empty()) << w.error;
    const std::vector<int>& s = w.samples;
    EXPECT_NEAR(static_cast<double>(s.size()) / w.rate, 16.0, 0.01);
    // The largest step inside the file is the yardstick for the seam, so the limits follow how
    // lively the sound is.
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // The jump from the last sample back to the first is an ordinary step...
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    // ...and it continues the slope, as if the file were one sample longer.
    const int predicted = 2 * s.back() - s[s.size() - 2];
    // The prediction extends the last step: samples 90 then 100 predict 110. A quarter of the
    // largest step is allowed, but at least 64, so a very smooth loop is not held to a few units.
    EXPECT_LE(std::abs(s.front() - predicted), std::max(64, largestStep / 4));
    // The pad actually sounds at the seam (a silent seam would hide a bad join).
    int nearSeam = 0;
    // 2000 samples are about 45 ms at 44100.
    for (std::size_t i = s.size() - 2000; i < s.size(); ++i)
        nearSeam = std::max(nearSeam, std::abs(s[i]));
    EXPECT_GT(nearSeam, 1000);
}

}  // namespace
}  // namespace orbitkick::test

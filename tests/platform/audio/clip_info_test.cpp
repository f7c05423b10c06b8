/*
 * Checks that a clip's format, rate, channels and length are worked out from the bytes of its
 * headers and pages, without decoding any sound. Most tests build a small valid WAV or Ogg stream
 * in memory, change a few bytes if the case needs it, and pass it to the parser. WAV length comes
 * from the size of the data chunk; Ogg length comes from the last granule position of the stream.
 * Failures come back as messages, which the tests match in part, often with the byte offset. The
 * last test reads through the file system instead.
 */
#include "platform/audio/clip_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/test_sounds.h"

namespace engine {
namespace {

using audio_test::oggPage;
using audio_test::pcmWav;
using audio_test::vorbisIdHeader;
using ::testing::HasSubstr;

// Overwrites four bytes in place, lowest byte first, as RIFF and Vorbis store their numbers: 14
// becomes 0E 00 00 00. The vector is not grown, so at + 4 must lie within it.
void putLe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The frame count is the data size divided by channels times bytes per sample. The table takes in
// 801 frames of 8-bit mono, an odd data size, and a file with no frames, whose length must be 0
// rather than an error.
TEST(WavInfo, LengthFollowsRateChannelsAndSampleSize) {
    const struct {
        std::uint32_t rate;
        std::uint16_t channels, bits;
        std::uint32_t frames;
    } cases[] = {
        {44100, 2, 16, 44100}, {22050, 1, 16, 11025}, {8000, 1, 8, 801},
        {48000, 2, 24, 4800},  {32000, 1, 32, 3},     {11025, 6, 16, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.bits);
        auto info = parseClipInfo(pcmWav(c.rate, c.channels, c.bits, c.frames));
        ASSERT_TRUE(info) << info.error();
        EXPECT_EQ(info->format, ClipFormat::Wav);
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->frames, c.frames);
        EXPECT_DOUBLE_EQ(info->durationSec(), static_cast<double>(c.frames) / c.rate);
    }
}

TEST(WavInfo, ChunksBeforeTheFormatAndOddSizesAreSkipped) {
    std::vector<std::uint8_t> wav = pcmWav(8000, 1, 8, 1001);  // odd data size, padded
    // A LIST chunk of odd length (3 bytes + pad) between the header and "fmt ".
    std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 is just past "RIFF", the size and "WAVE", where the first chunk starts.
    wav.insert(wav.begin() + 12, list.begin(), list.end());
    // The RIFF size counts everything after its own first 8 bytes, so it has to be written again
    // once the file has grown.
    putLe32(wav, 4, static_cast<std::uint32_t>(wav.size() - 8));
    auto info = parseWavInfo(wav);
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info->frames, 1001u);
}

TEST(WavInfo, MalformedFilesSayWhatAndWhere) {
    // 100 frames of 16-bit stereo make 400 bytes of data. The edits below rely on the plain
    // 44-byte header: the fmt chunk at 12 with its size at 16, format tag at 20, channels at 22,
    // rate at 24, block align at 32, bits at 34, and the data chunk at 36.
    auto base = [] { return pcmWav(8000, 2, 16, 100); };
    const struct {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* message;
    } cases[] = {
        {"riff but not wave", [](auto& b) { b[8] = 'X'; }, "not a RIFF/WAVE file"},
        {"short fmt", [](auto& b) { putLe32(b, 16, 14); }, "at byte 12: fmt chunk is 14 bytes"},
        {"no data", [](auto& b) { b[36] = 'x'; }, "no data chunk"},
        {"no fmt", [](auto& b) { b[12] = 'x'; }, "no fmt chunk"},
        {"data past end", [](auto& b) { b.resize(b.size() - 10); },
         "at byte 36: chunk 'data' says 400 bytes but only 390 remain"},
        {"zero channels", [](auto& b) { b[22] = 0; }, "zero channels"},
        {"zero rate", [](auto& b) { putLe32(b, 24, 0); }, "zero sample rate"},
        {"bad block align", [](auto& b) { b[32] = 3; }, "block align 3 does not match"},
        {"12-bit pcm", [](auto& b) { b[34] = 12; }, "12 bits per sample"},
        {"adpcm without fact", [](auto& b) { b[20] = 2; }, "format tag 0x0002"},
        {"truncated header", [](auto& b) { b.resize(10); }, "not a RIFF/WAVE file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages a fresh copy, so only one thing is wrong at a time and the message can
        // be tied to it.
        std::vector<std::uint8_t> bytes = base();
        c.damage(bytes);
        auto info = parseClipInfo(bytes);
        ASSERT_FALSE(info);
        EXPECT_THAT(info.error(), HasSubstr(c.message));
    }
}

// Builds a five-page Vorbis stream with serial number 7. The pages carry only enough for the
// length to be found: a real identification header, then filler bytes. The middle page with audio
// has half the final granule, so a parser that stopped early would report too short a clip.
std::vector<std::uint8_t> vorbisStream(std::uint32_t rate, std::uint64_t lastGranule) {
    std::vector<std::uint8_t> s = oggPage(0, 7, 0, vorbisIdHeader(2, rate));
    auto append = [&](std::vector<std::uint8_t> page) {
        s.insert(s.end(), page.begin(), page.end());
    };
    append(oggPage(0, 7, 1, std::vector<std::uint8_t>(300, 3)));  // comment + setup headers
    append(oggPage(lastGranule / 2, 7, 2, std::vector<std::uint8_t>(600, 0)));
    // A page where no packet ends carries the "no position" granule and must not count.
    append(oggPage(~std::uint64_t{0}, 7, 3, std::vector<std::uint8_t>(255, 0)));
    append(oggPage(lastGranule, 7, 4, std::vector<std::uint8_t>(40, 0)));
    return s;
}

// 66150 samples at 44100 Hz are 1.5 s. The page of all one bits just before the last one must not
// be read as a huge position.
TEST(OggInfo, VorbisLengthIsTheLastGranuleOverTheRate) {
    auto info = parseClipInfo(vorbisStream(44100, 66150));
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info->format, ClipFormat::OggVorbis);
    EXPECT_EQ(info->channels, 2u);
    EXPECT_EQ(info->sampleRate, 44100u);
    EXPECT_EQ(info->frames, 66150u);
    EXPECT_DOUBLE_EQ(info->durationSec(), 1.5);
}

TEST(OggInfo, OpusCountsAt48kHzLessThePreSkip) {
    // The pre-skip bytes 0x38 0x01 are little-endian for 312. The last granule is 48312, and 48312
    // - 312 = 48000 samples, which is 1 s at 48 kHz. The header also names an input rate of 22050
    // Hz (0x22 0x56), which must not be used for the length.
    std::vector<std::uint8_t> head = {'O',  'p',  'u', 's',  'H',  'e', 'a',
                                      'd',  1,    1,   0x38, 0x01,  // pre-skip 312
                                      0x22, 0x56, 0,   0,    0,    0,   0};
    std::vector<std::uint8_t> s = oggPage(0, 1, 0, head);
    auto last = oggPage(48000 + 312, 1, 1, std::vector<std::uint8_t>(10, 0));
    s.insert(s.end(), last.begin(), last.end());
    auto info = parseClipInfo(s);
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info->format, ClipFormat::OggOpus);
    EXPECT_EQ(info->sampleRate, 48000u);
    EXPECT_DOUBLE_EQ(info->durationSec(), 1.0);
}

TEST(OggInfo, PagesOfAnotherStreamDoNotCount) {
    std::vector<std::uint8_t> s = vorbisStream(8000, 8000);
    // Serial 8 differs from the stream's 7. If this page counted, the clip would have 999999
    // frames instead of 8000.
    auto other = oggPage(999999, 8, 0, std::vector<std::uint8_t>(5, 0));
    s.insert(s.end(), other.begin(), other.end());
    auto info = parseClipInfo(s);
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info->frames, 8000u);
}

TEST(OggInfo, MalformedStreamsSayWhatAndWhere) {
    // The size of the first page is also the offset at which the second begins, so the cases can
    // damage that spot and name it in the expected message.
    const std::size_t secondPage = oggPage(0, 7, 0, vorbisIdHeader(2, 44100)).size();
    // An Ogg page header has 27 fixed bytes, and this first page adds one segment-table byte, so
    // its packet starts at 28. Byte 29 is the first letter of "vorbis", and the rate lies 12 bytes
    // into the packet. Cutting 10 bytes into the second page leaves its header incomplete, while
    // taking 5 off the end cuts the last page's 40-byte body.
    const struct {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        std::string message;
    } cases[] = {
        {"garbage between pages", [&](auto& b) { b[secondPage] = 'X'; },
         "at byte " + std::to_string(secondPage) + ": no Ogg page starts here"},
        {"cut in a body", [](auto& b) { b.resize(b.size() - 5); }, "Ogg page body cut short"},
        {"cut in a header", [&](auto& b) { b.resize(secondPage + 10); }, "page header cut short"},
        {"not vorbis", [](auto& b) { b[29] = 'X'; }, "neither a Vorbis nor an Opus header"},
        {"zero rate", [](auto& b) { putLe32(b, 28 + 12, 0); }, "zero sample rate"},
        {"version", [](auto& b) { b[4] = 1; }, "at byte 0: unknown Ogg page version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = vorbisStream(44100, 1000);
        c.damage(bytes);
        auto info = parseClipInfo(bytes);
        ASSERT_FALSE(info);
        EXPECT_THAT(info.error(), HasSubstr(c.message));
    }
}

TEST(ClipInfo, OtherFilesAreNotTakenForSound) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    auto info = parseClipInfo(png);
    ASSERT_FALSE(info);
    EXPECT_THAT(info.error(), HasSubstr("not a WAV or Ogg file"));
    // Empty input must be refused as well, without reading a signature that is not there.
    EXPECT_FALSE(parseClipInfo({}));
}

// The message must carry the full path as well as the system's reason. A folder does exist, so it
// cannot be reported as missing and needs words of its own.
TEST(ClipFile, MissingFileOrFolderIsNamedInTheError) {
    audio_test::TempDir dir;
    auto missing = readClipFile(dir.path() / "kick.wav");
    ASSERT_FALSE(missing);
    EXPECT_THAT(missing.error(), HasSubstr((dir.path() / "kick.wav").string()));
    EXPECT_THAT(missing.error(), HasSubstr("No such file"));
    auto folder = readClipFile(dir.path());
    ASSERT_FALSE(folder);
    EXPECT_THAT(folder.error(), HasSubstr("folder"));
}

}  // namespace
}  // namespace engine

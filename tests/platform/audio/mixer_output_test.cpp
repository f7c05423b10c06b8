// The SDL_mixer backend on SDL's dummy driver, and the fall-back to silence when it cannot open.

#include <SDL.h>
#include <SDL_mixer.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_device.h"
#include "platform/audio/decibels.h"
#include "platform/audio/test_sounds.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Opens a real device on SDL's dummy driver for each test and loads a two-second tone. Members are
// destroyed in reverse order, so the log outlives the device whose callback writes into it.
class DeviceSources : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test runner picks SDL's dummy driver; make sure of it when run by hand too.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // Four mixing channels are few enough for a test to use them all up with five sounds.
        device = std::make_unique<AudioDevice>(AudioDef{
            .mixChannels = 4, .log = [this](std::string_view line) { log.emplace_back(line); }});
        // A failed open does not throw but leaves a silent backend, so the backend is checked here
        // and the log printed as the reason.
        ASSERT_EQ(device->backend(), AudioBackend::Device) << ::testing::PrintToString(log);
        auto loaded = device->loadClip(dir.wav("tone.wav", 2.0));
        ASSERT_TRUE(loaded) << loaded.error();
        tone = *loaded;
    }
    void TearDown() override {
        // The device goes while the driver hint is still in force; `tone` is released later, with
        // the fixture.
        device.reset();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    // Returns the first voice belonging to the source, which is the oldest one when it also has
    // one-shots running. With no voice the test is marked failed but runs on with a default
    // VoiceInfo.
    VoiceInfo voiceOf(const SoundSource& source) {
        for (const VoiceInfo& v : device->voices()) {
            if (v.source == source.id()) return v;
        }
        ADD_FAILURE() << "no voice";
        return {};
    }

    audio_test::TempDir dir;
    std::vector<std::string> log;
    std::unique_ptr<AudioDevice> device;
    ClipRef tone;
};

TEST_F(DeviceSources, ClipsAreDecodedAndTimedAsWithoutADevice) {
    EXPECT_NE(tone->samples(), nullptr);
    EXPECT_FLOAT_EQ(tone->durationSec(), 2.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(DeviceSources, ChannelVolumeFollowsSourceAndMixer) {
    MixerGroupId game = *device->mixer().addGroup("Master/Game");
    ASSERT_TRUE(device->mixer().exposeParameter("GameVolume", game));
    SoundSource source = device->createSource({.clip = tone, .volume = 0.5f, .outputGroup = game});
    source.play();
    VoiceInfo voice = voiceOf(source);
    ASSERT_GE(voice.channel, 0);
    EXPECT_EQ(Mix_Playing(voice.channel), 1);
    // Passing -1 reads the volume without changing it. SDL_mixer's full volume is 128, so a source
    // at 0.5 gives 64.
    EXPECT_EQ(Mix_Volume(voice.channel, -1), 64);

    // Expected volume is 128 × 0.5 × 10^(dB/20): -6.0206 dB halves 64 to 32, and -20 dB gives 6.4,
    // cut to 6. At +12 dB the product is about 255, so the channel stays at its maximum of 128.
    const struct {
        float gameDb;
        int volume;
    } cases[] = {{-6.0206f, 32}, {-20.0f, 6}, {-80.0f, 0}, {0.0f, 64}, {12.0f, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameDb);
        ASSERT_TRUE(device->mixer().setFloat("GameVolume", c.gameDb));
        EXPECT_EQ(Mix_Volume(voice.channel, -1), c.volume);
    }
    // Back to 0 dB, so that the figures below depend on the source alone.
    device->mixer().setFloat("GameVolume", 0.0f);
    source.setMute(true);
    EXPECT_EQ(Mix_Volume(voice.channel, -1), 0);
    source.setMute(false);
    source.setVolume(0.25f);
    EXPECT_EQ(Mix_Volume(voice.channel, -1), 32);
    // A one-shot starts at its own level on a channel of its own.
    source.playOneShot(tone, 0.5f);
    // The newest voice is last in the list. Its volume is 0.25 from the source times 0.5 from the
    // one-shot times 128, which is 16.
    VoiceInfo shot = device->voices().back();
    ASSERT_GE(shot.channel, 0);
    EXPECT_NE(shot.channel, voice.channel);
    EXPECT_EQ(Mix_Volume(shot.channel, -1), 16);
}

TEST_F(DeviceSources, StopAndRestartHaltTheChannel) {
    SoundSource source = device->createSource({.clip = tone, .loop = true});
    source.play();
    int first = voiceOf(source).channel;
    ASSERT_GE(first, 0);
    source.play();
    int second = voiceOf(source).channel;
    ASSERT_GE(second, 0);
    EXPECT_EQ(device->voices().size(), 1u);
    // The restart may get the same channel again, which is then rightly busy; only a different
    // channel shows whether the old one was halted.
    if (second != first) {
        EXPECT_EQ(Mix_Playing(first), 0);
    }
    source.stop();
    EXPECT_EQ(Mix_Playing(second), 0);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(DeviceSources, WhenChannelsRunOutTheOldestSoundGivesWayButKeepsItsTime) {
    SoundSource oldest = device->createSource({.clip = tone});
    // The handles must be kept, because a source's sounds end when its handle is destroyed.
    std::vector<SoundSource> others;
    oldest.play();
    int taken = voiceOf(oldest).channel;
    // With the oldest sound this makes five on four channels, so the last play() has to take one
    // over.
    for (int i = 0; i < 4; ++i) {
        others.push_back(device->createSource({.clip = tone, .volume = 0.5f}));
        others.back().play();
    }
    // Channel -1 means the sound is no longer heard, though its time still runs and it counts as
    // playing.
    EXPECT_EQ(voiceOf(oldest).channel, -1);
    EXPECT_TRUE(oldest.isPlaying());
    EXPECT_EQ(voiceOf(others.back()).channel, taken);
    // The stolen sound's later changes must not reach the channel's new owner.
    oldest.setVolume(0.1f);
    oldest.stop();
    // 64 is the new owner's 0.5 × 128; the old sound's 0.1 would have left about 13.
    EXPECT_EQ(Mix_Volume(taken, -1), 64);
    EXPECT_EQ(Mix_Playing(taken), 1);
}

TEST_F(DeviceSources, ClipsMayOutliveTheDevice) {
    SoundSource source = device->createSource({.clip = tone, .loop = true});
    source.play();
    // Both the source handle and the clip are still held here, and the looping sound is cut off.
    // The reset in TearDown then finds nothing to do.
    device.reset();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NE(tone->samples(), nullptr);
    tone.reset();  // frees its samples after the mixer has closed
}

TEST_F(DeviceSources, ASecondDeviceFallsBackToSilence) {
    std::vector<std::string> lines;
    // The fixture's device already holds the mixer, so this one must step back without disturbing
    // it.
    AudioDevice second(AudioDef{.log = [&](std::string_view line) { lines.emplace_back(line); }});
    EXPECT_EQ(second.backend(), AudioBackend::Silent);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("already in use"));
    EXPECT_EQ(device->backend(), AudioBackend::Device);
}

TEST(DeviceFallback, AFailedOpenLogsOneLineAndBehavesTheSameSilently) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    std::vector<std::string> lines;
    AudioDevice device(AudioDef{.log = [&](std::string_view line) { lines.emplace_back(line); }});
    // The driver is chosen while the device is constructed, so the hint can be dropped at once and
    // does not reach later tests.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(device.backend(), AudioBackend::Silent);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], StartsWith("audio: cannot open the sound device ("));
    EXPECT_THAT(lines[0], HasSubstr("no-such-driver"));

    audio_test::TempDir dir;
    auto clip = device.loadClip(dir.wav("hit.wav", 0.3));
    ASSERT_TRUE(clip) << clip.error();
    SoundSource source = device.createSource({.clip = *clip});
    source.play();
    int frames = 0;
    // A 0.3 s clip in steps of 0.1 s ends after three updates; the cap of 100 keeps a stuck sound
    // from hanging the test.
    for (; source.isPlaying() && frames < 100; ++frames) device.update(0.1f);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(DeviceFallback, ExplicitSilenceOpensNothingAndSaysNothing) {
    std::vector<std::string> lines;
    AudioDevice device(AudioDef{.backend = AudioBackend::Silent,
                                .log = [&](std::string_view line) { lines.emplace_back(line); }});
    EXPECT_EQ(device.backend(), AudioBackend::Silent);
    // This also needs every earlier device in the process to have shut SDL audio down again.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(lines.empty());
}

TEST(DeviceFallback, BadSettingsAlsoFallBack) {
    std::vector<std::string> lines;
    // Zero channels is reported through the log like a failed open, and the device still comes up
    // silent.
    AudioDevice device(AudioDef{.mixChannels = 0,
                                .log = [&](std::string_view line) { lines.emplace_back(line); }});
    EXPECT_EQ(device.backend(), AudioBackend::Silent);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("must be positive"));
}

}  // namespace
}  // namespace engine

// Sources on the silent backend: what the game sees must follow the clips' lengths in game time.

#include "platform/audio/sound_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_device.h"
#include "platform/audio/test_sounds.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

constexpr float kFrameSec = 1.0f / 60.0f;

// Sources on a silent device, where time passes only through `device.update`. Each test can
// therefore count exactly how many steps a sound lasts.
class SilentSources : public ::testing::Test {
  protected:
    // Writes a tone of the given length and loads it. On failure the test is marked failed and a
    // null clip returned. Clips are shared by path, so reusing a name for another length needs the
    // device's clip cache cleared first.
    ClipRef clip(const std::string& name, double seconds) {
        auto loaded = device.loadClip(dir.wav(name, seconds));
        EXPECT_TRUE(loaded) << loaded.error();
        return loaded ? *loaded : nullptr;
    }
    // Frames of `dtSec` until `source` stops playing (capped, so a stuck source fails the test).
    int framesUntilSilent(const SoundSource& source, float dtSec) {
        int frames = 0;
        // The result is the number of updates made: 0 for a source that is already quiet, 100000
        // for one that never stops.
        while (source.isPlaying() && frames < 100000) {
            device.update(dtSec);
            ++frames;
        }
        return frames;
    }

    audio_test::TempDir dir;
    AudioDevice device{AudioDef{.backend = AudioBackend::Silent}};
};

TEST_F(SilentSources, PlayingLastsTheClipLengthInGameTime) {
    ASSERT_EQ(device.backend(), AudioBackend::Silent);
    // A sound ends in the first frame that reaches its length, so the count rounds up: 0.51 s at
    // 60 frames a second is 30.6, hence 31, and 2.0 s in steps of 0.3 is 6.67, hence 7. Even 0.001
    // s lasts one frame.
    const struct {
        double seconds;
        float dtSec;
        int frames;
    } cases[] = {
        {0.51, kFrameSec, 31}, {0.105, kFrameSec, 7}, {1.01, 0.02f, 51},
        {2.0, 0.3f, 7},        {0.001, kFrameSec, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s in steps of " << c.dtSec);
        SoundSource source = device.createSource({.clip = clip("tone.wav", c.seconds)});
        // The next case writes the same file name with another length and would otherwise get this
        // clip back. The source holds its own reference, so it can still play.
        device.clips().clear();
        source.play();
        ASSERT_TRUE(source.isPlaying());
        EXPECT_EQ(framesUntilSilent(source, c.dtSec), c.frames);
        EXPECT_TRUE(device.voices().empty());
    }
}

TEST_F(SilentSources, TimeOnlyMovesForward) {
    SoundSource source = device.createSource({.clip = clip("tone.wav", 0.1)});
    source.play();
    device.update(0.0f);
    device.update(-5.0f);
    // NaN and infinity must be ignored like zero and negative steps; adding either would spoil the
    // elapsed time for good.
    device.update(std::numeric_limits<float>::quiet_NaN());
    device.update(std::numeric_limits<float>::infinity());
    ASSERT_TRUE(source.isPlaying());
    EXPECT_EQ(device.voices()[0].elapsedSec, 0.0f);
    // All six frames of the 0.1 s clip are still to come, so none of the odd steps counted.
    EXPECT_EQ(framesUntilSilent(source, kFrameSec), 6);
}

TEST_F(SilentSources, PlayRestartsItsOwnSoundFromTheStart) {
    SoundSource source = device.createSource({.clip = clip("tone.wav", 0.5)});
    source.play();
    // Twenty frames use up a third of a second, leaving ten; the 30 expected below shows that the
    // whole 0.5 s runs again.
    for (int i = 0; i < 20; ++i) device.update(kFrameSec);
    source.play();
    ASSERT_EQ(device.voices().size(), 1u);
    EXPECT_EQ(device.voices()[0].elapsedSec, 0.0f);
    EXPECT_EQ(framesUntilSilent(source, kFrameSec), 30);
}

TEST_F(SilentSources, OneShotsLayerOverThePlayAndOverEachOther) {
    ClipRef longClip = clip("ambient.wav", 1.0);
    ClipRef chime = clip("chime.wav", 0.25);
    SoundSource source = device.createSource({.clip = longClip});
    source.play();
    // The steps and clip lengths here are exact in binary, so the chimes end exactly on an update
    // and not one later through rounding.
    device.update(0.5f);
    source.playOneShot(chime);
    device.update(0.125f);
    source.playOneShot(chime);
    ASSERT_EQ(device.voices().size(), 3u);
    EXPECT_FALSE(device.voices()[0].oneShot);
    EXPECT_TRUE(device.voices()[1].oneShot);

    // play() restarts only its own sound; the one-shots run on.
    source.play();
    // Voices are listed in the order they started. The restarted play therefore moves behind both
    // chimes, which stand at 0.125 s and 0 s.
    std::vector<VoiceInfo> voices = device.voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FLOAT_EQ(voices[0].elapsedSec, 0.125f);
    EXPECT_FLOAT_EQ(voices[1].elapsedSec, 0.0f);
    EXPECT_FALSE(voices[2].oneShot);

    device.update(0.125f);  // the first chime ends
    EXPECT_EQ(device.voices().size(), 2u);
    device.update(0.125f);  // the second chime ends
    ASSERT_EQ(device.voices().size(), 1u);
    EXPECT_FALSE(device.voices()[0].oneShot);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SilentSources, AOneShotAloneCountsAsPlaying) {
    // The source has no clip of its own; the one-shot brings its own, and 0.2 s in steps of 0.05
    // makes four updates.
    SoundSource source = device.createSource();
    source.playOneShot(clip("hit.wav", 0.2));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(framesUntilSilent(source, 0.05f), 4);
}

TEST_F(SilentSources, StopEndsEverythingTheSourcePlaysAndNothingElse) {
    ClipRef hit = clip("hit.wav", 0.5);
    SoundSource enemy = device.createSource({.clip = hit, .loop = true});
    SoundSource fx = device.createSource();
    enemy.play();
    enemy.playOneShot(hit);
    // The same clip on another source: stop() must go by source and not by clip.
    fx.playOneShot(hit);
    enemy.stop();
    EXPECT_FALSE(enemy.isPlaying());
    EXPECT_TRUE(fx.isPlaying());
    ASSERT_EQ(device.voices().size(), 1u);
    EXPECT_EQ(device.voices()[0].source, fx.id());
    enemy.stop();  // stopping a quiet source is harmless
    EXPECT_FALSE(enemy.isPlaying());
}

// Hit sounds share one source and cut each other off; a click on another source is not cut.
TEST_F(SilentSources, StopThenOneShotCutsThePreviousHitOnly) {
    ClipRef hit = clip("hit.wav", 0.4);
    ClipRef click = clip("click.wav", 0.3);
    SoundSource enemy = device.createSource();
    SoundSource fx = device.createSource();
    // One-shots on a source layer by themselves, so cutting off the previous hit takes an explicit
    // stop first.
    auto hitSound = [&] {
        if (enemy.isPlaying()) enemy.stop();
        enemy.playOneShot(hit);
    };
    hitSound();
    fx.playOneShot(click);
    device.update(0.1f);
    hitSound();
    std::vector<VoiceInfo> voices = device.voices();
    ASSERT_EQ(voices.size(), 2u);
    // The click is now the older sound, since the first hit is gone and the second started after
    // it.
    EXPECT_EQ(voices[0].source, fx.id());
    EXPECT_EQ(voices[1].source, enemy.id());
    EXPECT_EQ(voices[1].elapsedSec, 0.0f);
    // The click reaches 0.35 s, past its 0.3 s, while the second hit is only at 0.25 s.
    device.update(0.25f);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(enemy.isPlaying());  // the second hit runs its full 0.4 s
}

TEST_F(SilentSources, LoopingPlaysUntilStopped) {
    SoundSource source = device.createSource({.clip = clip("ambient.wav", 0.1), .loop = true});
    source.play();
    // Ten seconds of game time, or about a hundred passes through the 0.1 s clip.
    for (int i = 0; i < 600; ++i) device.update(kFrameSec);
    ASSERT_TRUE(source.isPlaying());
    VoiceInfo voice = device.voices().at(0);
    EXPECT_TRUE(voice.loop);
    EXPECT_GE(voice.elapsedSec, 0.0f);
    // The elapsed time wraps at the clip's end, so it stays below the length however long the loop
    // runs.
    EXPECT_LT(voice.elapsedSec, 0.1f);
    // Turning looping off applies to the next play(), not the sound already going.
    source.setLoop(false);
    // One step of ten clip lengths would end the sound if it had picked up the new setting.
    device.update(1.0f);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_EQ(framesUntilSilent(source, kFrameSec), 6);
}

// A voice's gain is the source's volume times the one-shot's scale times the gain of each group up
// to the master, or 0 when muted. The figures below follow from changing one factor at a time.
TEST_F(SilentSources, GainCombinesMuteVolumeScaleAndGroupChain) {
    MixerGroupId game = *device.mixer().addGroup("Master/Game");
    ASSERT_TRUE(device.mixer().exposeParameter("MasterVolume", AudioMixer::master()));
    ASSERT_TRUE(device.mixer().exposeParameter("GameVolume", game));
    ClipRef tone = clip("tone.wav", 1.0);
    SoundSource source = device.createSource({.clip = tone, .volume = 0.5f, .outputGroup = game});
    source.play();
    source.playOneShot(tone, 0.5f);
    // The play started first, so it is `first` and the one-shot at half scale is `second`.
    auto gains = [&] {
        std::vector<VoiceInfo> v = device.voices();
        return std::make_pair(v.at(0).gain, v.at(1).gain);
    };
    EXPECT_FLOAT_EQ(gains().first, 0.5f);
    EXPECT_FLOAT_EQ(gains().second, 0.25f);

    // Playing sounds follow every change at once.
    device.mixer().setFloat("GameVolume", -20.0f);
    EXPECT_NEAR(gains().first, 0.05f, 1e-6f);
    EXPECT_NEAR(gains().second, 0.025f, 1e-6f);
    // The master's -6.0206 dB halves what the game group already lowered: 0.5 × 0.1 × 0.5 = 0.025.
    device.mixer().setFloat("MasterVolume", -6.0206f);
    EXPECT_NEAR(gains().first, 0.025f, 1e-6f);
    source.setVolume(1.0f);
    EXPECT_NEAR(gains().first, 0.05f, 1e-6f);
    source.setMute(true);
    EXPECT_EQ(gains().first, 0.0f);
    EXPECT_EQ(gains().second, 0.0f);
    device.update(0.5f);
    EXPECT_TRUE(source.isPlaying());  // muted sounds keep their time
    source.setMute(false);
    // Directly under the master the game group's 0.1 no longer applies, leaving 1.0 × 0.5.
    ASSERT_TRUE(source.setOutputGroup(AudioMixer::master()));
    EXPECT_NEAR(gains().first, 0.5f, 1e-5f);
    // -80 dB counts as full silence: the plain formula would give 0.0001, but the gain must be
    // exactly 0.
    device.mixer().setFloat("MasterVolume", -80.0f);
    EXPECT_EQ(gains().first, 0.0f);
}

TEST_F(SilentSources, SettingsAreKeptAndClamped) {
    ClipRef tone = clip("tone.wav", 0.2);
    // No group 9 exists, so a new source goes to the master group, while setOutputGroup below
    // refuses the same id and returns false.
    SoundSource source = device.createSource({.volume = 3.0f, .outputGroup = MixerGroupId{9}});
    EXPECT_EQ(source.volume(), 1.0f);
    EXPECT_EQ(source.outputGroup(), AudioMixer::master());
    source.setVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
    // NaN slips through ordinary comparisons, so it is tried apart from the range limits; it must
    // not be stored.
    source.setVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source.volume(), 0.0f);
    EXPECT_FALSE(source.setOutputGroup(MixerGroupId{9}));
    source.setClip(tone);
    source.setLoop(true);
    source.setMute(true);
    source.setPlayOnStart(true);
    EXPECT_EQ(source.clip(), tone);
    EXPECT_TRUE(source.loop());
    EXPECT_TRUE(source.mute());
    EXPECT_TRUE(source.playOnStart());
    EXPECT_FALSE(source.isPlaying());  // play-on-start is only stored here
}

TEST_F(SilentSources, NoClipPlaysNothing) {
    SoundSource source = device.createSource();
    source.play();
    source.playOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    // An empty WAV is a clip, but one with nothing to wait for.
    auto empty = device.loadClip(dir.wav("empty.wav", 0.0));
    ASSERT_TRUE(empty) << empty.error();
    source.setClip(*empty);
    source.play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSources, HandleEndsItsSoundsAndSlotsAreNotConfused) {
    ClipRef tone = clip("tone.wav", 1.0);
    SoundSourceId oldId;
    {
        SoundSource source = device.createSource({.clip = tone, .loop = true});
        source.play();
        oldId = source.id();
        // Moving the handle carries the running sound along and leaves `source` empty, which is
        // why it may still be used below.
        SoundSource moved = std::move(source);
        EXPECT_FALSE(source.valid());
        source.play();  // an empty handle does nothing
        EXPECT_TRUE(moved.isPlaying());
        EXPECT_EQ(device.voices().size(), 1u);
    }
    // Leaving the scope destroyed `moved`, and that ended even a looping sound.
    EXPECT_TRUE(device.voices().empty());
    SoundSource next = device.createSource({.clip = tone});
    // The freed slot is used again, yet the ids differ, so an id kept from the old source cannot
    // be taken for the new one.
    EXPECT_EQ(next.id().index, oldId.index);
    EXPECT_NE(next.id(), oldId);
}

TEST_F(SilentSources, HandlesOutliveTheirDeviceSafely) {
    ClipRef tone = clip("tone.wav", 1.0);
    // A device apart from the fixture's, so that it can be destroyed in the middle of the test
    // while the clip lives on.
    auto owned = std::make_unique<AudioDevice>(AudioDef{.backend = AudioBackend::Silent});
    SoundSource source = owned->createSource({.clip = tone, .volume = 0.5f});
    source.play();
    owned.reset();
    EXPECT_FALSE(source.valid());
    EXPECT_FALSE(source.isPlaying());
    // Calls on a handle whose device is gone do nothing, so the volume read below is neither the
    // 0.5 it was created with nor the 0.2 set here.
    source.play();
    source.setVolume(0.2f);
    EXPECT_EQ(source.volume(), 1.0f);  // reads give the defaults
    EXPECT_EQ(tone->durationSec(), 1.0f);
}

TEST_F(SilentSources, ClipsAreSharedByPath) {
    std::filesystem::path path = dir.wav("kick.wav", 0.25);
    auto first = device.loadClip(path);
    // The extra "." spells the same file differently; both spellings must lead to one clip, which
    // keeps the path it was first loaded by.
    auto again = device.loadClip(dir.path() / "." / "kick.wav");
    ASSERT_TRUE(first && again);
    EXPECT_EQ(*first, *again);
    EXPECT_EQ(device.clips().size(), 1u);
    EXPECT_EQ((*first)->path(), path);
    EXPECT_EQ((*first)->samples(), nullptr);  // nothing is decoded without a device
    EXPECT_FLOAT_EQ((*first)->durationSec(), 0.25f);
}

TEST_F(SilentSources, MissingOrBrokenFilesGiveAnErrorNamingThem) {
    std::filesystem::path missing = dir.path() / "sounds" / "cough.wav";
    auto result = device.loadClip(missing);
    ASSERT_FALSE(result);
    EXPECT_THAT(result.error(), HasSubstr("'" + missing.string() + "'"));
    EXPECT_EQ(device.clips().size(), 0u);
    // A failed load is not remembered: the file is read once it is there.
    std::filesystem::create_directories(missing.parent_path());
    dir.write("sounds/cough.wav", audio_test::pcmWav(8000, 1, 16, 800));
    auto later = device.loadClip(missing);
    ASSERT_TRUE(later) << later.error();

    std::vector<std::uint8_t> broken = audio_test::pcmWav(8000, 1, 16, 800);
    // The header still promises 1600 bytes of samples, but the file now ends at 100. The data
    // chunk starts at byte 36, after the 12-byte RIFF header and the 24-byte format chunk, and the
    // error points there.
    broken.resize(100);
    std::filesystem::path brokenPath = dir.write("broken.wav", broken);
    auto bad = device.loadClip(brokenPath);
    ASSERT_FALSE(bad);
    EXPECT_THAT(bad.error(), HasSubstr("'" + brokenPath.string() + "'"));
    EXPECT_THAT(bad.error(), HasSubstr("at byte 36"));
}

TEST_F(SilentSources, OggLengthIsKnownWithoutADevice) {
    std::vector<std::uint8_t> ogg =
        audio_test::oggPage(0, 5, 0, audio_test::vorbisIdHeader(1, 22050));
    // The last page's position gives the length: 11025 samples at 22050 Hz is 0.5 s, or five steps
    // of 0.1. Its body is only zeros, since no audio is decoded here.
    auto last = audio_test::oggPage(11025, 5, 1, std::vector<std::uint8_t>(20, 0));
    ogg.insert(ogg.end(), last.begin(), last.end());
    SoundSource source = device.createSource();
    auto loaded = device.loadClip(dir.write("loop.ogg", ogg));
    ASSERT_TRUE(loaded) << loaded.error();
    source.playOneShot(*loaded);
    EXPECT_EQ(framesUntilSilent(source, 0.1f), 5);
}

}  // namespace
}  // namespace engine

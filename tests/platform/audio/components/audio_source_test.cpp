// AudioSource on a scene object, with the silent device and sounds found by resource path.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/components/audio_source.h"
#include "platform/audio/components/audio_system.h"
#include "platform/audio/test_sounds.h"
#include "platform/data/resources.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

/// A mono 16-bit PCM WAV of `seconds` at 44.1 kHz.
class AudioSourceTest : public ::testing::Test {
  protected:
    // The sound is 22050 frames at 44100 Hz, so it lasts 0.5 s; the tests' timings depend on that.
    // Resources is rooted at the temporary folder, which lets "sound/kick" find sound/kick.wav
    // without its extension. Adding the audio system to the world makes each tick move playback
    // on.
    void SetUp() override {
        registerAudioTypes();
        root = temp.path();
        temp.write("sound/kick.wav", audio_test::pcmWav(44100, 1, 16, 22050));
        world.emplaceService<Resources>(std::vector<std::filesystem::path>{root});
        auto& audio = world.emplaceService<AudioSystem>(world, AudioBackend::Silent);
        world.addSystem(audio);
        world.log().setStderrEnabled(false);
    }
    // Runs whole ticks of 1/60 s. Adding 0.5 rounds to the nearest tick, so 0.25 s is 15 ticks
    // even if the product falls slightly short.
    void runFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.tick(1.0f / 60.0f);
    }
    test_support::TempFolder temp{"orbitkick-audio-source"};
    std::filesystem::path root;
    World world;
};

// At 0.25 s the half-second clip is still going; at 0.75 s it is over. Time comes from the ticks
// alone, so the test need not wait for real sound.
TEST_F(AudioSourceTest, PlaysItsClipForTheClipsLengthInGameTime) {
    auto& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.clip = {"sound/kick"};
    source.Play();
    runFor(0.25f);
    EXPECT_TRUE(source.isPlaying());
    runFor(0.5f);
    EXPECT_FALSE(source.isPlaying());
}

// No clip is assigned to the source: a one-shot brings its own sound, yet it still counts for
// isPlaying and is ended by Stop.
TEST_F(AudioSourceTest, OneShotsLayerAndStopEndsThem) {
    auto& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.PlayOneShot({"sound/kick"});
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

// A sound that cannot be found is not an exception for the caller. Play returns, the source stays
// silent, and the log names the path.
TEST_F(AudioSourceTest, MissingSoundIsLoggedAndNothingPlays) {
    std::string logged;
    world.log().addListener([&](std::string_view line) { logged += std::string(line) + "\n"; });
    auto& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.clip = {"sound/none"};
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NE(logged.find("sound/none"), std::string::npos);
}

TEST_F(AudioSourceTest, DisablingTheObjectStopsTheSound) {
    auto& go = world.CreateGameObject("Speaker");
    auto& source = go.AddComponent<AudioSource>();
    source.clip = {"sound/kick"};
    // A looping sound never ends by itself, so the silence below can only come from disabling the
    // object. No tick runs in between, so the stop has to be immediate.
    source.loop = true;
    source.Play();
    go.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine

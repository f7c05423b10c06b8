// AudioSource on a scene object, with the silent device and sounds found by resource path.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/components/audio_source.h"
#include "platform/audio/components/audio_system.h"
#include "platform/audio/test_sounds.h"
#include "platform/data/resources.h"

namespace engine {
namespace {

/// A mono 16-bit PCM WAV of `seconds` at 44.1 kHz.
void writeWav(const std::filesystem::path& path, float seconds) {
    auto bytes = audio_test::pcmWav(44100, 1, 16, static_cast<std::uint32_t>(seconds * 44100.0f));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAudioTypes();
        root = std::filesystem::temp_directory_path() / "orbitkick-audio-source-test";
        std::filesystem::create_directories(root / "sound");
        writeWav(root / "sound" / "kick.wav", 0.5f);
        world.emplaceService<Resources>(std::vector<std::filesystem::path>{root});
        auto& audio = world.emplaceService<AudioSystem>(world, AudioBackend::Silent);
        world.addSystem(audio);
        world.log().setStderrEnabled(false);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void runFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.tick(1.0f / 60.0f);
    }
    std::filesystem::path root;
    World world;
};

TEST_F(AudioSourceTest, PlaysItsClipForTheClipsLengthInGameTime) {
    auto& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.clip = {"sound/kick"};
    source.Play();
    runFor(0.25f);
    EXPECT_TRUE(source.isPlaying());
    runFor(0.5f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerAndStopEndsThem) {
    auto& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.PlayOneShot({"sound/kick"});
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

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
    source.loop = true;
    source.Play();
    go.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine

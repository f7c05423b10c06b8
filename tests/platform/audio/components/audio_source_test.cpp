// AudioSource on a scene object, with the silent device and sounds found by resource path.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/components/audio_source.h"
#include "platform/audio/components/audio_system.h"
#include "platform/data/resources.h"

namespace engine {
namespace {

/// A mono 16-bit PCM WAV of `seconds` of silence.
void writeWav(const std::filesystem::path& path, float seconds) {
    const std::uint32_t rate = 44100;
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::string zeros(dataBytes, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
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

#pragma once
// The SDL_mixer output: one mixing channel per audible voice.

#include <memory>
#include <vector>

#include "platform/audio/audio_def.h"
#include "platform/audio/audio_output.h"

namespace engine::detail {

/// The sound card through SDL_mixer. One may be open per process.
class MixerOutput final : public AudioOutput {
  public:
    /// Opens the audio subsystem and the mixer; the error says why (one line, no prefix).
    static tl::expected<std::unique_ptr<MixerOutput>, std::string> open(const AudioDef& def);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    AudioBackend backend() const override { return AudioBackend::Device; }
    tl::expected<ChunkPtr, std::string> decode(std::span<const std::uint8_t> bytes) override;
    VoiceTicket start(const AudioClip& clip, bool loop, int volume) override;
    void setVolume(VoiceTicket ticket, int volume) override;
    void halt(VoiceTicket ticket) override;
    int channelVolume(VoiceTicket ticket) const override;

  private:
    explicit MixerOutput(int channels) : serials_(static_cast<std::size_t>(channels), 0) {}
    bool owns(VoiceTicket ticket) const;
    int pickChannel() const;

    // Serial of the voice each channel was last given to; 0 = never used.
    std::vector<std::uint64_t> serials_;
    std::uint64_t nextSerial_ = 0;
};

}  // namespace engine::detail

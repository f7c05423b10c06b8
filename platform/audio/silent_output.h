#pragma once
// The null output: nothing is decoded or heard; the voices above it keep their game-time timing.

#include "platform/audio/audio_output.h"

namespace engine::detail {

/// Silence for headless runs, CI, and machines without a sound device.
class SilentOutput final : public AudioOutput {
  public:
    AudioBackend backend() const override { return AudioBackend::Silent; }
    tl::expected<ChunkPtr, std::string> decode(std::span<const std::uint8_t>) override {
        return ChunkPtr{};
    }
    VoiceTicket start(const AudioClip&, bool, int) override { return {}; }
    void setVolume(VoiceTicket, int) override {}
    void halt(VoiceTicket) override {}
    int channelVolume(VoiceTicket) const override { return -1; }
};

}  // namespace engine::detail

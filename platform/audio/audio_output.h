#pragma once
// The device interface behind AudioDevice: SDL_mixer channels or silence. Private to the module.
// Timing lives above it (in game time), so both outputs give the game the same answers.

#include <cstdint>
#include <span>
#include <string>

#include <tl/expected.hpp>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"

namespace engine::detail {

/// A playing channel as the output handed it out; stale once the channel is given to another voice.
struct VoiceTicket {
    int channel = -1;
    std::uint64_t serial = 0;
};

/// Where voices sound. Main thread only.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    /// Which backend this is.
    virtual AudioBackend backend() const = 0;
    /// Decodes a whole WAV/Ogg file for playing; the silent output decodes nothing (null samples).
    virtual tl::expected<ChunkPtr, std::string> decode(std::span<const std::uint8_t> bytes) = 0;
    /// Starts `clip` at channel volume `volume` (0..128); an empty ticket when nothing sounds.
    virtual VoiceTicket start(const AudioClip& clip, bool loop, int volume) = 0;
    /// Changes a started voice's channel volume; stale tickets are ignored.
    virtual void setVolume(VoiceTicket ticket, int volume) = 0;
    /// Stops a started voice at once; stale tickets are ignored.
    virtual void halt(VoiceTicket ticket) = 0;
    /// Channel volume a ticket's channel plays at now, or -1 when the ticket is stale or empty.
    virtual int channelVolume(VoiceTicket ticket) const = 0;
};

}  // namespace engine::detail

#pragma once
// How to open the audio device.

#include <functional>
#include <string_view>

#include "platform/audio/audio_backend.h"

namespace engine {

/// Settings for AudioDevice; the defaults suit the game.
struct AudioDef {
    /// Device tries the sound card and falls back to Silent when it cannot be opened.
    AudioBackend backend = AudioBackend::Device;
    /// Output rate in Hz (stereo, 16-bit).
    int frequency = 44100;
    /// Mixing channels: how many sounds can be heard at once.
    int mixChannels = 32;
    /// Samples per device buffer; smaller means less latency and more wake-ups.
    int chunkSize = 1024;
    /// Where the one line about a failed device open goes; standard error when empty.
    std::function<void(std::string_view)> log{};
};

}  // namespace engine

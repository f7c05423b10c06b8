#pragma once
// A snapshot of one playing sound, for the inspector and for tests.

#include <string>

#include "platform/audio/sound_source.h"

namespace engine {

/// One sound playing now, as the device sees it.
struct VoiceInfo {
    /// The source that started it.
    SoundSourceId source{};
    /// File of its clip.
    std::string clipPath{};
    /// Game time since it started (within the current round when looping).
    float elapsedSec = 0.0f;
    /// Length of its clip.
    float durationSec = 0.0f;
    bool loop = false;
    /// Started by playOneShot rather than play().
    bool oneShot = false;
    /// Linear gain it plays at: mute, volume, one-shot scale and the group chain combined.
    float gain = 0.0f;
    /// SDL_mixer channel it sounds on, or -1 (silent backend, or its channel was taken over).
    int channel = -1;
};

}  // namespace engine

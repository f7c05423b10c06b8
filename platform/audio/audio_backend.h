#pragma once
// Which output the audio device plays through, chosen once when it opens.

namespace engine {

/// The sound card through SDL_mixer, or a silent output that keeps the same timing.
enum class AudioBackend { Device, Silent };

/// Readable name of a backend ("device", "silent") for logs and the inspector.
constexpr const char* backendName(AudioBackend backend) {
    return backend == AudioBackend::Device ? "device" : "silent";
}

}  // namespace engine

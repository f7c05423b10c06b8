#pragma once
// The audio device: SDL_mixer or silence, chosen when it opens, with one mixer, a clip cache and
// the sound sources. Sounds are timed in game time (update(dtSec) each frame), so a headless run
// and a run with speakers see the same isPlaying() answers frame by frame.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_def.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/clip_cache.h"
#include "platform/audio/sound_source.h"
#include "platform/audio/voice_info.h"

namespace engine {

namespace detail {
class AudioCore;
}

/// Owns the output, the mixer, the clips and the sources. Main thread only.
/// Source handles may outlive it; they then do nothing.
class AudioDevice {
  public:
    /// Opens the backend `def` asks for. A sound device that fails to open logs one line to
    /// `def.log` and leaves a silent device, which behaves the same apart from being unheard.
    explicit AudioDevice(const AudioDef& def = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The backend actually in use (Silent after a failed open).
    AudioBackend backend() const;

    /// Advances every playing sound by `dtSec` of game time; sounds whose clip has ended stop.
    void update(float dtSec);

    /// The mixer; changing a volume re-applies the gain of every playing sound at once.
    AudioMixer& mixer();
    /// The mixer, read only.
    const AudioMixer& mixer() const;

    /// The clip at `path` (WAV or Ogg), loaded once and then shared; the error names the file.
    ClipResult loadClip(const std::filesystem::path& path);
    /// The clip cache behind loadClip.
    ClipCache& clips();

    /// A new source with `def`'s settings; it lives as long as the returned handle.
    SoundSource createSource(const SoundSourceDef& def = {});

    /// What is playing now, in the order it was started.
    std::vector<VoiceInfo> voices() const;

  private:
    std::shared_ptr<detail::AudioCore> core_;
};

}  // namespace engine

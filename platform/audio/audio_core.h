#pragma once
// The shared state behind AudioDevice and its SoundSource handles: sources, voices, mixer, clips.
// Private to the module.

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/clip_cache.h"
#include "platform/audio/sound_source.h"
#include "platform/audio/voice_info.h"

namespace engine::detail {

/// Sources and the voices they play, timed in game time. Main thread only.
class AudioCore {
  public:
    explicit AudioCore(std::unique_ptr<AudioOutput> output);
    ~AudioCore();
    AudioCore(const AudioCore&) = delete;
    AudioCore& operator=(const AudioCore&) = delete;

    AudioBackend backend() const { return output_->backend(); }
    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    ClipCache& clips() { return clips_; }
    ClipResult loadClip(const std::filesystem::path& path);

    SoundSourceId createSource(const SoundSourceDef& def);
    void destroySource(SoundSourceId id);
    /// The settings of a live source, or null.
    const SoundSourceDef* settings(SoundSourceId id) const;
    /// Changes a live source's settings and re-applies its voices' gains; false if it is gone.
    template <typename Change>
    bool change(SoundSourceId id, Change&& apply) {
        SoundSourceDef* def = mutableSettings(id);
        if (!def) return false;
        apply(*def);
        refreshGains(&id);
        return true;
    }

    void play(SoundSourceId id);
    void playOneShot(SoundSourceId id, ClipRef clip, float volumeScale);
    void stop(SoundSourceId id);
    bool isPlaying(SoundSourceId id) const;

    void update(float dtSec);
    std::vector<VoiceInfo> voices() const;

  private:
    struct Slot {
        std::uint32_t generation = 1;
        std::optional<SoundSourceDef> source;
    };
    struct Voice {
        SoundSourceId source;
        ClipRef clip;
        double elapsedSec = 0.0;
        bool loop = false;
        bool oneShot = false;
        float volumeScale = 1.0f;
        float gain = 0.0f;
        VoiceTicket ticket;
    };

    SoundSourceDef* mutableSettings(SoundSourceId id);
    float gainOf(const SoundSourceDef& source, float volumeScale) const;
    void startVoice(SoundSourceId id, const SoundSourceDef& source, ClipRef clip, bool loop,
                    bool oneShot, float volumeScale);
    /// Re-applies gains of one source's voices, or of all voices when `only` is null.
    void refreshGains(const SoundSourceId* only);
    template <typename Pred>
    void haltVoicesIf(Pred pred);

    std::unique_ptr<AudioOutput> output_;
    AudioMixer mixer_;
    ClipCache clips_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Voice> voices_;
};

}  // namespace engine::detail

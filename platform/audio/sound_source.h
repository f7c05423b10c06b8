#pragma once
// A sound source: one clip with volume, loop and mute, routed to a mixer group, plus layered
// one-shots. Held through a handle that outlives the device safely (it then does nothing).

#include <cstdint>
#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/clip_cache.h"

namespace engine {

namespace detail {
class AudioCore;
}

/// Identity of a source within its device; generation checked, so a freed slot reads as gone.
struct SoundSourceId {
    std::uint32_t index = ~std::uint32_t{0};
    std::uint32_t generation = 0;
    constexpr bool operator==(const SoundSourceId&) const = default;
    /// Whether this names a source at all (it may still have been destroyed since).
    constexpr bool isSet() const { return index != ~std::uint32_t{0}; }
};

/// A source's settings, as a scene sets them.
struct SoundSourceDef {
    /// The clip play() plays; none plays nothing.
    ClipRef clip{};
    /// Source volume 0..1 (values outside are clamped).
    float volume = 1.0f;
    /// Whether play() repeats the clip until stop().
    bool loop = false;
    /// A muted source keeps playing (and keeps its timing) but is not heard.
    bool mute = false;
    /// Mixer group the source sounds through; an unknown group means "Master".
    MixerGroupId outputGroup = AudioMixer::master();
    /// Kept for the component that owns the source: play() when its object starts.
    bool playOnStart = false;
};

/// Owning handle to a source of an AudioDevice; destroying it stops the source's sounds.
/// Once the device is gone every call does nothing and reads give the defaults.
class SoundSource {
  public:
    /// An empty handle.
    SoundSource() = default;
    ~SoundSource();
    SoundSource(SoundSource&& other) noexcept;
    SoundSource& operator=(SoundSource&& other) noexcept;
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    /// Identity within the device (also what VoiceInfo::source names).
    SoundSourceId id() const { return id_; }
    /// Whether the source and its device still exist.
    bool valid() const;

    /// Sets the clip play() uses; sounds already playing keep their clip.
    void setClip(ClipRef clip);
    /// The clip play() uses; may be empty.
    ClipRef clip() const;
    /// Sets the volume (clamped to 0..1); sounds already playing follow at once.
    void setVolume(float volume);
    /// The volume 0..1.
    float volume() const;
    /// Sets looping for the next play(); a sound already playing keeps how it was started.
    void setLoop(bool loop);
    /// Whether play() loops.
    bool loop() const;
    /// Mutes or unmutes; playing sounds go on (silently) either way.
    void setMute(bool mute);
    /// Whether the source is muted.
    bool mute() const;
    /// Routes the source, playing sounds included, to `group`; false (no change) if unknown.
    bool setOutputGroup(MixerGroupId group);
    /// The mixer group the source sounds through.
    MixerGroupId outputGroup() const;
    /// Stores the play-on-start flag for the owning component.
    void setPlayOnStart(bool playOnStart);
    /// The play-on-start flag.
    bool playOnStart() const;

    /// Starts the clip from the beginning, replacing this source's previous play(); one-shots go
    /// on.
    void play();
    /// Plays `clip` once at volume x `volumeScale`, layered over whatever the source plays.
    void playOneShot(ClipRef clip, float volumeScale = 1.0f);
    /// Stops everything the source plays, one-shots included.
    void stop();
    /// Whether anything the source started (its clip or a one-shot) is still playing in game time.
    bool isPlaying() const;

  private:
    friend class AudioDevice;
    SoundSource(std::weak_ptr<detail::AudioCore> core, SoundSourceId id)
        : core_(std::move(core)), id_(id) {}
    void release();

    std::weak_ptr<detail::AudioCore> core_;
    SoundSourceId id_;
};

}  // namespace engine

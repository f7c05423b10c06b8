#pragma once
// A sound source on an object: plays its clip, or layered one-shots, through a mixer group.

#include <string>

#include "platform/audio/sound_source.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"

namespace engine {

/// A sound by resource path ("sound/kick"); resolved through the world's AudioSystem.
struct AudioClipRef {
    std::string path;
    bool operator==(const AudioClipRef&) const = default;
};

template <>
struct FieldCodec<AudioClipRef> {
    static Json kind() { return "audio clip"; }
    static Json write(const AudioClipRef& c, WriteContext&) {
        return c.path.empty() ? Json(nullptr) : Json(c.path);
    }
    static void read(const Json& j, AudioClipRef& c, ReadContext&) {
        if (j.is_null()) {
            c.path.clear();
            return;
        }
        if (!j.is_string()) throw FieldError("expected a sound resource path");
        c.path = j.get<std::string>();
    }
};

class AudioSource : public Component {
  public:
    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    /// Mixer group path ("Master/Game"); empty for the master group.
    std::string outputAudioMixerGroup;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;

  private:
    /// Bring the device's source up to date with the fields (they may change at any time).
    SoundSource* sync();
    SoundSource source_;
    AudioClipRef loadedClip_;
};

}  // namespace engine

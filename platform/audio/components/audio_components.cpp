/*
 * Connects the AudioSource component to the world's audio device. AudioSystem owns the device and
 * turns resource paths into clips; AudioSource holds plain fields and copies them to its device
 * source in sync(), which Play and PlayOneShot run before they start a sound. A field changed
 * during playback reaches the device at the next of those calls. Without an AudioSystem in the
 * world, both calls do nothing.
 */
#include "platform/audio/components/audio_source.h"
#include "platform/audio/components/audio_system.h"
#include "platform/core/type_registry.h"
#include "platform/data/resources.h"

namespace engine {

// The log callback keeps a reference to the world, so the world must outlive the device.
AudioSystem::AudioSystem(World& world, AudioBackend backend)
    : world_(world), device_(AudioDef{.backend = backend, .log = [&world](std::string_view line) {
                                          world.log().write(line);
                                      }}) {
}

ClipRef AudioSystem::clip(std::string_view path) {
    if (path.empty()) return {};
    auto* resources = world_.service<Resources>();
    if (!resources) return {};
    // The bare path goes first: sound/kick is looked up as sound/kick, sound/kick.wav, then
    // sound/kick.ogg. The first file found decides, so if it fails to load, later extensions are
    // not tried.
    for (const char* ext : {"", ".wav", ".ogg"}) {
        if (auto file = resources->find(path, ext)) {
            auto loaded = device_.clips().get(*file);
            if (loaded) return *loaded;
            world_.log().write(loaded.error());
            return {};
        }
    }
    world_.log().write("audio: no sound '" + std::string(path) + "'");
    return {};
}

SoundSource* AudioSource::sync() {
    auto* system = world().service<AudioSystem>();
    if (!system) return nullptr;
    if (!source_.valid()) source_ = system->device().createSource();
    // The path is remembered even when no clip was found, so a bad path in this field is looked up
    // again only after the field changes.
    if (loadedClip_ != clip) {
        source_.setClip(system->clip(clip.path));
        loadedClip_ = clip;
    }
    source_.setVolume(volume);
    source_.setLoop(loop);
    source_.setMute(mute);
    auto group = outputAudioMixerGroup.empty() ? std::optional<MixerGroupId>(AudioMixer::master())
                                               : system->mixer().findGroup(outputAudioMixerGroup);
    // An unknown group name leaves the source on the group it had.
    if (group) source_.setOutputGroup(*group);
    return &source_;
}

void AudioSource::Awake() {
    if (playOnAwake && isActiveAndEnabled()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Assigning an empty handle makes the old one destroy its device source.
    source_ = SoundSource{};
}

void AudioSource::Play() {
    if (SoundSource* s = sync()) s->play();
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    auto* system = world().service<AudioSystem>();
    SoundSource* s = sync();
    if (!s || !system) return;
    if (ClipRef c = system->clip(oneShot.path)) s->playOneShot(c, volumeScale);
}

void AudioSource::Stop() {
    if (source_.valid()) source_.stop();
}

bool AudioSource::isPlaying() const {
    return source_.valid() && source_.isPlaying();
}

void registerAudioTypes() {
    auto& registry = TypeRegistry::global();
    if (registry.find<AudioSource>()) return;
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .property<bool>("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop);
}

}  // namespace engine

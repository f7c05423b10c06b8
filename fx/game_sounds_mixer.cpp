/*
 * Prepares the audio system's mixer for the game, adding the groups and volume parameters it
 * lacks, and hands it out. The layout is checked at each lookup, so callers need no setup call.
 */
#include "fx/game_sounds_mixer.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/components/audio_system.h"
#include "platform/core/world.h"

void applyGameSoundsLayout(engine::AudioMixer& mixer) {
    // Parents come first: "Master/Game" is added before "Master/Game/Music" below it.
    for (std::string_view group : {kGameGroup, kMusicGroup, kEffectsGroup})
        if (!mixer.findGroup(group)) (void)mixer.addGroup(group);
    float unused = 0.0f;
    // getFloat serves as an existence test; the value read is ignored, and a parameter already
    // exposed is left alone.
    if (!mixer.getFloat("MasterVolume", unused))
        (void)mixer.exposeParameter("MasterVolume", engine::AudioMixer::master());
    if (!mixer.getFloat("GameVolume", unused))
        (void)mixer.exposeParameter("GameVolume", *mixer.findGroup(kGameGroup));
    if (!mixer.getFloat("MusicVolume", unused))
        (void)mixer.exposeParameter("MusicVolume", *mixer.findGroup(kMusicGroup));
    if (!mixer.getFloat("SfxVolume", unused))
        (void)mixer.exposeParameter("SfxVolume", *mixer.findGroup(kEffectsGroup));
}

engine::AudioMixer* resolveMixer(engine::World& world, const AudioMixerRef& mixer) {
    if (mixer.name.empty()) return nullptr;
    auto* audio = world.service<engine::AudioSystem>();
    if (!audio) return nullptr;
    applyGameSoundsLayout(audio->mixer());
    return &audio->mixer();
}

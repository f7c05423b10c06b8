#pragma once
// The game's audio mixer: "Master" (exposed as "MasterVolume", the sound on/off switch) with the
// background sound in "Master/Game" (exposed as "GameVolume", its level for menu and play) and
// below it "Master/Game/Music" (exposed as "MusicVolume", the player's music volume), and the
// effects in "Master/Effects" (exposed as "SfxVolume", the player's effects volume). Scenes name
// it by its mixer name, "GameSounds".

#include <string>
#include <string_view>

#include "platform/core/field_codec.h"

namespace engine {
class AudioMixer;
class World;
}  // namespace engine

/// A reference to one of the game's mixers, by name; the world's audio device holds the groups.
struct AudioMixerRef {
    /// The mixer's name; empty for none.
    std::string name;
    bool operator==(const AudioMixerRef&) const = default;
};

/// The one mixer of the game.
inline constexpr std::string_view kGameSoundsMixer = "GameSounds";
/// Group of the background sound.
inline constexpr std::string_view kGameGroup = "Master/Game";
/// Group of the background music, under the background sound's level.
inline constexpr std::string_view kMusicGroup = "Master/Game/Music";
/// Group of the effects (clicks, the player, enemies and hits).
inline constexpr std::string_view kEffectsGroup = "Master/Effects";

/// Adds the game's groups and exposed parameters to `mixer` where they are missing.
void applyGameSoundsLayout(engine::AudioMixer& mixer);
/// The world's mixer laid out as `mixer` names, or nullptr when the reference is empty or the
/// world has no audio.
engine::AudioMixer* resolveMixer(engine::World& world, const AudioMixerRef& mixer);

namespace engine {
/// Scene data: the mixer's name ("GameSounds") or null.
template <>
struct FieldCodec<AudioMixerRef> {
    static Json kind() { return "audio mixer"; }
    static Json write(const AudioMixerRef& m, WriteContext&) {
        return m.name.empty() ? Json(nullptr) : Json(m.name);
    }
    static void read(const Json& j, AudioMixerRef& m, ReadContext&) {
        if (j.is_null()) {
            m.name.clear();
            return;
        }
        if (!j.is_string()) throw FieldError("expected an audio mixer name");
        if (j.get<std::string>() != kGameSoundsMixer)
            throw FieldError("unknown audio mixer '" + j.get<std::string>() + "' (the game has '" +
                             std::string(kGameSoundsMixer) + "')");
        m.name = j.get<std::string>();
    }
};
}  // namespace engine

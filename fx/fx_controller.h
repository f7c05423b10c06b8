#pragma once
// The game's sound: short effects on three sources (interface, player, enemies and hits), the
// background level for menu and play, and the sound on/off setting behind the menu's toggle,
// applied through the mixer's exposed volumes and kept in the progress record. Saves the
// progress when the app loses focus and when it is asked to quit.

#include <string>

#include "fx/game_sounds_mixer.h"
#include "platform/audio/components/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Toggle;
}

/// The audio controller. The latest one made is the Instance.
class FxController : public engine::Component {
  public:
    /// "MasterVolume" with sound on, and off.
    static constexpr float kSoundOnDb = 0.0f;
    static constexpr float kSoundOffDb = -80.0f;
    /// "GameVolume" with the main menu shown, and with a level in play.
    static constexpr float kMenuBackgroundDb = -5.0f;
    static constexpr float kPlayBackgroundDb = -15.0f;

    /// The controller, set when it is created (a later one replaces it).
    static inline engine::Ref<FxController> Instance;
    /// The first controller of `world` (active or not) that is not being destroyed, or nullptr.
    static FxController* In(const engine::World& world);

    engine::Ref<engine::Toggle> muteToggle;  ///< the menu's sound toggle; on = sound on
    AudioMixerRef GameSoundsMixer{std::string(kGameSoundsMixer)};  ///< the game's mixer
    engine::Ref<engine::AudioSource> fxSource;                     ///< interface sounds
    engine::Ref<engine::AudioSource> playerSource;  ///< the player character's sounds
    engine::Ref<engine::AudioSource> enemySource;   ///< enemy and projectile hit sounds
    engine::AudioClipRef ClickOk;                   ///< the button click

    /// Instance <- this.
    void Awake() override;
    /// Waits for the store's data, and applies the setting the record holds now.
    void OnEnable() override;
    /// Stops waiting for the store's data.
    void OnDisable() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;
    /// Losing focus saves the progress; regaining it does nothing.
    void OnApplicationFocus(bool hasFocus) override;
    /// Saves once when the application has been asked to quit (the window's close button).
    void LateUpdate() override;

    /// Plays the click on the interface source, layered over what it plays.
    void ClickFx();
    /// Plays `audio` once on the player source, cutting what it played.
    void playerFx(const engine::AudioClipRef& audio);
    /// Plays `audio` once on the enemy source, cutting what it played.
    void enemyFx(const engine::AudioClipRef& audio);
    /// Plays a projectile sound on the enemy source, cutting what it played.
    void bulletFx(const engine::AudioClipRef& audio);
    /// The same three by resource path, for scene and animation bindings.
    void playerFxByPath(const std::string& audio) { playerFx({audio}); }
    void enemyFxByPath(const std::string& audio) { enemyFx({audio}); }
    void bulletFxByPath(const std::string& audio) { bulletFx({audio}); }
    /// The toggle changed: records the setting (not saved here) and sets "MasterVolume";
    /// true means sound on.
    void OnMute(bool canMute);
    /// "GameVolume" for the main menu (true) or a level in play (false).
    void PlayBG(bool isMain);

    /// Saves the progress, then asks the application to quit (the menu's quit path, and any
    /// quit that may come between frames).
    static void SaveAndQuit(engine::World& world);

  private:
    void UpdateData();
    void applyStoredSetting();
    void setVolume(const char* parameter, float decibels);
    void saveProgress();

    bool subscribed_ = false;
    bool savedForQuit_ = false;
};

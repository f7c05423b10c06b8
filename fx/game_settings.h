#pragma once
// The player's settings: music and effects volume, fullscreen, vsync, a guide-line palette for
// red-green colour blindness, reduced motion and the size of the HUD and menus. Read from the
// preference store when the scene starts (a bad or missing value falls back to its default, one
// log line each), written back at every change and applied at once. The volumes sit on top of
// the sound toggle and the menu/play levels, which work as before.

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class World;
}

/// The settings of the game scene. The latest one made is the Instance.
class GameSettings : public engine::Component {
  public:
    /// Defaults and bounds.
    static constexpr float kDefaultVolume = 1.0f;
    static constexpr float kDefaultUiScale = 1.0f;
    static constexpr float kSmallestUiScale = 0.8f;
    static constexpr float kLargestUiScale = 1.5f;

    /// The settings, set when they are created (a later one replaces them).
    static inline engine::Ref<GameSettings> Instance;
    /// The first settings of `world` not being destroyed, or nullptr (scenes without them).
    static GameSettings* In(const engine::World& world);
    /// Whether `world` asks for the colour-blind guide line / for reduced motion (false without
    /// settings).
    static bool highContrastLineIn(const engine::World& world);
    static bool reducedMotionIn(const engine::World& world);

    /// Background music, 0 (silent) to 1 (as mixed).
    float musicVolume = kDefaultVolume;
    /// Effects (clicks, kicks, hits), 0 to 1.
    float sfxVolume = kDefaultVolume;
    /// The window fills the screen (F11 changes it too).
    bool fullscreen = false;
    /// Presenting waits for the display's refresh.
    bool vsync = true;
    /// The guide line in a palette safe for red-green colour blindness, told apart by lightness
    /// and dash pattern as well as hue.
    bool highContrastLine = false;
    /// No screen shake, pulsing or flashing.
    bool reducedMotion = false;
    /// Size of the HUD and menus, 0.8 to 1.5.
    float uiScale = kDefaultUiScale;

    /// Instance <- this; reads the stored settings.
    void Awake() override;
    /// Applies every setting (the audio and the window are there by now).
    void Start() override;
    /// Keeps `fullscreen` in step with F11 (stored, so the next start matches).
    void LateUpdate() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

    /// Each setter clamps its value, stores it and applies it at once.
    void setMusicVolume(float value);
    void setSfxVolume(float value);
    void setFullscreen(bool on);
    void setVsync(bool on);
    void setHighContrastLine(bool on);
    void setReducedMotion(bool on);
    void setUiScale(float value);
    /// Every setting back to its default (stored and applied).
    void ResetToDefaults();
    /// Applies every setting as it is now.
    void Apply();

  private:
    void load();
    void store();
    void applyVolumes();
    void applyDisplay();
    void applyUiScale();
    void applyMotion();
};

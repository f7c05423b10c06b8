/*
 * Loads the player's settings from the preference store, keeps them in the component's fields and
 * pushes them to the mixer, the window, the UI scale and the animation system. Awake loads and
 * Start applies, so the fields are valid before anything acts on them. After that each setter
 * changes its field, writes the whole record and applies just the part it touches. LateUpdate runs
 * the other way, copying a fullscreen change made by the window back into the record. A service
 * that is absent is skipped, except the UI scale, which is created.
 */
#include "fx/game_settings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "fx/game_sounds_mixer.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/decibels.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/display_mode.h"
#include "platform/services/preferences.h"
#include "platform/ui/ui_scale.h"

namespace {

/// Preference keys, named like the fields.
constexpr const char* kMusicVolumeKey = "musicVolume";
constexpr const char* kSfxVolumeKey = "sfxVolume";
constexpr const char* kFullscreenKey = "fullscreen";
constexpr const char* kVsyncKey = "vsync";
constexpr const char* kHighContrastLineKey = "highContrastLine";
constexpr const char* kReducedMotionKey = "reducedMotion";
constexpr const char* kUiScaleKey = "uiScale";

// std::to_string gives six decimals, so the trailing zeros are cut for the log. The cut stops at
// the decimal point, which protects whole numbers: 10 goes from "10.000000" to "10." and then to
// "10".
std::string numberText(double value) {
    std::string text = std::to_string(value);
    // "0.800000" reads better as "0.8".
    text.erase(text.find_last_not_of('0') + 1);
    // A whole number has lost all its decimals by now and still ends in the point.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

/// Reads one setting: the stored value when it is a number in [low, high] (for a switch, 0 or 1),
/// else the default with one line saying why.
class SettingReader {
  public:
    SettingReader(const engine::Preferences& preferences, engine::Log& log)
        : preferences_(preferences), log_(log) {}

    // A number outside the range is replaced by the default, not moved to the nearest bound: a
    // stored uiScale of 1.7 loads as 1, while setUiScale(1.7) would give 1.5.
    float number(const char* key, float fallback, float low, float high) {
        std::optional<double> stored = preferences_.GetNumber(key);
        if (stored && std::isfinite(*stored) && *stored >= low && *stored <= high)
            return static_cast<float>(*stored);
        reject(key, stored, numberText(low) + " to " + numberText(high), numberText(fallback));
        return fallback;
    }

    // Just 0 and 1 count as a switch; a stored 2 or 0.5 is rejected, not taken as true.
    bool flag(const char* key, bool fallback) {
        std::optional<double> stored = preferences_.GetNumber(key);
        if (stored && (*stored == 0.0 || *stored == 1.0)) return *stored == 1.0;
        reject(key, stored, "0 or 1", fallback ? "1" : "0");
        return fallback;
    }

    bool anyRejected() const { return rejected_; }

  private:
    // Tells the cases apart from most to least specific: a number that was refused, a text, a key
    // holding something else, and no key at all. It also marks the reader, which makes load()
    // write the record back.
    void reject(const char* key, const std::optional<double>& stored, const std::string& expected,
                const std::string& fallback) {
        rejected_ = true;
        const std::string file = preferences_.file().filename().string();
        std::string what;
        if (stored) {
            what = "is " + numberText(*stored) + " (expected " + expected + ")";
        } else if (std::optional<std::string> text = preferences_.GetText(key)) {
            what = "is \"" + *text + "\" (expected " + expected + ")";
        } else if (preferences_.HasKey(key)) {
            what = "is not a number (expected " + expected + ")";
        } else {
            what = "is missing";
        }
        log_.write(std::string("GameSettings: ") + key + " in " + file + " " + what + "; using " +
                   fallback);
    }

    const engine::Preferences& preferences_;
    engine::Log& log_;
    bool rejected_ = false;
};

// Turns a linear volume into decibels: 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. Zero is
// handled first because its logarithm is minus infinity, and tiny volumes stop at the silence
// level.
float volumeDecibels(float volume) {
    if (volume <= 0.0f) return engine::kSilenceDecibels;
    return std::max(engine::kSilenceDecibels, 20.0f * std::log10(volume));
}

}  // namespace

// Tries Instance first and searches the world when that one is unset, belongs to another world or
// is being destroyed. Instance is shared by all worlds, hence the world check.
GameSettings* GameSettings::In(const engine::World& world) {
    if (GameSettings* settings = Instance.get();
        settings && &settings->world() == &world && !settings->isBeingDestroyed())
        return settings;
    for (GameSettings* settings : world.FindObjectsOfType<GameSettings>(true))
        if (!settings->isBeingDestroyed()) return settings;
    return nullptr;
}

bool GameSettings::highContrastLineIn(const engine::World& world) {
    const GameSettings* settings = In(world);
    return settings && settings->highContrastLine;
}

bool GameSettings::reducedMotionIn(const engine::World& world) {
    const GameSettings* settings = In(world);
    return settings && settings->reducedMotion;
}

void GameSettings::Awake() {
    Instance = this;
    load();
}

void GameSettings::Start() {
    Apply();
}

// A later settings object may have taken over Instance, and destroying the older one must not
// clear it.
void GameSettings::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Without a preference store the fields keep their initial values, which are the defaults.
void GameSettings::load() {
    auto* preferences = world().service<engine::Preferences>();
    if (!preferences) return;
    SettingReader read(*preferences, world().log());
    musicVolume = read.number(kMusicVolumeKey, kDefaultVolume, 0.0f, 1.0f);
    sfxVolume = read.number(kSfxVolumeKey, kDefaultVolume, 0.0f, 1.0f);
    fullscreen = read.flag(kFullscreenKey, false);
    vsync = read.flag(kVsyncKey, true);
    highContrastLine = read.flag(kHighContrastLineKey, false);
    reducedMotion = read.flag(kReducedMotionKey, false);
    uiScale = read.number(kUiScaleKey, kDefaultUiScale, kSmallestUiScale, kLargestUiScale);
    // Written back at once, so a value that fell back is told about once, not at every start.
    if (read.anyRejected()) store();
}

// Writes all seven values in one call, whichever changed. Switches go out as 1 or 0, the two
// numbers flag() accepts when reading them back.
void GameSettings::store() {
    auto* preferences = world().service<engine::Preferences>();
    if (!preferences) return;
    preferences->SetMany({{kMusicVolumeKey, double(musicVolume)},
                          {kSfxVolumeKey, double(sfxVolume)},
                          {kFullscreenKey, fullscreen ? 1 : 0},
                          {kVsyncKey, vsync ? 1 : 0},
                          {kHighContrastLineKey, highContrastLine ? 1 : 0},
                          {kReducedMotionKey, reducedMotion ? 1 : 0},
                          {kUiScaleKey, double(uiScale)}});
}

// The high-contrast line has no step here: it is read on request through highContrastLineIn.
void GameSettings::Apply() {
    applyVolumes();
    applyDisplay();
    applyUiScale();
    applyMotion();
}

void GameSettings::applyVolumes() {
    // Resolving the mixer also adds missing groups and parameters, so both names below are exposed
    // before they are set.
    engine::AudioMixer* mixer = resolveMixer(world(), AudioMixerRef{std::string(kGameSoundsMixer)});
    if (!mixer) return;
    mixer->setFloat("MusicVolume", volumeDecibels(musicVolume));
    mixer->setFloat("SfxVolume", volumeDecibels(sfxVolume));
}

void GameSettings::applyDisplay() {
    auto* display = world().service<engine::DisplayMode>();
    if (!display) return;
    // Each mode is set just when it differs, so applying unchanged settings does not switch the
    // window again.
    if (display->fullscreen() != fullscreen) display->setFullscreen(fullscreen);
    if (display->vsync() != vsync) display->setVsync(vsync);
}

void GameSettings::applyUiScale() {
    auto* scale = world().service<engine::UiScale>();
    // Created on first use, so the scale is kept even if nothing has provided the service yet.
    if (!scale) scale = &world().emplaceService<engine::UiScale>();
    scale->factor = uiScale;
}

void GameSettings::applyMotion() {
    if (auto* animation = world().service<engine::AnimationSystem>())
        animation->setReducedMotion(reducedMotion);
}

void GameSettings::LateUpdate() {
    // F11 switches the window itself; the setting follows, so the next start matches.
    auto* display = world().service<engine::DisplayMode>();
    // The setters and Start have already passed their value to the display, so a difference here
    // is taken as a change made by the window, and the window wins. Were this to run before Start,
    // it would overwrite the loaded value.
    if (display && display->fullscreen() != fullscreen) {
        fullscreen = display->fullscreen();
        store();
    }
}

void GameSettings::setMusicVolume(float value) {
    // std::clamp lets NaN through, so non-finite input is caught first and becomes the default;
    // 1.3 becomes 1 and -0.2 becomes 0.
    musicVolume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : kDefaultVolume;
    store();
    applyVolumes();
}

void GameSettings::setSfxVolume(float value) {
    sfxVolume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : kDefaultVolume;
    store();
    applyVolumes();
}

void GameSettings::setFullscreen(bool on) {
    fullscreen = on;
    store();
    applyDisplay();
}

void GameSettings::setVsync(bool on) {
    vsync = on;
    store();
    applyDisplay();
}

// Stored with nothing to apply; code that asks highContrastLineIn sees the new value at its next
// call.
void GameSettings::setHighContrastLine(bool on) {
    highContrastLine = on;
    store();
}

void GameSettings::setReducedMotion(bool on) {
    reducedMotion = on;
    store();
    applyMotion();
}

void GameSettings::setUiScale(float value) {
    // The bounds are those load() checks, so a value stored here is in range at the next start.
    uiScale = std::isfinite(value) ? std::clamp(value, kSmallestUiScale, kLargestUiScale)
                                   : kDefaultUiScale;
    store();
    applyUiScale();
}

// Sets the fields directly instead of through the setters, so the record is written once and not
// seven times.
void GameSettings::ResetToDefaults() {
    musicVolume = kDefaultVolume;
    sfxVolume = kDefaultVolume;
    fullscreen = false;
    vsync = true;
    highContrastLine = false;
    reducedMotion = false;
    uiScale = kDefaultUiScale;
    store();
    Apply();
}

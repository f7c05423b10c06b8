/*
 * Adds the audio controller and the settings component to the engine's global type registry,
 * binding names to their fields and operations. The UI and audio types are registered first, then
 * one check makes a repeated call harmless.
 */
#include "fx/fx_registration.h"

#include "fx/fx_controller.h"
#include "fx/game_settings.h"
#include "platform/audio/components/audio_system.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_types.h"

void registerFxTypes() {
    // The controller has fields for a toggle and audio sources, so the types they refer to are
    // registered before it. Both calls run even when the check below returns early.
    engine::registerUiTypes();
    engine::registerAudioTypes();
    auto& registry = engine::TypeRegistry::global();
    // FxController stands for both types here: GameSettings is added in the same pass, so finding
    // the first means the second is there too.
    if (registry.find<FxController>()) return;
    using F = FxController;
    registry.add<F>("FxController")
        .property<engine::Ref<F>>("Instance", [](const F&) { return F::Instance; })
        .field("muteToggle", &F::muteToggle)
        .field("GameSoundsMixer", &F::GameSoundsMixer)
        .field("fxSource", &F::fxSource)
        .field("playerSource", &F::playerSource)
        .field("enemySource", &F::enemySource)
        .field("ClickOk", &F::ClickOk)
        .method("ClickFx", &F::ClickFx)
        // By name a clip is its resource path ("sound/hit").
        .method("playerFx", &F::playerFxByPath)
        .method("enemyFx", &F::enemyFxByPath)
        .method("bulletFx", &F::bulletFxByPath)
        .method("OnMute", &F::OnMute)
        .method("PlayBG", &F::PlayBG);
    using S = GameSettings;
    // The values are read-only by name; changes go through the setters, which clamp numbers, store
    // the record and apply what needs applying.
    registry.add<S>("GameSettings")
        .readOnly("musicVolume", &S::musicVolume)
        .readOnly("sfxVolume", &S::sfxVolume)
        .readOnly("fullscreen", &S::fullscreen)
        .readOnly("vsync", &S::vsync)
        .readOnly("highContrastLine", &S::highContrastLine)
        .readOnly("reducedMotion", &S::reducedMotion)
        .readOnly("uiScale", &S::uiScale)
        .method("setMusicVolume", &S::setMusicVolume)
        .method("setSfxVolume", &S::setSfxVolume)
        .method("setFullscreen", &S::setFullscreen)
        .method("setVsync", &S::setVsync)
        .method("setHighContrastLine", &S::setHighContrastLine)
        .method("setReducedMotion", &S::setReducedMotion)
        .method("setUiScale", &S::setUiScale)
        .method("ResetToDefaults", &S::ResetToDefaults)
        .method("Apply", &S::Apply);
}

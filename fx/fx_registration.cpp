#include "fx/fx_registration.h"

#include "fx/fx_controller.h"
#include "platform/audio/components/audio_system.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_types.h"

void registerFxTypes() {
    engine::registerUiTypes();
    engine::registerAudioTypes();
    auto& registry = engine::TypeRegistry::global();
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
}

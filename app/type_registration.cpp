#include "app/type_registration.h"

#include "ads/ads_registration.h"
#include "aiming/arc/arc_types.h"
#include "aiming/gun/gun_types.h"
#include "aiming/legacy/legacy_types.h"
#include "aiming/preview/preview_types.h"
#include "fx/camera/camera_registration.h"
#include "fx/decor/decor_registration.h"
#include "fx/fx_registration.h"
#include "fx/side_view/side_view_registration.h"
#include "level/level_types.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/components/audio_system.h"
#include "platform/core/core_types.h"
#include "platform/physics/components/physics_system.h"
#include "platform/physics/components/physics_types.h"
#include "platform/physics3d/physics3d.h"
#include "platform/physics3d/physics3d_types.h"
#include "platform/render/components/render_types.h"
#include "platform/render/components/scene_renderer.h"
#include "platform/render/video.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "play/aiming_types.h"
#include "play/game_controller.h"
#include "play/game_play_ui.h"
#include "screens/dialogs/dialog_registration.h"
#include "screens/hud_extras_types.h"
#include "screens/menu_types.h"
#include "screens/save_failure_notice.h"
#include "screens/save_recovery_notice.h"
#include "store/store_types.h"

namespace orbitkick {

namespace {
// After the game's systems, so the camera it follows has had its LateUpdate moves.
constexpr int kSceneRendererOrder = 1000;
constexpr int kPhysicsOrder = -200;
constexpr int kAudioOrder = 200;

/// Feeds the F3 overlay from the world's physics, whenever the world has one.
void connectPhysicsOverlay(engine::World& world, engine::SceneRenderer& scene) {
    // Looked up on every use: the physics service may be installed after the renderer.
    scene.setPhysicsDebugSource({[&world] {
                                     auto* physics = world.service<engine::PhysicsSystem>();
                                     return physics ? physics->debugData()
                                                    : engine::PhysicsDebugData{};
                                 },
                                 [&world](bool on) {
                                     if (auto* physics = world.service<engine::PhysicsSystem>())
                                         physics->setDebugRecording(on);
                                 }});
}
}  // namespace

void registerTypes(engine::World&) {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::registerCoreTypes();
    StoreManagement::registerStoreTypes();
    engine::registerRenderTypes();
    registerMenuTypes();
    registerHudExtrasTypes();
    engine::registerAudioTypes();
    engine::registerAnimTypes();
    engine::registerPhysicsTypes();
    engine::registerUiTypes();
    Brindle::GooglesAdsMediation::registerAdsTypes();
    registerFxTypes();
    Brindle::Dialueges::registerDialogTypes();
    registerSaveFailureNoticeType();
    registerSaveRecoveryNoticeType();
    registerLevelTypes();
    registerAimingTypes();
    registerGamePlayUiTypes();
    registerGameControllerTypes();
    // Components a scene may place beyond the game's own: the lab, range and side-view scenes.
    engine::registerPhysics3DTypes();
    registerPreviewTypes();
    registerArcTypes();
    registerGunTypes();
    Tavrin::registerLegacyTypes();
    registerFxCameraTypes();
    registerFxDecorTypes();
    registerFxSideViewTypes();
}

void installSystems(engine::World& world, engine::Video* video) {
    if (!world.service<engine::PhysicsSystem>()) {
        auto& physics = world.emplaceService<engine::PhysicsSystem>(world);
        world.addSystem(physics, kPhysicsOrder);
    }
    engine::installPhysics3D(world);
    if (!world.service<engine::AudioSystem>()) {
        // Headless runs (and CI) never open a sound device; sounds still keep their game time.
        bool silent = !video || video->backend() == engine::VideoBackend::Headless;
        auto& audio = world.emplaceService<engine::AudioSystem>(
            world, silent ? engine::AudioBackend::Silent : engine::AudioBackend::Device);
        world.addSystem(audio, kAudioOrder);
    }
    if (!world.service<engine::UiSystem>()) engine::installUi(world);
    if (!world.service<engine::AnimationSystem>()) engine::installAnimation(world);
    engine::SceneRenderer& scene = engine::installSceneRenderer(world, kSceneRendererOrder);
    connectPhysicsOverlay(world, scene);
    // One renderer per device, made now so the first frame's camera knows the output size.
    if (video) scene.renderer(*video);
}

void drawFrame(engine::World& world, engine::Video& video) {
    engine::SceneRenderer* scene = world.service<engine::SceneRenderer>();
    if (!scene) {
        installSystems(world, &video);
        scene = world.service<engine::SceneRenderer>();
    }
    engine::Renderer2D& renderer = scene->renderer(video);
    // Background, backdrop, every sprite, line and planet in order, then the F3 overlay.
    scene->draw(world, renderer);
    // Hit sparks and explosions, over the level and under the HUD.
    if (auto* animation = world.service<engine::AnimationSystem>())
        animation->drawParticles(renderer);

    // The UI draws last, over the scene and the overlay.
    if (auto* ui = world.service<engine::UiSystem>()) ui->draw(renderer, renderer.camera());
    // The F3 frame-time readout over everything.
    scene->drawOverlayReadout(world, renderer);

    renderer.endFrame();
}

}  // namespace orbitkick

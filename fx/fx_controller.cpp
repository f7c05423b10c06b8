#include "fx/fx_controller.h"

#include "platform/audio/audio_mixer.h"
#include "platform/core/world.h"
#include "platform/services/application.h"
#include "platform/ui/toggle.h"
#include "store/game_store.h"
#include "store/game_store_event_handler.h"

namespace {
using StoreManagement::GameStore;
using StoreManagement::GameStoreEventHandler;
}  // namespace

FxController* FxController::In(const engine::World& world) {
    for (FxController* controller : world.FindObjectsOfType<FxController>(true))
        if (!controller->isBeingDestroyed()) return controller;
    return nullptr;
}

void FxController::Awake() {
    Instance = this;
}

void FxController::OnEnable() {
    if (!subscribed_) {
        GameStoreEventHandler::OnDataSyncEvt.subscribe(
            GameStoreEventHandler::OnDataSync::bind<&FxController::UpdateData>(*this));
        subscribed_ = true;
    }
    applyStoredSetting();
}

void FxController::OnDisable() {
    if (!subscribed_) return;
    GameStoreEventHandler::OnDataSyncEvt.unsubscribe(
        GameStoreEventHandler::OnDataSync::bind<&FxController::UpdateData>(*this));
    subscribed_ = false;
}

void FxController::OnDestroy() {
    OnDisable();
    if (Instance.get() == this) Instance.reset();
}

void FxController::UpdateData() {
    OnDisable();
    applyStoredSetting();
}

void FxController::applyStoredSetting() {
    GameStore* store = GameStore::Instance(world());
    if (!store) return;
    const bool soundOn = store->storeData.isGameSoundsMuted();
    // The toggle's change event may call OnMute, which writes the same value back.
    if (engine::Toggle* toggle = muteToggle.get()) toggle->setIsOn(soundOn);
    setVolume("MasterVolume", soundOn ? kSoundOnDb : kSoundOffDb);
}

void FxController::OnMute(bool canMute) {
    if (GameStore* store = GameStore::Instance(world())) store->storeData.setGameMuted(canMute);
    setVolume("MasterVolume", canMute ? kSoundOnDb : kSoundOffDb);
}

void FxController::PlayBG(bool isMain) {
    setVolume("GameVolume", isMain ? kMenuBackgroundDb : kPlayBackgroundDb);
}

void FxController::setVolume(const char* parameter, float decibels) {
    if (engine::AudioMixer* mixer = resolveMixer(world(), GameSoundsMixer))
        mixer->setFloat(parameter, decibels);
}

namespace {
// Stops what `source` plays, then plays `clip` once on it. A missing source plays nothing: the
// ball's and bullet's contact handlers call in here and must go on either way.
void playCutting(engine::AudioSource* source, const engine::AudioClipRef& clip) {
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    source->PlayOneShot(clip);
}
}  // namespace

void FxController::ClickFx() {
    if (engine::AudioSource* source = fxSource.get()) source->PlayOneShot(ClickOk);
}

void FxController::playerFx(const engine::AudioClipRef& audio) {
    playCutting(playerSource.get(), audio);
}

void FxController::enemyFx(const engine::AudioClipRef& audio) {
    playCutting(enemySource.get(), audio);
}

void FxController::bulletFx(const engine::AudioClipRef& audio) {
    enemyFx(audio);
}

void FxController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) saveProgress();
}

void FxController::LateUpdate() {
    // The window's close button asks for the quit during this frame's events; the loop stops
    // after the frame, so this is the last moment to keep the progress.
    auto* app = world().service<engine::Application>();
    if (!app || !app->quitRequested() || savedForQuit_) return;
    savedForQuit_ = true;
    saveProgress();
}

void FxController::saveProgress() {
    if (GameStore* store = GameStore::Instance(world())) store->Save();
}

void FxController::SaveAndQuit(engine::World& world) {
    if (GameStore* store = GameStore::Instance(world)) store->Save();
    // Saved already: the controller's end-of-frame save would only write the same again.
    if (FxController* fx = Instance.get(); fx && &fx->world() == &world) fx->savedForQuit_ = true;
    world.requireService<engine::Application>().Quit();
}
